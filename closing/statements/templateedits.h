#pragma once
// The template editor's rules as plain functions over a statement list, so that the windows only ask and draw:
// which rows may be dragged and where they may land, what a drop does, which rows may be deleted, the rounding-row
// choices, the checks of a changed row, the removal of duplicate base accounts, the abbreviated income statement's
// gross-result texts and rows, and the undo stack of whole-list copies.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"

class CBaseBokfData;
class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// What the closing's filing allows: under electronic K2 filing only accounts move; under K2 on paper headings and
// sums are fixed.
struct CTemplateRules {
  bool electronicK2 = false;
  bool k2WithoutElectronic = false;
  static CTemplateRules FromClosing();
};

// Lines, blank rows and page breaks: the rows K2 on paper still lets the user move.
bool IsDraggableKind(int kind);
bool CanDragRow(const CBrRrMallNodeInfo& row, const CTemplateRules& rules);

// The nearest preceding row of a lower level; null for a top-level row.
CBrRrMallNodeInfo* GetParentRow(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* row);

struct CDropTarget {
  CBrRrMallNodeInfo* row = nullptr;
  bool asChild = false;
};
// Where the dragged row would land when let go over the candidate (the row under the mouse; null below the last).
// With allowSame the dragged row's own place counts as a target, as the feedback while dragging wants.
CDropTarget GetDropTarget(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& dragged,
                          CBrRrMallNodeInfo* candidate, bool allowSame, bool balanceSheet);

// The drop of the dragged row on the target: a section one place along, a heading or a line as the target's first
// child, an account's base account moved from its heading's intervals to the target's. False when nothing changed
// (no target, a move into the row's own subtree, an account without a base account). The row ids whose appendices
// show other accounts now are added to changedRowIds.
bool DropRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& dragged, const CDropTarget& target,
             std::vector<int>* changedRowIds = nullptr);
// The row with its subtree one step down (behind its next sibling) or up (before its previous one); false at the
// end of its parent's block.
bool MoveRowStep(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row, bool down);
// The account's base account from the chart: its credit one for a credit-filtered row; 0 when it has none.
int GetBaseAccountForRow(const CBrRrMallNodeInfo& row);

enum class ETemplateDelete {
  kAllowed,
  kK2Fixed,       // "Då K2 används är det inte tillåtet att ta bort rubriker och summor."
  kHasChildren,   // "För att radera aktuell rad så måste du först ta bort raderna som ligger under."
  kEndRow,        // nothing happens
};
ETemplateDelete CheckRowDelete(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row,
                               const CTemplateRules& rules);
// The message of a refusal; empty for kAllowed and kEndRow.
CString DeleteRefusalText(ETemplateDelete verdict);
// The question before a delete, the row's text filled in.
CString DeleteQuestionText(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row);
// An account row leaves its parent's intervals (it goes when the accounts are placed again); any other row goes
// with its subtree, its accounts losing their included mark. The row to select afterwards (the previous sibling),
// or null.
CBrRrMallNodeInfo* DeleteTemplateRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row);

// The rounding rows. Which column a row's last-year mark belongs to: 0 assets, 1 liabilities, 2 income statement.
int RoundingColumnOf(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo& row, bool balanceSheet);
bool HasLastYearRoundingRow(const CBaseBokfData& closing, int column);
enum class ERoundingChoice { kDone, kNotARow, kNoAccountsBelow };
// "Avrundningsdifferensen kan endast knytas till rader till vilka konton kopplats."
extern const char kRoundingNeedsAccounts[];
// Makes the row (an account row standing for its heading) last year's rounding row of its column.
ERoundingChoice SetLastYearRoundingRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, bool balanceSheet,
                                       CBaseBokfData& closing);
bool HasThisYearRoundingRow(const CBaseBokfData& closing, bool balanceSheet);
// Clears the year's marks on every row (both sides of a balance sheet) and the closing's ids of that year.
void RemoveRoundingRows(CBrRrTreeNodePtrList& list, bool balanceSheet, bool thisYear, CBaseBokfData& closing);

// The rounding-differences dialog's six choices in its order: assets, liabilities this year; assets, liabilities
// last year; income statement this year, last year. The closing's id of each, and the row mark it sets.
enum ERoundingCombo { kAvrAssets, kAvrLiabilities, kAvrAssetsPrev, kAvrLiabilitiesPrev, kAvrIncome, kAvrIncomePrev,
                      kAvrComboCount };
