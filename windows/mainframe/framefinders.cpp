// How the main window's commands find what the user works in (the active form, the appendix list's current
// node) and the operations that open an appendix, a note of the annual report and the mapping table for the
// forms, the appendix list and the closing check's findings.

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "platform/base/hook.h"
#include "platform/ui/window.h"
#include "windows/accounts/mappingtable/kopplingdlg.h"
#include "windows/forms/appendices/bilagedlg.h"
#include "windows/forms/appendices/bilagepicker.h"
#include "windows/forms/ole/olehandler.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/mainframe/framehooks.h"
#include "windows/mainframe/mainframe.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr int kFinderAnnualReportPage = 13002;

using FinderHooks = CHook<CMainFrameHooks, struct FinderHooksTag>;

CBokfData* LoadedClosing() {
  CBokfData* closing = GetBokfData();
  return closing && closing->IsClosingLoaded() ? closing : nullptr;
}

}  // namespace

CMainFrameHooks SetMainFrameHooks(CMainFrameHooks hooks) { return FinderHooks::Set(std::move(hooks)); }

const CMainFrameHooks& GetMainFrameHooks() { return FinderHooks::Get(); }

CBlkDocument* GetActiveBlkDocument() {
  const CMainFrame* frame = GetMainFrame();
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
  return view ? view->GetBlkDocument() : nullptr;
}

CBlkData* GetActiveFormBlock(bool* nodeHoldsNoForm) {
  if (nodeHoldsNoForm) *nodeHoldsNoForm = false;
  if (CFjolMarBilDlg* list = GetActiveAppendixDialog()) {
    const CBilageNodeInfo* node = list->GetNodeAt(-1);
    CBlkData* form = node && node->formType >= 0 ? node->GetForm() : nullptr;
    if (!form && nodeHoldsNoForm) *nodeHoldsNoForm = true;
    return form;
  }
  CBlkDocument* document = GetActiveBlkDocument();
  return document ? document->GetForm() : nullptr;
}

bool CMainFrame::OpenAppendix(CBilageNodeInfo* node) {
  CBokfData* closing = LoadedClosing();
  if (!closing || !node || node->IsKind(kNodeSlut) || node->formType == -1) return false;
  // A node whose form was deleted gets its form anew.
  int index = GetFormIndexByUid(node->formType, node->formUid);
  if (index < 0) index = CreateBilagaForNode(*node);
  CBlkData* form = closing->GetForm(node->formType, index);
  if (node->formType == kMainAppendixType)
    if (auto* appendix = dynamic_cast<CBlkData2*>(form)) appendix->SetAccountRows(node->rowKeys.data());
  if (node->formType == kOleAppendixType) {
    closing->PushRecentForm(node->formType, index);
    GetOleHandler().Activate(node);
    return true;
  }
  if (form) {
    closing->PushRecentForm(node->formType, index);
    closing->OpenForm(node->formType, index);
    // A form window that is not maximised lays itself out for the form it shows now.
    BOOL maximized = FALSE;
    auto* child = dynamic_cast<CFjolmarMDIChildWnd*>(MDIGetActive(&maximized));
    if (child && !maximized) {
      CRect client;
      child->GetClientRect(&client);
      child->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    form->RecalculateAll();
  }
  return true;
}

void CMainFrame::OpenNote(const CString& note) {
  if (!LoadedClosing()) return;
  NavigateToPage(kFinderAnnualReportPage, true);
  if (!note.IsEmpty() && FinderHooks::Get().openNote) FinderHooks::Get().openNote(note);
  LoadedClosing()->SetModified(true);
}

void CMainFrame::OpenMappingDialog(int32_t account) {
  CBokfData* closing = LoadedClosing();
  if (!closing) return;
  CKopplingDlg dialog(this, 0, account);
  if (dialog.DoModal() != IDOK) return;
  RefreshAppendixReferences(-1);
  closing->UpdateAllHeaders();
  closing->SetModified(true);
}

bool ClosingCheckShown() { return FinderHooks::Get().closingCheckShown && FinderHooks::Get().closingCheckShown(); }

void RerunClosingCheck() {
  if (FinderHooks::Get().rerunClosingCheck) FinderHooks::Get().rerunClosingCheck();
}
