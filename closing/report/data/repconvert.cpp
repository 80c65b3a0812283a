#include "closing/report/data/repconvert.h"

#include "closing/report/model/closingreport.h"
#include "closing/report/model/repeval.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/siefile.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"

namespace {

constexpr const char* kConvertYearTypes[] = {"Aktuellt", "Föregående", "FFöregående", "FFFöregående",
                                              "FFFFöregående"};

bool ConvertHasPlaceholder(const CString& text) { return text.Find('#') >= 0; }

}  // namespace

CRepVisitorConvertDocId::CRepVisitorConvertDocId(const CString& path) : tablePath(path) { LoadTable(); }

void CRepVisitorConvertDocId::LoadTable() {
  CSieFile file(true);
  if (!file.OpenRead(tablePath)) {
    PMessageBoxWarning(Format("Kan ej läsa '%s'.", PathAsUserKnowsIt(tablePath)), "OK");
    return;
  }
  CString line;
  try {
    while (file.ReadLine(line)) {
      if (CSieFile::GetLabelIndex(line, "ID") != 0) continue;
      CString name = CSieFile::GetField(line, 3);
      name.Trim();
      const CString id = CSieFile::GetField(line, 1);
      if (!name.IsEmpty() && !id.IsEmpty()) docIdTable[name.str()] = id;
    }
  } catch (const CFileException&) {
    // What was read before the failure stays in the table.
  }
  file.CloseFile();
}

// The id is set as it stands in the table, also over another; the heading is not marked changed.
void CRepVisitorConvertDocId::VisitRub(CReportRub& rub) {
  CString name = rub.GetTitle(0);
  name.Trim();
  if (!name.IsEmpty())
    if (const auto found = docIdTable.find(name.str()); found != docIdTable.end()) rub.docId = found->second;
  CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorConvertDocId2::VisitCtrl(IReportCtrl* ctrl) {
  controller = ctrl;
  CRepVisitorAllData::VisitCtrl(ctrl);
}

void CRepVisitorConvertDocId2::VisitRub(CReportRub& rub) {
  if (controller && !rub.HasDocId() && rub.isNote) rub.AssignOwnDocId(controller);
  CRepVisitorAllData::VisitRub(rub);
}

CRepVisitorConvertYear2::CRepVisitorConvertYear2(CArFieldMan* fields)
    : kontoBuf_(std::make_unique<CKontoBuf>()), saldo_(std::make_unique<CSaldoFromRadID>()) {
  kontoBuf_->LoadAccounts();
  if (!fields)
    if (CReportCtrl* ctrl = GetClosingReportCtrl()) fields = &ctrl->GetFieldMan();
  context_ = {saldo_.get(), kontoBuf_.get(), fields};
}

CRepVisitorConvertYear2::~CRepVisitorConvertYear2() { kontoBuf_->Clear(); }

void CRepVisitorConvertYear2::VisitRub(CReportRub& rub) {
  rub.status.Clear();
  CRepVisitorAllData::VisitRub(rub);
}

void CRepVisitorConvertYear2::VisitTabell(CRepTabell& table) {
  KeepTextAfterSlashes(table);
  ShiftYearColumns(table);
}

// What follows a value's "//" is the note the writer left for the next year.
void CRepVisitorConvertYear2::KeepTextAfterSlashes(CRepTabell& table) const {
  for (int i = 0; i < table.GetKolCount(); ++i) {
    for (int j = 0; j < table.GetRadCount(); ++j) {
      const CString text = table.GetCellText(i, j);
      const int slashes = text.Find("//");
      if (slashes < 0) continue;
      CString rest = text.Mid(slashes + 2);
      rest.TrimLeft();
      if (!rest.IsEmpty()) table.SetCellText(i, j, rest);
    }
  }
}

int CRepVisitorConvertYear2::FindYearColumn(const CRepTabell& table, int start, int offset) {
  if (offset > 0 || offset < -4) return -1;
  for (int i = start; i < table.GetKolCount(); ++i) {
    CString yearType = table.GetKolYearType(i);
    yearType.Trim();
    if (yearType == kConvertYearTypes[-offset]) return i;
  }
  return -1;
}

// The oldest values move first, so that each moves once; the k-th source column pairs with the k-th target.
void CRepVisitorConvertYear2::ShiftYearColumns(CRepTabell& table) const {
  for (int source = -3; source <= 0; ++source) {
    const int target = source - 1;
    int f = FindYearColumn(table, 0, source);
    int g = FindYearColumn(table, 0, target);
    while (f != -1 && g != -1) {
      MoveYearColumn(table, f, g);
      f = FindYearColumn(table, f + 1, source);
      g = FindYearColumn(table, g + 1, target);
    }
  }
  if (FindYearColumn(table, 0, 0) != -1 && FindYearColumn(table, 0, -1) == -1 && FindYearColumn(table, 0, -2) == -1)
    ClearPlainCurrentYear(table);
  if (table.xbrlPeriod.CompareNoCase("0") != 0 && table.xbrlPeriod.CompareNoCase("-1") != 0) return;
  for (int row = 0; row < table.GetRadCount(); ++row) {
    for (int col = 1; col < table.GetKolCount(); ++col) {
      const CString text = table.GetCellText(col, row);
      CNum6 number;
      if (!text.IsEmpty() && number.SetText(text, 1, 1) && number.HasValue()) table.SetCellText(col, row, "");
    }
  }
}

void CRepVisitorConvertYear2::MoveYearColumn(CRepTabell& table, int from, int to) const {
  if (from == -1 || to == -1 || from == to) return;
  for (int i = 0; i < table.GetRadCount(); ++i) {
    const CString s = table.GetCellText(from, i);
    const CString t = table.GetCellText(to, i);
    if (s.IsEmpty() && t.IsEmpty()) continue;
    const bool sourcePlaceholder = ConvertHasPlaceholder(s);
    const bool targetPlaceholder = ConvertHasPlaceholder(t);
    if (sourcePlaceholder && !targetPlaceholder) {
      // The placeholder stays for the new year; last year's column keeps the value it gave.
      CString v = s;
      ExpandFields(context_, v, false);
      const int kind = table.GetCellKind(from, i);
      if (kind != kRepKindText && kind != kRepKindTalText) v = EvaluateExpressionText(v);
      if (v == "0") v.Empty();
      table.SetCellText(to, i, v);
    } else if (!sourcePlaceholder && !targetPlaceholder) {
      table.SetCellText(from, i, "");
      table.SetCellText(to, i, s);
    }
  }
}

void CRepVisitorConvertYear2::ClearPlainCurrentYear(CRepTabell& table) const {
  for (int col = FindYearColumn(table, 0, 0); col != -1; col = FindYearColumn(table, col + 1, 0))
    for (int row = 0; row < table.GetRadCount(); ++row) {
      const CString text = table.GetCellText(col, row);
      if (!text.IsEmpty() && !ConvertHasPlaceholder(text)) table.SetCellText(col, row, "");
    }
}

bool RollClosingReportForward(bool clientHandlerStart) {
  CReportCtrl* ctrl = GetClosingReportCtrl();
  if (!ctrl || !ctrl->GetDoc()) return false;
  CRepVisitorConvertYear2 visitor;
  ctrl->Accept(visitor);
  if (clientHandlerStart) ctrl->GetDoc()->fieldTab.RefreshFromCompany();
  return true;
}
