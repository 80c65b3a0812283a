/*
 * Works on one statement as a flat list of rows in which a row's subtree is the run of
 * deeper-level rows right after it, so parents, siblings and blocks are found by comparing levels.
 * Most moves go through one helper that takes a subtree out and puts it back elsewhere with
 * shifted levels. An account belongs to a heading through that heading's interval text, so
 * dragging or deleting an account edits intervals and leaves the row in place. A rounding choice
 * is held twice, as a mark on the row and as a row id in the closing, and both must change
 * together. The undo stack keeps copies of the whole list.
 */
#include "closing/statements/templateedits.h"

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/sharecounttext.h"
#include "closing/statements/statementintervals.h"
#include "closing/statements/statementtemplates.h"
#include "framework/values/format.h"

namespace {

bool EditsIsHeadingKind(int kind) { return kind == kTemplateRowTopHeading || kind == kTemplateRowHeading; }

// Reads the digits a text begins with, so an account row "1910 Kassa" gives 1910. A text that
// starts with anything else gives 0, which the callers treat as no account.
int EditsLeadingNumber(const CString& text) { return std::atoi(text.c_str()); }

// The row itself counts when it is a heading. Null comes back for a null row or when no heading is
// found on the way up.
CBrRrMallNodeInfo* EditsNearestHeading(const CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row) {
  while (row && !EditsIsHeadingKind(row->kind)) row = GetParentRow(list, row);
  return row;
}

// The row just after the row's subtree; null at the end of the list.
CBrRrMallNodeInfo* EditsRowAfterSubtree(const CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row) {
  // CountSubtree includes the row itself: a row at index 4 with two rows below it gives 4 + 3 = 7,
  // the first index outside its block.
  const int next = list.IndexOf(row) + list.CountSubtree(row);
  return next < list.GetRowCount() ? list.GetRow(next) : nullptr;
}

// The row with its subtree behind after, the subtree's levels shifted so that the row gets newLevel. Refused for a
// place inside the row's own subtree.
bool EditsMoveSubtreeBehind(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, CBrRrMallNodeInfo* after,
                            int newLevel) {
  // Tested before anything is taken out: a place inside the row's own subtree would leave the list
  // together with it, and there would be nothing left to insert behind.
  if (!row || !after || row == after || list.HasAncestor(after, row)) return false;
  // The whole block moves by the same difference so that its inner shape is kept: a level 3 row
  // going to level 2 gives -1, and its level 4 child becomes level 3.
  const int shift = newLevel - row->level;
  std::vector<std::unique_ptr<CNodeInfo>> taken;
  list.RemoveSubtree(row, &taken);
  const CNodeInfo* behind = after;
  for (auto& node : taken) {
    node->level += shift;
    // The plain pointer is fetched before the move empties the unique_ptr. Each node then goes
    // behind the one just placed; putting them all behind the same row would reverse the block.
    CNodeInfo* placed = node.get();
    list.InsertAfter(std::move(node), behind);
    behind = placed;
  }
  return true;
}

// The row and the marks of the rounding combos and last-year columns.
int32_t CBrRrMallNodeInfo::*EditsComboMark(int combo) {
  // The income statement shares its two fields with the asset side, and the default covers this
  // year's assets and income. They don't collide because each statement has its own list, so a
  // mark must be read together with the list it came from.
  switch (combo) {
    case kAvrLiabilities: return &CBrRrMallNodeInfo::roundingThisYearLiability;
    case kAvrAssetsPrev:
    case kAvrIncomePrev: return &CBrRrMallNodeInfo::roundingLastYear;
    case kAvrLiabilitiesPrev: return &CBrRrMallNodeInfo::roundingLastYearLiability;
    default: return &CBrRrMallNodeInfo::roundingThisYear;
  }
}

// Indexed by ERoundingCombo, so the order must follow that enum. A null entry means the choice is
// changed without asking, which holds for the three choices of this year.
const char* const kEditsMoveQuestions[kAvrComboCount] = {
    nullptr,
    nullptr,
    "Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?",
    "Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?",
    nullptr,
    "Ska avrundningsdifferensen för resultaträkningen föregående år flyttas?",
};

CString EditsAmountColumn(const CBrRrMallNodeInfo& row, const CNum2& amount) {
  // A negative amount on a row with a debit or credit filter is left blank, but the tab and
  // trailing blanks are still written.
  const bool filteredNegative =
      (row.signFilter == kSignFilterDebit || row.signFilter == kSignFilterCredit) && amount.IsValid() &&
      amount.GetRaw() < 0;
  const bool always = row.kind == kTemplateRowAccount || row.kind == kTemplateRowSum;
  const bool nonZero = amount.IsValid() && !amount.IsNull() && amount.GetRaw() != 0;
  // Account and sum rows show an amount even when it is zero; other kinds leave the column empty.
  // The tab stays either way, so the following columns keep their places.
  if (!always && !nonZero) return "\t";
  return "\t" + (filteredNegative ? CString() : amount.GetText(1, 1, 1)) + "    ";
}

}  // namespace

