#include "closing/report/model/reportbuilder.h"

#include <iterator>
#include <utility>

#include "closing/document/data/closingfileversion.h"
#include "closing/document/file/bokfdata.h"

namespace {

const char kBuilderResultaträkning[] = "Resultaträkning";

// The income-statement forms of the closing by the captions of their headings, in the closing's numbering.
constexpr const char* kBuilderIncomeStatementCaptions[] = {"Resultaträkning", "Resultaträkning, funktionsindelad",
                                                           "Förkortad resultaträkning"};

// The form whose heading has the caption (case ignored); -1 for another caption.
int BuilderIncomeStatementKind(const CString& caption) {
  for (int kind = 0; kind < int(std::size(kBuilderIncomeStatementCaptions)); ++kind)
    if (caption.CompareNoCase(kBuilderIncomeStatementCaptions[kind]) == 0) return kind;
  return -1;
}

// Captions of the two older income-statement forms, read as the one heading of today.
bool BuilderIsOldIncomeStatement(const CString& caption) {
  return caption.CompareNoCase("Förkortad resultaträkning") == 0 ||
         caption.CompareNoCase("Resultaträkning, funktionsindelad") == 0;
}

// Page defaults of the documents that begin a page series of their own; any other heading shows header and number.
struct CBuilderPageDefault {
  const char* caption;
  int showPageHeader;
  int showPageNumber;
  int restartPageNumbering;
};
const CBuilderPageDefault kBuilderPageDefaults[] = {
    {"Försättsblad", 0, 0, 1},
    {"Fastställelseintyg", 1, 0, 1},
    {"Bolagsstämmoprotokoll", 1, 1, 1},
    {"Revisionsberättelse", 0, 0, 1},
};

void BuilderDefault(int& value, int fallback) {
  if (value == -1) value = fallback;
}

}  // namespace

void CReportBuilder::Reset(int options) {
  doc_.reset();
  for (CReportRub*& place : stack_) place = nullptr;
  depth_ = 0;
  previousLevel_ = 0;
  rub_ = nullptr;
  alt_ = nullptr;
  table_ = nullptr;
  row_ = nullptr;
  unattached_.reset();
  fileKind_ = 0;
  k2Mark_ = 0;
  noteListsAsIds_ = (options & kNoteListsAsText) == 0;
}

std::unique_ptr<CReportDoc> CReportBuilder::DetachDocument() {
  std::unique_ptr<CReportDoc> doc = std::move(doc_);
  Reset();
  return doc;
}

void CReportBuilder::BeginDocument(const CString& fileName) { doc_ = std::make_unique<CReportDoc>(fileName); }

void CReportBuilder::SetFormatVersion(const CString& version) {
  if (doc_) doc_->formatVersion = version;
}

void CReportBuilder::SetFileKind(int kind, const CString& customerNo, const CString& closingName) {
  fileKind_ = kind;
  if (!doc_) return;
  if (kind != kRepDataFile) {
    doc_->fromData = 0;
    return;
  }
  doc_->MarkFromData();
  doc_->customerNo = customerNo;
  doc_->closingName = closingName;
}

void CReportBuilder::SetFooter(const CString& text) {
  if (!doc_) return;
  doc_->footer = text;
  doc_->SetModified();
}

void CReportBuilder::SetPageHeader(const CString& text) {
  if (!doc_) return;
  doc_->pageHeader = text;
  doc_->SetModified();
}

void CReportBuilder::SetContentsHeadings(const CString& left, const CString& right) {
  if (doc_) doc_->SetContentsHeadings(left, right);
}

void CReportBuilder::AddHeading(const CRepHeadingValues& values) {
  if (!doc_) return;
  // The depth grows one place under a deeper level and falls to the level itself under a higher one.
  if (values.level > previousLevel_) ++depth_;
  else if (values.level < previousLevel_) depth_ = values.level;
  if (depth_ < 1) depth_ = 1;
  if (depth_ > 5) depth_ = 5;
  previousLevel_ = values.level;

  CString caption = values.caption;
  ConvertIncomeStatementHeading(caption);
  auto rub = std::make_unique<CReportRub>(values.k2Name.IsEmpty() ? caption : values.k2Name);
  CString title = values.k2Title.IsEmpty() ? values.title : values.k2Title;
  title.Replace("\\n", "\r\n");
  rub->title = title;
  static_cast<CRepTextFormat&>(*rub) = values;
  static_cast<CRepHeadingMarks&>(*rub) = values;
  if (values.status != -1) rub->status.SetState(values.status);
  rub->k2Name = values.k2Name;
  rub->k2Title = values.k2Title;

  CBuilderPageDefault page{"", 1, 1, 0};
  for (const CBuilderPageDefault& special : kBuilderPageDefaults)
    if (values.caption.CompareNoCase(special.caption) == 0) page = special;
  BuilderDefault(rub->showPageHeader, page.showPageHeader);
  BuilderDefault(rub->showPageNumber, page.showPageNumber);
  BuilderDefault(rub->restartPageNumbering, page.restartPageNumbering);

  if (values.hasDefault == 1 || values.k2Default == 1) {
    rub->defaultText = values.defaultText;
    rub->hasDefault = 1;
  }
  if (IsData()) rub->MarkFromData();
  if (values.isNote) {
    if (IsData() && noteListsAsIds_) rub->SetNoteRefIds(values.noteList);
    else rub->SetNoteRefText(values.noteList);
  }
  PlaceHeading(std::move(rub));
}

