/*
 * Checks the notes of the annual report against the statements, and the signing fields of an
 * electronic filing. CheckNotesWithoutReference first runs CheckNoteDifferences, whose visitor
 * recalculates the statements and maps row ids to amounts when constructed. While the report is
 * visited, VisitRub records the current note and VisitTabell adds up the marked cells of each
 * table, which are then compared with the rows that note refers to. The notes are renumbered
 * before either check takes their titles. Differences and missing references become findings in
 * the caller's list.
 */
#include "closing/checks/notechecks.h"

#include <cstdlib>

#include "closing/checks/ccheck.h"
#include "closing/checks/rubrikfinder.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arsel.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/repnotman.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/signingfields.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/kontobuf.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/values/tokens.h"

namespace {

// Both ends belong to the range, which IsNoteRefInStatements tests without looking up a row.
constexpr uint32_t kNoteFunctionRowFirst = 2000000001u, kNoteFunctionRowLast = 2000000100u;
// Rounded, as the report prints the statements, headings carrying their own amounts.
constexpr int kNoteBalanceFlags =
    int(CBrRrTreeNodePtrList::kRecalcRounded) | int(CBrRrTreeNodePtrList::kPrintWithoutAccounts);
constexpr int kNoteIncomeFlags = kNoteBalanceFlags | CBrRrTreeNodePtrList::kRecalcIncome;

int32_t NoteIncomeStatementKind() {
  const CBokfData* closing = GetBokfData();
  // Without a closing the kind is 0, which GetIncomeStatementKindFlags counts as by kind of cost.
  return closing ? int32_t(int(closing->incomeStatementKind)) : 0;
}

std::string NoteRowKey(uint32_t id) { return std::to_string(id); }

void NoteAddRows(CBrRrTreeNodePtrList* list, int flags, std::map<std::string, const CBrRrMallNodeInfo*>& rows) {
  if (!list || list->GetRowCount() == 0) return;
  // Must come before the amounts are read. The map keeps pointers into the list, not copies, so
  // the rows have to stay in place while the visitor is used, and a later recalculation with other
  // flags would change the amounts it compares.
  list->RecalcAll(flags);
  for (int i = 0; i < list->GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list->GetRow(i);
    // Rows with the id -1 are left out, as they would all share one key. If an id occurs twice,
    // the row added last wins.
    if (row && row->id != uint32_t(-1)) rows[NoteRowKey(row->id)] = row;
  }
}

// The text as a number: blanks and grouping as the tables write them; what reads as no number counts as zero.
CNum NoteNumber(const CString& text) {
  CNum number;
  if (!number.SetText(text.c_str(), 1, 1)) number = CNum(0);
  return number;
}

CNum NoteWholeUnsigned(const CNum& value) {
  CNum rounded;
  rounded.AssignRounded(value, false, 0);
  // The sign goes after rounding, so -1200 in a statement and 1200 in a note count as equal.
  if (rounded.GetRaw() < 0) CNum::NegateNum(rounded, rounded);
  return rounded;
}

CString NoteTitle(CReportRub& rub) { return rub.GetTitle(1); }

// The report's notes numbered afresh, so that every finding names a note by the number the report prints.
CRepNotMan NumberedNotes(CReportDoc* doc) {
  CRepNotMan notes;
  notes.SetDoc(doc);
  notes.Renumber();
  return notes;
}

}  // namespace

void GetIncomeStatementKindFlags(bool& byKindOfCost, bool& byFunction) {
  const int32_t kind = NoteIncomeStatementKind();
  byKindOfCost = kind == 0 || kind == 2;
  byFunction = kind == 1;
}

bool IsNoteRefInStatements(uint32_t rowId, const CRepVisitorRubrikFinder& finder) {
  bool byKindOfCost = false, byFunction = false;
  GetIncomeStatementKindFlags(byKindOfCost, byFunction);
  const CBrRrTreeNodePtrList* balance = GetBrTreeList();
  const CBrRrTreeNodePtrList* income = GetRrTreeList();
  // Balance rows count only when the finder has balanceSheet set, while the income rows depend on
  // the closing's statement kind alone.
  if (finder.balanceSheet && balance && balance->ContainsRowId(int(rowId))) return true;
  if (byKindOfCost && income && income->ContainsRowId(int(rowId))) return true;
  return byFunction && rowId >= kNoteFunctionRowFirst && rowId <= kNoteFunctionRowLast;
}