CTemplateRules CTemplateRules::FromClosing() {
  CTemplateRules rules;
  // With no closing at hand both flags stay false, and CanDragRow then allows every row kind.
  if (const CBaseBokfData* closing = GetClosingData()) {
    rules.electronicK2 = closing->IsElectronicK2Filing();
    rules.k2WithoutElectronic = closing->IsK2WithoutElectronicFiling();
  }
  return rules;
}

bool IsDraggableKind(int kind) {
  return kind == kTemplateRowAccount || kind == kTemplateRowLine || kind == kTemplateRowBlank ||
         kind == kTemplateRowPageBreak;
}

bool CanDragRow(const CBrRrMallNodeInfo& row, const CTemplateRules& rules) {
  // Tested first, so the stricter electronic rule wins should both flags be set.
  if (rules.electronicK2) return row.kind == kTemplateRowAccount;
  if (rules.k2WithoutElectronic) return IsDraggableKind(row.kind);
  return true;
}

CBrRrMallNodeInfo* GetParentRow(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* row) {
  // Earlier siblings and their subtrees have the same or a higher level and are passed over. With
  // levels 0, 1, 2, 2 the parent of the last row is the one at index 1.
  for (int i = list.IndexOf(row) - 1; i >= 0; --i)
    if (list.GetRow(i)->level < row->level) return list.GetRow(i);
  return nullptr;
}

CDropTarget GetDropTarget(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& dragged,
                          CBrRrMallNodeInfo* candidate, bool allowSame, bool balanceSheet) {
  CDropTarget none;
  // The end row closes the list, so nothing may land on it or behind it.
  if (!candidate || candidate->kind == kTemplateRowEnd) return none;
  if (candidate == &dragged) return allowSame ? CDropTarget{candidate, false} : none;
  switch (dragged.kind) {
    case kTemplateRowTopHeading: {
      while (candidate && candidate->level > 0) candidate = GetParentRow(list, candidate);
      // The candidate has been followed up to its level 0 section, so pointing anywhere inside
      // another section picks that section. Pointing inside the dragged section gives no target,
      // even with allowSame.
      return candidate && candidate != &dragged ? CDropTarget{candidate, false} : none;
    }
    case kTemplateRowHeading: {
      while (candidate && !EditsIsHeadingKind(candidate->kind)) candidate = GetParentRow(list, candidate);
      // A heading keeps its depth when dragged: one of level 2 can land under a level 1 heading
      // but not under one of level 0 or 2. This keeps the drop from changing the levels of its
      // subtree.
      return candidate && candidate->level == dragged.level - 1 ? CDropTarget{candidate, true} : none;
    }
    case kTemplateRowAccount: {
      // The cast is there because the helper takes and returns non-const rows; the dragged row is
      // not changed here.
      CBrRrMallNodeInfo* own = EditsNearestHeading(list, const_cast<CBrRrMallNodeInfo*>(&dragged));
      CBrRrMallNodeInfo* heading = EditsNearestHeading(list, candidate);
      if (!own || !heading) return none;
      // Rows of the income statement count as not on the asset side.
      const bool ownAssets = balanceSheet && list.HasMarkedAncestor(own);
      const bool targetAssets = balanceSheet && list.HasMarkedAncestor(heading);
      // An account may not cross between the asset side and the other side of the balance sheet.
      // For the income statement both flags are false, so this test lets everything through.
      if (ownAssets != targetAssets) return none;
      if (heading == own && !allowSame) return none;
      // Accounts are dropped on the innermost headings; one that has headings below it is refused.
      if (list.HasHeadingChild(heading)) return none;
      return {heading, false};
    }
    case kTemplateRowLine:
    case kTemplateRowBlank:
    case kTemplateRowPageBreak: {
      // Unlike accounts, these rows may also be placed at a sum row, so the climb stops at either
      // kind.
      while (candidate && !EditsIsHeadingKind(candidate->kind) && candidate->kind != kTemplateRowSum)
        candidate = GetParentRow(list, candidate);
      if (!candidate) return none;
      const int next = list.IndexOf(candidate) + 1;
      // When account rows follow directly, the target becomes the last row of the block, which
      // keeps a line from splitting the heading from its accounts. With allowSame the heading or
      // sum row itself is reported.
      if (!allowSame && next < list.GetRowCount() && list.GetRow(next)->kind == kTemplateRowAccount)
        candidate = static_cast<CBrRrMallNodeInfo*>(list.GetLastOfSubtree(candidate));
      return {candidate, false};
    }
    default: return none;
  }
}

