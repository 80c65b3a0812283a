#pragma once
// What the closing appendix and the appendix tree ask of rooms that come later in the building order: the
// balance-sheet and income-statement templates with their row and account nodes, the appendix action lists, the
// closing check's comparison with the ledger and the appendix dialog. Each room installs its part; until then the
// defaults answer as a closing without them would: no statement rows, no action rows, nothing to redraw.

#include <cstdint>
#include <vector>

#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData2;

// One node of a statement template: a row (kind 0 or 1) or an account node (kind 2) under its row.
struct CStatementNode {
  int32_t kind = 0;
  int32_t level = 0;
  CString text;  // a row's caption; an account node's account number, a blank and the name
  int32_t key = -1;
  bool assetSide = false;  // of a top-level heading
  CString intervals;       // comma-separated base accounts and ranges of a row, as the template has them
  int32_t signMode = 0;    // of an account node: 0 any sign, 1 debit balances only, 2 credit balances only
  int32_t appendixMark = 0;
  CNum2 amount;
  CNum2 previousAmount;

  bool IsRow() const { return kind == 0 || kind == 1; }
  bool IsAccountNode() const { return kind == 2; }
  bool IsAppendixRow() const { return IsRow() && appendixMark != 0; }
  // A row counts as having an interval when the interval text's leading number is not 0.
  bool HasInterval() const;
};

// A statement template as a flat list in tree order: a row's account nodes follow it one level deeper.
class CStatementTree {
 public:
  std::vector<CStatementNode> nodes;

  // The index of the first row with the key; -1 when none.
  int FindRow(int32_t key) const;
  // The account nodes that follow the row at the index while their parent is that row.
  std::vector<const CStatementNode*> AccountNodesOf(int rowIndex) const;
};

// One row of an appendix's action list.
struct CAppendixAction {
  CString check;       // "Kontroll"
  int done = 0;        // 1 = done
  CPDate doneDate;
  CString signature;
  CString comment;     // "Kommentar"
  CString reference;   // "Hänvisning"
  CString previousComment;
  CString previousReference;
};

class IClosingAppendixServices {
 public:
  virtual ~IClosingAppendixServices() = default;
  // The balance-sheet and the income-statement template; null when the closing has none.
  virtual const CStatementTree* GetBrTree() { return nullptr; }
  virtual const CStatementTree* GetRrTree() { return nullptr; }
  // The account nodes of both templates are placed again from the accounts' base accounts.
  virtual void RebuildTemplateAccounts() {}
  // The action rows of the appendix with the unique id, in the action handler's order.
  virtual int CountActions(int /*appendixUid*/) { return 0; }
  virtual const CAppendixAction* GetAction(int /*appendixUid*/, int /*n*/) { return nullptr; }
  virtual void SetTemplateValue(int32_t /*baseAccount*/, int /*value*/) {}
  // The closing check's comparison of the appendix's amount with the ledger balance of its accounts.
  virtual void CheckAppendixAgainstLedger(std::vector<CString>& /*findings*/, CBlkData2& /*appendix*/) {}
  // The appendix dialog, when it is the active window, shows its tree again.
  virtual void RefreshAppendixDialogTree() {}
  // The account trace window shows every account's blocks again.
  virtual void RefreshAccountTracker() {}
};

// Installs the services (not owned; null restores the defaults) and answers the previous ones.
IClosingAppendixServices* SetClosingAppendixServices(IClosingAppendixServices* services);
IClosingAppendixServices& GetClosingAppendixServices();

// The leading run of decimal digits of a text, empty when it does not start with a digit.
CString LeadingDigits(const char* text);
// Whether a base account lies in one of the comma-separated intervals of a text: single accounts and ranges with
// ".." (as the templates write them) or "-" between their ends ("1000..1099,1200-1299,1510").
bool IsInIntervals(int32_t baseAccount, const char* intervals);
// The appendix mark a template row's interval text gives: its leading number, so that a row with intervals has a
// main appendix of its own.
int32_t AppendixMarkOf(const char* intervals);
// The row with the key: looked up in the balance-sheet template, then in the income-statement template.
struct CFoundRow {
  const CStatementTree* tree = nullptr;
  int index = -1;
  const CStatementNode* Node() const { return tree ? &tree->nodes[size_t(index)] : nullptr; }
};
CFoundRow FindStatementRow(int32_t key);