CRepVisitorCheckNotBrRr::CRepVisitorCheckNotBrRr(CCheckList& findings)
    : findings_(findings), kontoBuf_(std::make_unique<CKontoBuf>()), saldo_(std::make_unique<CSaldoFromRadID>()) {
  kontoBuf_->LoadAccounts();
  CReportCtrl* ctrl = GetClosingReportCtrl();
  // The context holds bare pointers to the two members, so they must exist before it is filled and
  // live as long as it is used. Without a report control the field manager is null.
  context_ = {saldo_.get(), kontoBuf_.get(), ctrl ? &ctrl->GetFieldMan() : nullptr};
  BuildRowMaps();
}

// Defined here because the header only declares CKontoBuf and CSaldoFromRadID, and the unique
// pointers need the complete types to delete them.
CRepVisitorCheckNotBrRr::~CRepVisitorCheckNotBrRr() { kontoBuf_->Clear(); }

void CRepVisitorCheckNotBrRr::BuildRowMaps() {
  bool byKindOfCost = false, byFunction = false;
  GetIncomeStatementKindFlags(byKindOfCost, byFunction);
  NoteAddRows(GetBrTreeList(), kNoteBalanceFlags, rowMap_);
  if (byKindOfCost) NoteAddRows(GetRrTreeList(), kNoteIncomeFlags, rowMap_);
  if (!byFunction) return;
  // This statement is gone when the method returns, so the cell texts are copied into
  // functionMap_, whereas rowMap_ points at rows that the tree lists own.
  CRRFunkData statement(RrFunkSigns::kReport);
  statement.Recalculate(kRrFunkReportMode, true);
  // The last row is the result, which no note explains.
  for (int i = 0; i + 1 < statement.GetRowCount(); ++i)
    if (statement.RowHasContent(i))
      functionMap_[NoteRowKey(uint32_t(statement.GetRowId(i)))] = {statement.GetCellText(i, 1, true),
                                                                   statement.GetCellText(i, 3, true)};
}

void CRepVisitorCheckNotBrRr::VisitRub(CReportRub& rub) {
  if (rub.isNote) {
    // Title and definition are recorded before the base class takes over, so that a table visited
    // from there finds its note in VisitTabell. A heading that is no note leaves them unchanged.
    currentNoteTitle_ = NoteTitle(rub);
    currentNote_ = &rub.GetNotDef();
  }
  CRepVisitorAllData::VisitRub(rub);
}

// The report-mode texts are already in the report's unit and whole units: converting them again would divide a
// thousands report twice.
bool CRepVisitorCheckNotBrRr::RowValue(const std::string& id, bool thisYear, CNum& value) const {
  if (auto row = rowMap_.find(id); row != rowMap_.end()) {
    value = thisYear ? row->second->amount : row->second->amountPrev;
  } else if (auto text = functionMap_.find(id); text != functionMap_.end()) {
    value = NoteNumber(thisYear ? text->second.thisYear : text->second.lastYear);
  } else {
    // An id in neither map is no error: CompareNoteWithRows passes over it and goes on to the
    // next.
    return false;
  }
  value = NoteWholeUnsigned(value);
  return true;
}

// Each row is held against the whole total; the rows are not added together. With the references
// "101, 102", a total of 500 and rows of 500 and -480, row 101 agrees. Row 102 compares as 480
// against 500 and stops the loop with the difference 20. A note without references has nothing to
// disagree with and gives true.
bool CRepVisitorCheckNotBrRr::CompareNoteWithRows(const CString& refText, const CNum& total, bool thisYear,
                                                  CString& difference) const {
  const CNum wanted = NoteWholeUnsigned(total);
  for (int k = 0;; ++k) {
    CString item = GetToken(refText.c_str(), k, ',');
    item.Trim();
    if (item.IsEmpty()) return true;
    CNum value;
    if (!RowValue(item.str(), thisYear, value) || value.Compare(wanted) == 0) continue;
    CNum diff;
    CNum::Subtract(value, wanted, diff);
    difference = NoteWholeUnsigned(diff).GetText(3, 1, 1);
    return false;
  }
}

