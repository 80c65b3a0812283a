#pragma once
// What the closing appendix and the appendix tree ask of rooms that come later in the building order: the
// appendix action lists, the closing check's comparison with the ledger, the appendix dialog and the account trace
// window. Each room installs its part; until then the defaults answer as a closing without them would: no action
// rows, nothing to redraw. The statement templates the appendices read are the closing's own template lists
// (statementrows.h).

#include <cstdint>
#include <vector>

#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CCheckList;
class CBlkData2;
class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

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
  // The action rows of the appendix with the unique id, in the action handler's order.
  virtual int CountActions(int /*appendixUid*/) { return 0; }
  virtual const CAppendixAction* GetAction(int /*appendixUid*/, int /*n*/) { return nullptr; }
  virtual void SetTemplateValue(int32_t /*baseAccount*/, int /*value*/) {}
  // The closing check's comparison of the appendix's amount with the ledger balance of its accounts.
  virtual void CheckAppendixAgainstLedger(CCheckList& /*findings*/, CBlkData2& /*appendix*/) {}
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
// The heading with the key in the open closing's templates, the balance sheet's first, and the template that holds
// it; nothing found when neither does.
struct CFoundRow {
  const CBrRrTreeNodePtrList* list = nullptr;
  const CBrRrMallNodeInfo* row = nullptr;
  // The account rows placed under the heading.
  std::vector<const CBrRrMallNodeInfo*> AccountRows() const;
};
CFoundRow FindStatementRow(int32_t key);