int GetBaseAccountForRow(const CBrRrMallNodeInfo& row) {
  const int number = EditsLeadingNumber(row.text);
  // Without a leading number there is nothing to look up, and 0 tells DropRow to refuse the drop.
  if (number == 0) return 0;
  return GetKontoHanterare().GetBaseAccount(number, row.signFilter == kSignFilterCredit ? 2 : 0);
}

bool MoveRowStep(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row, bool down) {
  if (down) {
    CBrRrMallNodeInfo* next = EditsRowAfterSubtree(list, &row);
    // A next row of a lower level means the row is already last under its parent. The end row must
    // stay last, so it can't be stepped over either.
    if (!next || next->level != row.level || next->kind == kTemplateRowEnd) return false;
    return EditsMoveSubtreeBehind(list, &row, static_cast<CBrRrMallNodeInfo*>(list.GetLastOfSubtree(next)),
                                  row.level);
  }
  // Moving up is done by moving the previous sibling down behind this row's block: for A, B and
  // B's child b, stepping B up puts A behind b and gives B, b, A. Deeper rows met on the way
  // belong to that sibling and are skipped; a lower level is the parent, where the search ends.
  for (int i = list.IndexOf(&row) - 1; i >= 0; --i) {
    CBrRrMallNodeInfo* before = list.GetRow(i);
    if (before->level < row.level) return false;
    if (before->level == row.level)
      return EditsMoveSubtreeBehind(list, before, static_cast<CBrRrMallNodeInfo*>(list.GetLastOfSubtree(&row)),
                                    before->level);
  }
  return false;
}

bool DropRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& dragged, const CDropTarget& target,
             std::vector<int>* changedRowIds) {
  CBrRrMallNodeInfo* to = target.row;
  if (!to || to == &dragged) return false;
  switch (dragged.kind) {
    case kTemplateRowTopHeading: return MoveRowStep(list, dragged, list.IndexOf(&dragged) == 0);
    case kTemplateRowHeading:
    case kTemplateRowLine:
    case kTemplateRowBlank:
    // Directly behind the target and one level deeper makes the row its first child, with its own
    // subtree following along.
    case kTemplateRowPageBreak: return EditsMoveSubtreeBehind(list, &dragged, to, to->level + 1);
    case kTemplateRowAccount: {
      const int base = GetBaseAccountForRow(dragged);
      CBrRrMallNodeInfo* from = EditsNearestHeading(list, &dragged);
      // Dropped on its own heading the account would leave the intervals it was just added to.
      if (base == 0 || !from || from == to) return false;
      // Only the two interval texts change here. The account row stays where it is in the list
      // until the accounts are placed again from the intervals.
      to->intervals = AddAccountToInterval(to->intervals, base);
      from->intervals = RemoveAccountFromInterval(from->intervals, base);
      // Both headings now cover other accounts, so both ids are reported, the target's first. Ids
      // are appended; what the vector already held is kept.
      if (changedRowIds) changedRowIds->insert(changedRowIds->end(), {int(to->id), int(from->id)});
      return true;
    }
    default: return false;
  }
}

ETemplateDelete CheckRowDelete(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row,
                               const CTemplateRules& rules) {
  // Headings of level 0 are left out of the K2 rule and fall through to the check for rows below
  // them.
  const bool headingOrSum = (row.IsHeading() && row.level >= 1) || row.kind == kTemplateRowSum;
  if (rules.k2WithoutElectronic && headingOrSum) return ETemplateDelete::kK2Fixed;
  // The count includes the heading itself, so more than 1 means that something lies under it.
  if (row.kind == kTemplateRowTopHeading && list.CountSubtree(&row) > 1) return ETemplateDelete::kHasChildren;
  if (row.kind == kTemplateRowEnd) return ETemplateDelete::kEndRow;
  return ETemplateDelete::kAllowed;
}

