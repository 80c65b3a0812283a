#include "closing/report/model/repvisitordata.h"

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportregime.h"
#include "framework/values/num.h"

CRepVisitorData::CRepVisitorData(CRepAbstractBuilder* builder, int options) : builder_(builder) {
  if (options & kNotesAsText) notesAsIds_ = false;
  if (options & kNotesAsIds) notesAsIds_ = true;
}

void CRepVisitorData::VisitCtrl(IReportCtrl* ctrl) {
  if (!builder_ || !ctrl || !ctrl->GetDoc()) return;
  ctrl->GetDoc()->Accept(*this);
}

void CRepVisitorData::VisitDoc(CReportDoc& doc) {
  builder_->BeginDocument(doc.name);
  builder_->SetFormatVersion(doc.formatVersion);
  if (doc.fromData) builder_->SetFileKind(kRepDataFile, doc.customerNo, doc.closingName);
  else builder_->SetFileKind(kRepTemplateFile, CString(), CString());
  if (GetReportRegime().IsK2WithoutElectronicFiling()) builder_->SetK2Report();
  builder_->SetFooter(doc.footer);
  builder_->SetPageHeader(doc.pageHeader);
  for (const std::unique_ptr<CReportRub>& rub : doc.rubs) VisitRub(*rub);
  const size_t fields = std::min(doc.fieldTab.keys.size(), doc.fieldTab.values.size());
  for (size_t i = 0; i < fields; ++i) builder_->AddField(doc.fieldTab.keys[i], doc.fieldTab.values[i]);
}

void CRepVisitorData::VisitRub(CReportRub& rub) {
  CRepHeadingValues values;
  static_cast<CRepTextFormat&>(values) = rub;
  static_cast<CRepHeadingMarks&>(values) = rub;
  values.caption = rub.GetTitle(0);
  values.title = rub.GetHeadingText(0);
  if (rub.isNote) values.noteList = notesAsIds_ ? rub.GetNotDef().refIds : rub.GetNotDef().refText;
  values.defaultText = rub.defaultText;
  values.hasDefault = rub.hasDefault;
  values.status = rub.status.GetState();
  values.k2Name = rub.k2Name;
  values.k2Title = rub.k2Title;
  builder_->AddHeading(values);
  if (!rub.helpText.IsEmpty()) builder_->SetHelpText(rub.helpText);
  if (CReportAlt* alt = rub.GetActiveAlt()) alt->Accept(*this);
  if (rub.previousAlt) {
    rub.previousAlt->inactive = 1;
    rub.previousAlt->Accept(*this);
    rub.previousAlt->inactive = 0;
  }
  for (const std::unique_ptr<CReportRub>& sub : rub.subRubs) VisitRub(*sub);
}

void CRepVisitorData::VisitAlt(CReportAlt& alt) {
  CRepAltValues values;
  values.caption = alt.GetName(false);
  values.starred = alt.IsModified() ? 1 : 0;
  values.defaultText = alt.defaultText;
  values.hasDefault = alt.hasDefault;
  values.inactive = alt.inactive;
  values.xbrlAlt = alt.xbrlAlt;
  values.versionAlt = alt.versionAlt;
  values.xbrlNoExport = alt.xbrlNoExport;
  values.k2Alt = alt.k2Alt;
  values.k2NoDefault = alt.k2NoDefault;
  values.k2Only = alt.k2Only;
  builder_->AddAlternative(values);
  if (!alt.helpText.IsEmpty()) builder_->SetHelpText(alt.helpText);
  for (int i = 0; i < alt.GetItemCount(); ++i) {
    if (CRepTabell* table = alt.GetTabell(i)) VisitTabell(*table);
    else if (CRepText* text = alt.IsText(i)) VisitText(*text);
  }
}

void CRepVisitorData::VisitText(CRepText& text) { builder_->AddBodyText(text); }

void CRepVisitorData::VisitTabell(CRepTabell& table) {
  builder_->AddTable(table.lines, table.xbrlTuple, table.xbrlPeriod);
  const int columns = table.GetKolCount();
  for (int i = 0; i < columns; ++i) builder_->AddColumn(*table.GetKol(i));
  for (int r = 0; r < table.GetRadCount(); ++r) {
    const CRepTabellRad* row = table.GetRad(r);
    builder_->AddRow(row ? static_cast<const CRepRowValues&>(*row) : CRepRowValues());
    // Exactly one cell a column: a missing cell is written empty.
    for (int i = 0; i < columns; ++i) {
      CRepCellValues cell;
      if (const CRepTabellCell* stored = row ? row->GetCell(i) : nullptr) cell = *stored;
      cell.text = ConvertValueText(cell.text);
      builder_->AddCell(cell);
    }
  }
}

CString CRepVisitorExportDataDoc::ConvertValueText(const CString& text) {
  if (text.IsEmpty()) return text;
  CNum amount;
  return amount.SetText(text.c_str(), 1, 1) ? CString() : text;
}
