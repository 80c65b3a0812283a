/*
 * Sends each request to its installed hook, or to a built-in default when that member is empty.
 * All functions read one shared hook set at the time of the call, so a newly installed set counts
 * from the next call on.
 */
#include "windows/forms/appendices/appendixseams.h"

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/base/hook.h"
#include "platform/ui/messages.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr int kPageClosingTransactions = 12003;

using Hooks = CHook<CAppendixHooks, struct HooksTag>;

}  // namespace

CAppendixHooks SetAppendixHooks(CAppendixHooks hooks) { return Hooks::Set(std::move(hooks)); }

const CAppendixHooks& GetAppendixHooks() { return Hooks::Get(); }

int OpenAppendixNode(CBilageNodeInfo& node) {
  if (Hooks::Get().openAppendix) return Hooks::Get().openAppendix(node);
  CBokfData* closing = GetBokfData();
  // The node keeps the form's uid while the closing opens by type and index; a uid without an
  // index answers 0.
  const int index = GetFormIndexByUid(node.formType, node.formUid);
  if (!closing || index < 0) return 0;
  closing->PushRecentForm(node.formType, index);
  return closing->OpenForm(node.formType, index);
}

bool SaveClosingBeforeOle() { return Hooks::Get().saveClosing ? Hooks::Get().saveClosing() : true; }

void SendMainFrameCommand(UINT command) {
  if (Hooks::Get().mainFrameCommand) return Hooks::Get().mainFrameCommand(command);
  // The frame object can exist without a window, so the handle is tested as well.
  if (CWnd* frame = AfxGetMainWnd(); frame && frame->m_hWnd) frame->SendMessage(WM_COMMAND, command, 0);
}

void OpenClosingTransaction(int32_t transactionId) {
  if (Hooks::Get().openTransaction) return Hooks::Get().openTransaction(transactionId);
  NavigateToPageWithValue(kPageClosingTransactions, transactionId, true);
}

int PropertyKindOf(CBlkData& block) { return Hooks::Get().propertyKindOf ? Hooks::Get().propertyKindOf(block) : -1; }

bool IsTransactionBeingChanged() {
  return Hooks::Get().transactionBeingChanged && Hooks::Get().transactionBeingChanged();
}

// Without an editor the answer is IDCANCEL, which ProposeAppendixTransaction treats as a cancel
// and so leaves the appendix unmarked.
int ProposeTransactionOf(const CString& description, const std::vector<CKontoBelopp>& rows) {
  return Hooks::Get().proposeTransaction ? Hooks::Get().proposeTransaction(description, rows) : IDCANCEL;
}