CString DeleteRefusalText(ETemplateDelete verdict) {
  switch (verdict) {
    case ETemplateDelete::kK2Fixed: return "Då K2 används är det inte tillåtet att ta bort rubriker och summor.";
    case ETemplateDelete::kHasChildren:
      return "För att radera aktuell rad så måste du först ta bort raderna som ligger under.";
    default: return CString();
  }
}

CString DeleteQuestionText(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row) {
  if (row.text.IsEmpty()) return "Ska aktuell rad tas bort?";
  if (list.CountSubtree(&row) > 1) return Format("Ska '%s' och dess underbilagor tas bort?", row.text);
  return Format("Ska '%s' tas bort?", row.text);
}

CBrRrMallNodeInfo* DeleteTemplateRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row) {
  // Nothing is removed from the list in this branch, so the row is still valid and stays the
  // selected one.
  if (row.kind == kTemplateRowAccount) {
    if (CBrRrMallNodeInfo* parent = GetParentRow(list, &row))
      parent->intervals = RemoveAccountFromInterval(parent->intervals, EditsLeadingNumber(row.text));
    return &row;
  }
  CKontoHanterare& accounts = GetKontoHanterare();
  const int first = list.IndexOf(&row);
  // The accounts are found through the texts of their rows, so their marks must be cleared while
  // the subtree is still in the list.
  for (int i = first; i < first + list.CountSubtree(&row); ++i)
    if (list.GetRow(i)->kind == kTemplateRowAccount)
      if (CKonto* account = accounts.FindAccount(EditsLeadingNumber(list.GetRow(i)->text)))
        account->inStatements = false;
  CBrRrMallNodeInfo* previous = nullptr;
  // Also done before the removal, since it reads the row's level and index. The loop ends at the
  // parent, so a first child gives null.
  for (int i = first - 1; i >= 0 && list.GetRow(i)->level >= row.level; --i)
    if (list.GetRow(i)->level == row.level) {
      previous = list.GetRow(i);
      break;
    }
  list.RemoveSubtree(&row);
  return previous;
}

const char kRoundingNeedsAccounts[] = "Avrundningsdifferensen kan endast knytas till rader till vilka konton kopplats.";

int RoundingColumnOf(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row, bool balanceSheet) {
  // The income statement has a single column, so the row's place matters for the balance sheet
  // alone.
  if (!balanceSheet) return 2;
  return list.HasMarkedAncestor(&row) ? 0 : 1;
}

bool HasLastYearRoundingRow(const CBaseBokfData& closing, int column) {
  // The order follows the numbers RoundingColumnOf returns, and -1 stands for no row chosen. The
  // range test comes before the lookup, so a column outside 0 to 2 gives false.
  const int ids[] = {closing.roundingRowAssetsPrev, closing.roundingRowLiabilitiesPrev, closing.roundingRowIncomePrev};
  return column >= 0 && column < 3 && ids[column] != -1;
}

ERoundingChoice SetLastYearRoundingRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, bool balanceSheet,
                                       CBaseBokfData& closing) {
  // The account is replaced by its parent before the checks, which therefore judge the heading and
  // not the account.
  if (row && row->kind == kTemplateRowAccount) row = GetParentRow(list, row);
  if (!row || row->kind == kTemplateRowTopHeading || row->kind == kTemplateRowEnd) return ERoundingChoice::kNotARow;
  const int next = list.IndexOf(row) + 1;
  // The account must be the very next row. A heading whose accounts lie under a subheading is
  // refused.
  if (next >= list.GetRowCount() || list.GetRow(next)->kind != kTemplateRowAccount)
    return ERoundingChoice::kNoAccountsBelow;
  const int column = RoundingColumnOf(list, *row, balanceSheet);
  const int combo = column == 0 ? kAvrAssetsPrev : column == 1 ? kAvrLiabilitiesPrev : kAvrIncomePrev;
  int32_t CBrRrMallNodeInfo::*mark = EditsComboMark(combo);
  // The mark is cleared on every row first, so one row at most carries it afterwards, whatever id
  // the closing held. On a balance sheet the other side uses another field and keeps its mark.
  for (int i = 0; i < list.GetRowCount(); ++i) list.GetRow(i)->*mark = 0;
  row->*mark = 1;
  RoundingRowIdOf(closing, combo) = int(row->id);
  return ERoundingChoice::kDone;
}