void CReportBuilder::ConvertIncomeStatementHeading(CString& caption) {
  // Armed by the load of a closing from before the closing kept its income-statement form: the first heading of the
  // company data that names a form decides it, and today's reports have one heading for all three.
  if (!incomeStatementKindDefaulted || !rub_ || !rub_->fromData) return;
  const int kind = BuilderIncomeStatementKind(caption);
  if (kind < 0) return;
  if (CBokfData* closing = GetBokfData()) closing->incomeStatementKind = CInt(kind);
  caption = kBuilderResultaträkning;
  incomeStatementKindDefaulted = false;
}

void CReportBuilder::PlaceHeading(std::unique_ptr<CReportRub> rub) {
  CReportRub* placed = rub.get();
  // A level deeper than any place above is filled hangs under the nearest filled place, or at the top.
  int parent = depth_ - 1;
  while (parent >= 1 && !stack_[parent]) --parent;
  if (parent < 1) {
    depth_ = 1;
    doc_->AddRub(std::move(rub));
    doc_->SetModified();
  } else {
    depth_ = parent + 1;
    stack_[parent]->AddSubRub(std::move(rub));
  }
  stack_[depth_] = placed;
  for (int i = depth_ + 1; i < 6; ++i) stack_[i] = nullptr;
  rub_ = placed;
  alt_ = nullptr;
  table_ = nullptr;
  row_ = nullptr;
}

bool CReportBuilder::AltGetsDefault(const CRepAltValues& alt) const {
  if (regime_.IsElectronicK2() || regime_.electronicFilingForced) return alt.xbrlAlt == 1;
  if (regime_.IsK2WithoutElectronicFiling() || regime_.k2Forced) return alt.k2Alt == 1 && alt.k2NoDefault == 0;
  return alt.hasDefault == 1;
}

bool CReportBuilder::AltIsChosen(const CRepAltValues& alt) const {
  if ((regime_.IsElectronicK2() || regime_.electronicFilingForced) && alt.xbrlAlt) return true;
  if ((regime_.IsK2WithoutElectronicFiling() || regime_.k2Forced) && alt.k2Alt) return true;
  return !regime_.IsElectronicK2() && !regime_.IsK2WithoutElectronicFiling();
}

void CReportBuilder::AddAlternative(const CRepAltValues& values) {
  alt_ = nullptr;
  table_ = nullptr;
  row_ = nullptr;
  unattached_.reset();
  if (!rub_) return;
  auto alt = std::make_unique<CReportAlt>(BuilderIsOldIncomeStatement(values.caption) ? CString(kBuilderResultaträkning)
                                                                                      : values.caption);
  alt->xbrlAlt = values.xbrlAlt;
  alt->versionAlt = values.versionAlt;
  alt->xbrlNoExport = values.xbrlNoExport;
  alt->k2Alt = values.k2Alt;
  alt->k2NoDefault = values.k2NoDefault;
  alt->k2Only = values.k2Only;
  if (AltGetsDefault(values)) {
    alt->defaultText = values.defaultText;
    alt->hasDefault = 1;
  }
  alt_ = alt.get();
  if (!IsData()) {
    rub_->AddAlt(std::move(alt));
    return;
  }
  alt->fromData = 1;
  if (values.starred) {
    alt->MarkAttached();
    alt->SetModifiedFlag();
  }
  if (values.inactive) {
    rub_->previousAlt = std::move(alt);
  } else if (AltIsChosen(values)) {
    rub_->SetChosenAlt(std::move(alt));
  } else {
    unattached_ = std::move(alt);
  }
}

void CReportBuilder::SetHelpText(const CString& text) {
  if (alt_) alt_->helpText = text;
  else if (rub_) rub_->helpText = text;
}

void CReportBuilder::AddBodyText(const CRepTextValues& values) {
  if (!alt_) return;
  auto text = std::make_unique<CRepText>(values);
  text->fromData = IsData() ? 1 : 0;
  alt_->AddText(std::move(text));
}

void CReportBuilder::AddTable(int lines, const CString& tuple, const CString& period) {
  table_ = nullptr;
  row_ = nullptr;
  if (!alt_) return;
  auto table = std::make_unique<CRepTabell>(lines);
  table->xbrlTuple = tuple;
  table->xbrlPeriod = period;
  table->fromData = IsData() ? 1 : 0;
  table_ = table.get();
  alt_->AddTabell(std::move(table));
}

void CReportBuilder::AddColumn(const CRepColumnValues& values) {
  if (!table_) return;
  auto column = std::make_unique<CRepTabellKol>(values);
  column->fromData = IsData() ? 1 : 0;
  table_->kols.push_back(std::move(column));
}

void CReportBuilder::AddRow(const CRepRowValues& values) {
  row_ = nullptr;
  if (!table_) return;
  auto row = std::make_unique<CRepTabellRad>(values);
  row->fromData = IsData() ? 1 : 0;
  row_ = row.get();
  table_->rads.push_back(std::move(row));
}

void CReportBuilder::AddCell(const CRepCellValues& values) {
  if (!row_) return;
  auto cell = std::make_unique<CRepTabellCell>(values);
  cell->text = RepFromLineMarker(cell->text);
  row_->cells.push_back(std::move(cell));
}

void CReportBuilder::AddField(const CString& key, const CString& value) {
  if (!doc_) return;
  doc_->fieldTab.fromData = IsData() ? 1 : 0;
  doc_->fieldTab.keys.push_back(key);
  doc_->fieldTab.values.push_back(value);
}