void CRepVisitorCheckNotBrRr::VisitTabell(CRepTabell& table) {
  // Tables met before the first note have nothing to be compared with.
  if (!currentNote_) return;
  // The cell values read below are results of this calculation, so it has to come first.
  table.Calculate(context_);
  const CString unit = GetAmountUnitText();
  // The flags tell a table with no marked cell, which is not compared, from one whose marked cells
  // add up to zero, which is.
  bool hasThisYear = false, hasLastYear = false;
  CNum thisYear(0), lastYear(0);
  for (int row = 0; row < table.GetRadCount(); ++row) {
    for (int col = 0; col < table.GetKolCount(); ++col) {
      const CRepTabellCell* cell = table.GetCell(col, row);
      if (!cell) continue;
      if (cell->reconcileNote == 1) {
        // Signs count within the sum and are dropped only in the comparison: marked cells of 300
        // and -100 give 200.
        thisYear += NoteNumber(cell->value);
        hasThisYear = true;
      }
      // Tested independently of the mark above, so one cell may count towards both years.
      if (cell->reconcileNotePrev == 1) {
        lastYear += NoteNumber(cell->value);
        hasLastYear = true;
      }
    }
  }
  CString message, difference;
  if (hasThisYear && !CompareNoteWithRows(currentNote_->refIds, thisYear, true, difference))
    message.Format("'%s' differens : %s %s. ", currentNoteTitle_.c_str(), difference.c_str(), unit.c_str());
  // Both years share one finding. Last year's part names the note itself only when this year gave
  // no message to append to.
  if (hasLastYear && !CompareNoteWithRows(currentNote_->refIds, lastYear, false, difference)) {
    CString part;
    if (message.IsEmpty())
      part.Format("'%s' fg års differens : %s %s.", currentNoteTitle_.c_str(), difference.c_str(), unit.c_str());
    else
      part.Format(" Fg års differens : %s %s.", difference.c_str(), unit.c_str());
    message += part;
  }
  if (message.IsEmpty()) return;
  findings_.AddCheck(std::make_unique<CNotCheck>(
      kCheckWarning, 4, "\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not.", message,
      61162, 9, currentNoteTitle_));
}

bool CheckNoteDifferences(CCheckList& list) {
  IReportCtrl* ctrl = GetReportCtrl();
  // No report means nothing to check. The result is true here as well as after findings, so
  // callers must look in the list.
  if (!ctrl || !ctrl->GetDoc()) return true;
  // Called for its effect on the document's note numbers; the returned manager is not needed.
  NumberedNotes(ctrl->GetDoc());
  CRepVisitorCheckNotBrRr visitor(list);
  visitor.VisitCtrl(ctrl);
  return true;
}

namespace {

bool NoteIsReferenced(CReportRub& note, const CRepVisitorRubrikFinder& finder, bool electronicK2) {
  const CString refIds = note.GetNotDef().refIds;
  for (int k = 0;; ++k) {
    // Does not depend on the item, so it settles the matter in the first round, even for a note
    // without references.
    if (electronicK2 && note.docId.CompareNoCase("S4127") == 0) return true;
    // The definition joins its ids with ", ".
    CString item = GetToken(refIds.c_str(), k, ',');
    item.Trim();
    if (item.IsEmpty()) return false;
    // In an electronic K2 filing this reference is accepted as it stands, without a matching row.
    if (electronicK2 && item == "1000") return true;
    // One reference that is found is enough; the note is reported only when the items run out
    // without a hit.
    if (IsNoteRefInStatements(uint32_t(std::strtoul(item.c_str(), nullptr, 10)), finder)) return true;
  }
}

}  // namespace

bool CheckNotesWithoutReference(CCheckList& list) {
  CheckNoteDifferences(list);
  IReportCtrl* ctrl = GetReportCtrl();
  CReportDoc* doc = ctrl ? ctrl->GetDoc() : nullptr;
  if (!doc) return true;
  CRepVisitorRubrikFinder finder(NoteIncomeStatementKind());
  // The finder has to go through the report before the loop, because each reference test reads
  // what it found.
  finder.VisitCtrl(ctrl);
  const CRepNotMan notes = NumberedNotes(doc);
  const bool electronicK2 = IsElectronicK2Filing();
  for (CReportRub* note : notes.notes) {
    if (!note || NoteIsReferenced(*note, finder, electronicK2)) continue;
    const CString title = NoteTitle(*note);
    list.AddCheck(std::make_unique<CNotCheck>(kCheckWarning, 5, "\tNot saknar referens till balans-/resultaträkningen",
                                              title, 61157, 5, title));
  }
  return true;
}

bool CheckSigningFields(CCheckList& list) {
  if (!IsElectronicK2Filing()) return true;
  CARSel documents;
  documents.CollectDocs();
  for (const CARSelEntry& entry : documents.data) {
    if (!entry.rub || entry.rub->GetTitle(0).CompareNoCase("Undertecknande av årsredovisning") != 0) continue;
    const CReportAlt* alt = entry.rub->GetActiveAlt();
    const CRepTabell* table = alt ? alt->FirstTabell() : nullptr;
    // A signing section without an active alternative or a table ends the whole check without a
    // finding, and later entries are not read.
    if (!table) return true;
    const CSigningFields fields = ReadSigningFields(*table);
    // One finding covers the section, whether one or all three fields are empty.
    if (fields.place.IsEmpty() || fields.date.IsEmpty() || fields.auditReportDate.IsEmpty())
      list.AddCheck(std::make_unique<CXBRLUnderskrifterCheck>(kCheckError, 48, "\tEj ifyllda fält",
                                                              "Undertecknande av årsredovisning", 61810));
  }
  return true;
}