bool HasThisYearRoundingRow(const CBaseBokfData& closing, bool balanceSheet) {
  if (!balanceSheet) return closing.roundingRowIncome != -1;
  return closing.roundingRowAssets != -1 || closing.roundingRowLiabilities != -1;
}

void RemoveRoundingRows(CBrRrTreeNodePtrList& list, bool balanceSheet, bool thisYear, CBaseBokfData& closing) {
  for (int i = 0; i < list.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = list.GetRow(i);
    (thisYear ? row->roundingThisYear : row->roundingLastYear) = 0;
    (thisYear ? row->roundingThisYearLiability : row->roundingLastYearLiability) = 0;
  }
  // The enum puts last year's balance sheet choices two places after this year's but the income
  // choice one place after, hence the doubled offset: 0 and 1 become 2 and 3, while 4 becomes 5.
  // Reordering ERoundingCombo would break this.
  const int offset = thisYear ? 0 : 1;
  if (balanceSheet) {
    RoundingRowIdOf(closing, kAvrAssets + 2 * offset) = -1;
    RoundingRowIdOf(closing, kAvrLiabilities + 2 * offset) = -1;
  } else {
    RoundingRowIdOf(closing, kAvrIncome + offset) = -1;
  }
}

int& RoundingRowIdOf(CBaseBokfData& closing, int combo) {
  // Listed in the order of ERoundingCombo, and combo must lie between 0 and kAvrComboCount - 1.
  // The reference points into the closing, so assigning to it changes the closing directly.
  int* ids[kAvrComboCount] = {&closing.roundingRowAssets,     &closing.roundingRowLiabilities,
                              &closing.roundingRowAssetsPrev, &closing.roundingRowLiabilitiesPrev,
                              &closing.roundingRowIncome,     &closing.roundingRowIncomePrev};
  return *ids[combo];
}

bool StoreRoundingChoices(const int (&chosen)[kAvrComboCount], CBaseBokfData& closing,
                          CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement,
                          const std::function<bool(const CString&)>& confirm) {
  for (int combo = 0; combo < kAvrComboCount; ++combo) {
    int& stored = RoundingRowIdOf(closing, combo);
    // An unchanged choice is passed over, so it raises no question.
    if (chosen[combo] == stored) continue;
    // An empty confirm counts as a refusal when a last-year choice has changed.
    if (kEditsMoveQuestions[combo] && !(confirm && confirm(kEditsMoveQuestions[combo]))) return false;
    // Relies on both income choices coming last in the enum.
    CBrRrTreeNodePtrList& list = combo >= kAvrIncome ? incomeStatement : balanceSheet;
    int32_t CBrRrMallNodeInfo::*mark = EditsComboMark(combo);
    // Uses the old id, so it must run before the new one is stored below. Marks move only on rows
    // that are found; an id of -1 means there is no row to look up.
    if (CBrRrMallNodeInfo* old = stored == -1 ? nullptr : list.FindRowById(stored)) old->*mark = 0;
    if (CBrRrMallNodeInfo* now = chosen[combo] == -1 ? nullptr : list.FindRowById(chosen[combo])) now->*mark = 1;
    stored = chosen[combo];
  }
  return true;
}

std::vector<CBrRrMallNodeInfo*> RoundingRowCandidates(const CBrRrTreeNodePtrList& list, int assetSide) {
  std::vector<CBrRrMallNodeInfo*> rows;
  // Stops one short of the end, because a candidate needs a row after it and the last row has
  // none.
  for (int i = 0; i + 1 < list.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = list.GetRow(i);
    if (row->kind == kTemplateRowEnd) break;
    if (list.GetRow(i + 1)->kind != kTemplateRowAccount) continue;
    if (!row->IsHeading() && !(row->kind == kTemplateRowSum && !row->text.IsEmpty())) continue;
    // With assetSide 1 the rows on the asset side are kept, with 0 the others. The income
    // statement passes through unfiltered with -1.
    if (assetSide != -1 && list.HasMarkedAncestor(row) != (assetSide == 1)) continue;
    rows.push_back(row);
  }
  return rows;
}