int& RoundingRowIdOf(CBaseBokfData& closing, int combo);
// Stores the choices combo by combo; a changed last-year choice first needs confirm(question) to answer true, and a
// refusal ends the storing there (those before it stay stored). True when every choice was stored.
bool StoreRoundingChoices(const int (&chosen)[kAvrComboCount], CBaseBokfData& closing,
                          CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement,
                          const std::function<bool(const CString&)>& confirm);
// The rows a rounding combo offers: headings and sum rows with a text that have an account row right after them,
// on the combo's side for a balance sheet (assetSide: -1 any, 0 liabilities, 1 assets).
std::vector<CBrRrMallNodeInfo*> RoundingRowCandidates(const CBrRrTreeNodePtrList& list, int assetSide);

// The checks of the row dialog before it changes a list.
// A new row needs a heading to go under; an existing top-level heading needs none.
bool HasRowPlacement(bool create, const CBrRrMallNodeInfo* chosenHeading, const CBrRrMallNodeInfo* workingRow);
// The row of the list whose text equals the text, letter case ignored; null for an empty text or none.
CBrRrMallNodeInfo* FindRowWithSameText(const CBrRrTreeNodePtrList& list, const CString& text);
// "Rubriken '%s' finns redan. ..." for the statement.
CString HeadingExistsText(const CString& text, bool balanceSheet);
// Takes out of other's intervals every base account that the typed text covers, item by item up to the first
// empty one: an item of four characters is one account, one of ten or more the range between its first and its
// last four; an item of another length ends the removal. True when other's intervals changed.
bool RemoveDuplicateAccounts(const CString& typedText, CBrRrMallNodeInfo& other);

// The other rows of the list whose intervals share a base account with the typed text ("-" or ".." between range
// ends).
std::vector<CBrRrMallNodeInfo*> FindRowsSharingBaseAccounts(const CBrRrTreeNodePtrList& list, const CString& typedText,
                                                           const CBrRrMallNodeInfo* except);
// The row with its subtree one level below the heading, right after it or, with toEnd, at the end of its block;
// false for a heading inside the row's own block.
bool MoveRowUnder(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo& row, CBrRrMallNodeInfo& heading, bool toEnd);

// The abbreviated income statement's gross result: the profit (or loss) heading from the stored "profit<tab>loss";
// under K2 both are the fixed "Bruttoresultat".
extern const char kGrossResultK2Caption[];
CString GetGroupCaption(const CString& stored, bool profit, bool k2);
// Profit and loss joined by a tab, each with its own tabs turned into blanks.
CString JoinGroupCaptions(const CString& profit, const CString& loss);
// The lines of the rows the intervals take in: each income-statement heading with an account row of a base account
// in them directly below it, as "text (intervals)", and with withAccounts those account rows indented by two
// blanks. The intervals are written with "-" or "..".
std::vector<CString> CollectAbbreviatedGroupRows(const CBrRrTreeNodePtrList& incomeStatement,
                                                 const CString& intervals, bool withAccounts);

// The tree's line of a row: caption (share count filled in), this year's and last year's amount columns, and
// "Debet" or "Kredit" for a sign filter; tab-separated.
CString FormatTemplateRowLine(const CBrRrMallNodeInfo& row);

// The number text an appendix gets when it is linked under another: prefix "." counter, the counter counted up
// past every number that the name map already holds (the counter alone for an empty prefix). Without a map the
// counter is counted up once.
CString MakeUniqueAppendixNumber(const CString& prefix, int& counter,
                                 const std::function<bool(const CString&)>* nameTaken);

// The template editor's undo stack: deep copies of the list, each with the list selection of its time. The bottom
// entry is the state the editor opened with.
class CTemplateUndoStack {
 public:
  // The selection stored in the top entry, then a copy of the list on top with selection 0.
  void Push(const CBrRrTreeNodePtrList& list, int currentSelection);
  struct CUndoResult {
    bool restored = false;  // the list took an earlier state
    int selection = 0;
    bool unchanged = false;  // nothing earlier is left: the page counts as unchanged
  };
  // The top (the current state) goes; the one below is copied into the list and pushed again as the new top.
  CUndoResult Undo(CBrRrTreeNodePtrList& list);
  int GetDepth() const { return int(entries_.size()); }

 private:
  struct CEntry {
    std::unique_ptr<CBrRrTreeNodePtrList> rows;
    int selection = 0;
  };
  std::vector<CEntry> entries_;
};
