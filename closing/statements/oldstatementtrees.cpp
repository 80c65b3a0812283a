// The conversion of the oldest closings' statements: one combined tree whose headings carried two-character side
// codes in place of account intervals, and whose accounts were placed by hand. The program's templates of the
// closing's layout tell which base accounts each old heading is to hold.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/settings/appfolders.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "framework/values/format.h"

namespace {

// The sections of an old income statement that today's templates mark as sub-headings. The appropriations go by
// the Act's name and by the one older files gave them.
constexpr const char* kOldSubHeadingTexts[] = {"Rörelsens intäkter", "Rörelsens kostnader",
                                               "Resultat från finansiella poster", "Bokslutsdispositioner",
                                               "Fjolmarsdispositioner"};

bool OldUsesAnnualAccountsAct() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->reportingLaw == 2;
}

int32_t OldRowAccountNumber(const CBrRrMallNodeInfo& row) {
  CString digits;
  for (int i = 0; i < row.text.GetLength() && row.text[i] >= '0' && row.text[i] <= '9' && i < 9; ++i)
    digits += row.text[i];
  return std::atoi(digits);
}

void RemoveLevelOneLines(CBrRrTreeNodePtrList& tree) {
  for (int i = 0; i < tree.GetRowCount();) {
    CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (row->kind == kTemplateRowEnd) return;
    if (row->kind == kTemplateRowLine && row->level == 1)
      tree.RemoveNode(row, true);
    else
      ++i;
  }
}

void EnsureEndRow(CBrRrTreeNodePtrList& tree) {
  if (tree.GetRowCount() > 0 && tree.GetRow(tree.GetRowCount() - 1)->kind == kTemplateRowEnd) return;
  auto end = std::make_unique<CBrRrMallNodeInfo>();
  end->kind = kTemplateRowEnd;
  end->expanded = 1;
  tree.Append(std::move(end));
}

// The old balance sheet had one more level: its first top heading goes, its sections become top headings.
void RaiseBalanceLevels(CBrRrTreeNodePtrList& tree) {
  if (tree.GetRowCount() > 0 && tree.GetRow(0)->kind == kTemplateRowTopHeading) tree.RemoveNode(tree.GetRow(0), true);
  for (int i = 0; i < tree.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (row->kind == kTemplateRowHeading && row->level == 1) row->kind = kTemplateRowTopHeading;
    if (row->kind == kTemplateRowEnd || (row->kind == kTemplateRowSum && row->level <= 1)) continue;
    row->level = std::max(row->level - 1, 0);
  }
}

// The old side code: "A+" marks the asset side, any other code beginning with "A" or "C" the other side.
void TakeOldSideCodes(CBrRrTreeNodePtrList& tree) {
  for (int i = 0; i < tree.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = tree.GetRow(i);
    CString code = row->intervals;
    code.TrimLeft(' ');
    code = code.Left(2);
    if (code.Left(1) == "A" || code.Left(1) == "C") row->assetSide = code.Left(2) == "A+" ? 1 : 0;
    row->intervals.Empty();
  }
}

void MarkOldSubHeadings(CBrRrTreeNodePtrList& tree) {
  for (int i = 0; i < tree.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = tree.GetRow(i);
    row->subHeading = std::any_of(std::begin(kOldSubHeadingTexts), std::end(kOldSubHeadingTexts),
                                  [row](const char* text) { return row->text.CompareNoCase(text) == 0; })
                          ? 1
                          : 0;
  }
}

// The base account an old account row stands for; 0 when it stands for none. An account placed for one sign whose
// base account the mapping does not give that sign is named in the messages.
int32_t OldRowBaseAccount(const CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* heading, CMallLista& conversion) {
  CKontoHanterare& chart = GetKontoHanterare();
  const int32_t number = OldRowAccountNumber(row);
  if (row.signFilter != kSignFilterDebit && row.signFilter != kSignFilterCredit)
    return number > 0 ? chart.GetBaseAccount(number, 0) : 0;
  if (number < 1000 || number > 9999) return 0;
  const int32_t base = chart.GetBaseAccount(number, 0);
  if (base == 0) return 0;
  IMappingClosing* mapping = GetMappingClosing();
  int32_t debit = -1;
  int32_t credit = -1;
  const bool entry = mapping && mapping->GetMappingTable().GetProposedBaseAccounts(base, debit, credit);
  if (!entry || (debit != base && credit != base)) {
    conversion.messages.push_back(Format("'%s' var placerad under '%s' vid %ssaldo.", row.text,
                                         heading ? heading->text : CString(),
                                         row.signFilter == kSignFilterDebit ? "debet" : "kredit"));
    return 0;
  }
  CKonto* account = chart.FindAccount(number);
  if (!account) return 0;
  CKopplingsTabell& table = mapping->GetMappingTable();
  account->baseAccount = debit;
  table.GetFieldCodes(debit, account->fieldCode1, account->fieldCode2);
  account->creditBaseAccount = credit;
  table.GetFieldCodes(credit, account->creditFieldCode1, account->creditFieldCode2);
  return row.signFilter == kSignFilterDebit ? debit : credit;
}

