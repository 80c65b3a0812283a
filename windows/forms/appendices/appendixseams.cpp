#include "windows/forms/appendices/appendixseams.h"

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/messages.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr int kPageClosingTransactions = 12003;

CAppendixHooks& Hooks() {
  static CAppendixHooks hooks;
  return hooks;
}

}  // namespace

CAppendixHooks SetAppendixHooks(CAppendixHooks hooks) {
  CAppendixHooks previous = Hooks();
  Hooks() = std::move(hooks);
  return previous;
}

const CAppendixHooks& GetAppendixHooks() { return Hooks(); }

int OpenAppendixNode(CBilageNodeInfo& node) {
  if (Hooks().openAppendix) return Hooks().openAppendix(node);
  CBokfData* closing = GetBokfData();
  const int index = GetFormIndexByUid(node.formType, node.formUid);
  if (!closing || index < 0) return 0;
  closing->PushRecentForm(node.formType, index);
  return closing->OpenForm(node.formType, index);
}

bool SaveClosingBeforeOle() { return Hooks().saveClosing ? Hooks().saveClosing() : true; }

void SendMainFrameCommand(UINT command) {
  if (Hooks().mainFrameCommand) return Hooks().mainFrameCommand(command);
  if (CWnd* frame = AfxGetMainWnd(); frame && frame->m_hWnd) frame->SendMessage(WM_COMMAND, command, 0);
}

void OpenClosingTransaction(int32_t transactionId) {
  if (Hooks().openTransaction) return Hooks().openTransaction(transactionId);
  NavigateToPageWithValue(kPageClosingTransactions, transactionId, true);
}

int PropertyKindOf(CBlkData& block) { return Hooks().propertyKindOf ? Hooks().propertyKindOf(block) : -1; }

bool IsTransactionBeingChanged() { return Hooks().transactionBeingChanged && Hooks().transactionBeingChanged(); }

int ProposeTransactionOf(const CString& description, const std::vector<CKontoBelopp>& rows) {
  return Hooks().proposeTransaction ? Hooks().proposeTransaction(description, rows) : IDCANCEL;
}