bool HasRowPlacement(bool create, const CBrRrMallNodeInfo* chosenHeading, const CBrRrMallNodeInfo* workingRow) {
  if (chosenHeading) return workingRow != nullptr;
  // Without a chosen heading a new row has nowhere to go, while an existing row passes if it
  // already stands at the top level.
  return !create && workingRow && workingRow->level <= 0;
}

CBrRrMallNodeInfo* FindRowWithSameText(const CBrRrTreeNodePtrList& list, const CString& text) {
  if (text.IsEmpty()) return nullptr;
  for (int i = 0; i < list.GetRowCount(); ++i)
    if (list.GetRow(i)->text.CompareNoCase(text) == 0) return list.GetRow(i);
  return nullptr;
}

CString HeadingExistsText(const CString& text, bool balanceSheet) {
  return Format("Rubriken '%s' finns redan.\nVälj Urval - Alla i %s för att se vilka rubriker som finns.", text,
                balanceSheet ? "Balansräkningsmallen" : "Resultaträkningsmallen");
}

bool RemoveDuplicateAccounts(const CString& typedText, CBrRrMallNodeInfo& other) {
  // The raw text decides which accounts are tried, while this normalized form is used to test that
  // each one is really covered.
  const CString typed = NormalizeIntervalText(typedText);
  const CString before = other.intervals;
  int start = 0;
  for (;;) {
    // For "1910,1920..1930" the first comma is at 4, so the first item is "1910" and reading goes
    // on at 5. The rest has ten characters and gives the range 1920 to 1930.
    const int comma = typedText.Find(',', start);
    CString item = comma < 0 ? typedText.Mid(start) : typedText.Mid(start, comma - start);
    if (item.IsEmpty()) break;
    item.Trim();
    int from = 0, to = 0;
    if (item.GetLength() == 4) {
      from = to = EditsLeadingNumber(item);
    } else if (item.GetLength() >= 10) {
      from = EditsLeadingNumber(item.Left(4));
      to = EditsLeadingNumber(item.Right(4));
    } else {
      break;  // a range typed with "-" or a stray item: the rest of the text is not read
    }
    // An item of the right length without leading digits gives 0, and the test for a positive
    // account keeps it from being processed.
    for (int account = from; account <= to && account > 0; ++account)
      if (IntervalContains(typed, account) && IntervalContains(other.intervals, account))
        other.intervals = RemoveAccountFromInterval(other.intervals, account);
    if (comma < 0) break;
    start = comma + 1;
  }
  return other.intervals != before;
}

std::vector<CBrRrMallNodeInfo*> FindRowsSharingBaseAccounts(const CBrRrTreeNodePtrList& list, const CString& typedText,
                                                           const CBrRrMallNodeInfo* except) {
  std::vector<CBrRrMallNodeInfo*> rows;
  const CString typed = NormalizeIntervalText(typedText);
  if (typed.IsEmpty()) return rows;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* row = list.GetRow(i);
    if (row == except || row->intervals.IsEmpty()) continue;
    // Tries every four-digit number against both texts and stops at the first one they share, so a
    // row is listed once however many accounts overlap.
    for (int account = 1000; account <= 9999; ++account)
      if (IntervalContains(typed, account) && IntervalContains(row->intervals, account)) {
        rows.push_back(row);
        break;
      }
  }
  return rows;
}

bool MoveRowUnder(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row, CBrRrMallNodeInfo& heading, bool toEnd) {
  // With toEnd the row may already end the heading's block. The place to insert is then the row
  // itself or one inside its subtree, so the move is refused and false is returned.
  CBrRrMallNodeInfo* after = toEnd ? static_cast<CBrRrMallNodeInfo*>(list.GetLastOfSubtree(&heading)) : &heading;
  return EditsMoveSubtreeBehind(list, &row, after, heading.level + 1);
}

const char kGrossResultK2Caption[] = "Bruttoresultat";

CString GetGroupCaption(const CString& stored, bool profit, bool k2) {
  if (k2) return kGrossResultK2Caption;
  const int tab = stored.Find('\t');
  // A stored text without a tab is taken as the profit heading alone, and the loss heading is then
  // empty. With "Bruttovinst", a tab and "Bruttoförlust" the tab is at 11, so profit is the first
  // 11 characters and loss starts at 12.
  if (tab < 0) return profit ? stored : CString();
  return profit ? stored.Left(tab) : stored.Mid(tab + 1);
}