// Keyed by the rows of today's templates; handled in their order, not the map's.
using COldHeadingsByRow = std::map<const CBrRrMallNodeInfo*, std::vector<CBrRrMallNodeInfo*>>;

// Which old headings held the accounts of each row of today's templates.
void CollectOldHeadings(CBrRrTreeNodePtrList& tree, CMallLista& conversion, COldHeadingsByRow& headings) {
  CBrRrMallNodeInfo* heading = nullptr;
  for (int i = 0; i < tree.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (row->IsHeading()) heading = row;
    if (row->kind != kTemplateRowAccount) continue;
    const int32_t base = OldRowBaseAccount(*row, heading, conversion);
    const CBrRrMallNodeInfo* target = base ? CBrRrTreeNodePtrList::FindRowForAccount(conversion, nullptr, base) : nullptr;
    if (!target || !heading) continue;
    std::vector<CBrRrMallNodeInfo*>& received = headings[target];
    if (std::find(received.begin(), received.end(), heading) == received.end()) received.push_back(heading);
  }
}

// An old heading shared with other headings takes the base accounts of its own account rows.
void TakeOwnAccounts(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& heading) {
  const int first = tree.IndexOf(&heading);
  for (int i = first + 1; first >= 0 && i < tree.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (tree.FindParent(row) != &heading) continue;
    const int32_t number = OldRowAccountNumber(*row);
    const int32_t base = number > 0 ? GetKontoHanterare().GetBaseAccount(number, row->signFilter == 2 ? 2 : 0) : 0;
    if (base >= 1000 && base <= 9999) heading.intervals = AddAccountToInterval(heading.intervals, base);
  }
}

}  // namespace

void ConvertOldStatementTrees(CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement,
                              CMallLista& conversion) {
  CBrRrTreeNodePtrList::SplitOffIncomeStatement(balanceSheet, incomeStatement);
  RemoveLevelOneLines(balanceSheet);
  EnsureEndRow(balanceSheet);
  EnsureEndRow(incomeStatement);
  RaiseBalanceLevels(balanceSheet);
  TakeOldSideCodes(balanceSheet);
  TakeOldSideCodes(incomeStatement);
  const bool annualAccountsAct = OldUsesAnnualAccountsAct();
  conversion.LoadTemplate(GetMallFilePath(annualAccountsAct ? "Br.Mal" : "Brg.mal"), true, false);
  conversion.LoadTemplate(GetMallFilePath(annualAccountsAct ? "Rr.Mal" : "Rrg.mal"), false, false);
  MarkOldSubHeadings(balanceSheet);
  MarkOldSubHeadings(incomeStatement);
  COldHeadingsByRow headings;
  CollectOldHeadings(balanceSheet, conversion, headings);
  CollectOldHeadings(incomeStatement, conversion, headings);
  for (int i = 0; i < conversion.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = conversion.GetRow(i);
    const auto found = headings.find(row);
    if (found == headings.end()) continue;
    std::vector<CBrRrMallNodeInfo*>& received = found->second;
    if (received.size() == 1) {
      received.front()->intervals = AppendIntervalText(received.front()->intervals, row->intervals);
      continue;
    }
    for (CBrRrMallNodeInfo* heading : received)
      TakeOwnAccounts(balanceSheet.IndexOf(heading) >= 0 ? balanceSheet : incomeStatement, *heading);
  }
  PlaceAccountsInTemplate(balanceSheet, true);
  PlaceAccountsInTemplate(incomeStatement, false);
}