CString JoinGroupCaptions(const CString& profit, const CString& loss) {
  CString first = profit, second = loss;
  // GetGroupCaption splits at the first tab, so a tab inside the profit text would push part of it
  // into the loss heading.
  first.Replace('\t', ' ');
  second.Replace('\t', ' ');
  return first + "\t" + second;
}

std::vector<CString> CollectAbbreviatedGroupRows(const CBrRrTreeNodePtrList& incomeStatement,
                                                 const CString& intervals, bool withAccounts) {
  std::vector<CString> lines;
  const CString ranges = NormalizeIntervalText(intervals);
  if (ranges.IsEmpty()) return lines;
  for (int i = 0; i < incomeStatement.GetRowCount(); ++i) {
    CBrRrMallNodeInfo* heading = incomeStatement.GetRow(i);
    if (!heading->IsHeading()) continue;
    std::vector<CString> accounts;
    for (int j = i + 1; j < incomeStatement.GetRowCount(); ++j) {
      const CBrRrMallNodeInfo* row = incomeStatement.GetRow(j);
      // A row of the same or a lower level ends the heading's block.
      if (row->level <= heading->level || row->kind == kTemplateRowEnd) break;
      // Accounts exactly one level down count, so an account under a subheading is listed with
      // that subheading when the outer loop reaches it, and not with the outer heading as well.
      if (row->kind == kTemplateRowAccount && row->level == heading->level + 1 &&
          IntervalContains(ranges, GetBaseAccountForRow(*row)))
        accounts.push_back("  " + row->text);
    }
    // A heading none of whose direct accounts fall in the intervals gives no line at all.
    if (accounts.empty()) continue;
    lines.push_back(heading->text + " (" + heading->intervals + ")");
    if (withAccounts) lines.insert(lines.end(), accounts.begin(), accounts.end());
  }
  return lines;
}

CString FormatTemplateRowLine(const CBrRrMallNodeInfo& row) {
  CString line = ReplaceShareCountPlaceholder(row.text);
  line += EditsAmountColumn(row, row.amount);
  line += EditsAmountColumn(row, row.amountPrev);
  line += "\t";
  // The tab before this is written without a filter too, so each line has the same number of
  // columns.
  if (row.signFilter == kSignFilterDebit) line += "Debet";
  if (row.signFilter == kSignFilterCredit) line += "Kredit";
  return line;
}

CString MakeUniqueAppendixNumber(const CString& prefix, int& counter,
                                 const std::function<bool(const CString&)>* nameTaken) {
  for (;;) {
    // The counter belongs to the caller and keeps the last number tried, so the next call goes on
    // from there. With prefix "3", counter 1 and "3.2" taken, the result is "3.3" and the counter
    // is 3.
    ++counter;
    const CString number = Format("%d", counter);
    // Without a name check the bare number is returned, with no prefix in front.
    if (!nameTaken || !*nameTaken) return number;
    const CString candidate = prefix.IsEmpty() ? number : prefix + "." + number;
    if (!(*nameTaken)(candidate)) return candidate;
  }
}

void CTemplateUndoStack::Push(const CBrRrTreeNodePtrList& list, int currentSelection) {
  // The selection belongs to the state being left, so it goes into the entry that was on top until
  // now. Undo hands it back when that state returns.
  if (!entries_.empty()) entries_.back().selection = currentSelection;
  auto copy = std::make_unique<CBrRrTreeNodePtrList>();
  copy->Assign(list);
  entries_.push_back({std::move(copy), 0});
}

CTemplateUndoStack::CUndoResult CTemplateUndoStack::Undo(CBrRrTreeNodePtrList& list) {
  CUndoResult result;
  // The top entry equals what the list shows now, so it is dropped to reach the state before it.
  if (!entries_.empty()) entries_.pop_back();
  if (entries_.empty()) {
    result.unchanged = true;
    // There was nothing earlier, so the list is left as it is and a copy becomes the new bottom
    // entry. The stack thus holds at least one entry after an undo.
    Push(list, 0);
    return result;
  }
  CEntry earlier = std::move(entries_.back());
  entries_.pop_back();
  list.Assign(*earlier.rows);
  result.restored = true;
  result.selection = earlier.selection;
  // Must be read while the restored entry is off the stack: empty now means it was the bottom one.
  // From a depth of 2 the undo gives unchanged and depth 1; from 3 it gives depth 2 and not
  // unchanged.
  result.unchanged = entries_.empty();
  // The restored state is the current one again, with the selection it had.
  entries_.push_back(std::move(earlier));
  return result;
}
