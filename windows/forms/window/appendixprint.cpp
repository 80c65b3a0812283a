#include "windows/forms/window/appendixprint.h"

#include <memory>

#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/printerchoice.h"
#include "framework/messages/appmessages.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "framework/print/printreport.h"
#include "framework/print/printstrings.h"
#include "platform/appfw/mdiframe.h"
#include "windows/dialogs/printservices.h"
#include "windows/forms/window/blkdocument.h"

namespace {

// The closing appendix prints its pages as option 0 (without actions) and 1 (with them); the status variants add 2.
constexpr uint32_t kAppendixWithActions = 1;
constexpr uint32_t kAppendixStatus = 2;
// Any other appendix: its pages from the first, in the variant that the hundreds of the option give.
constexpr uint32_t kOtherAppendix = 1;
constexpr uint32_t kOtherAppendixStatus = 1001;

constexpr int kQuickPrintFirstPage = 1;
constexpr int kQuickPrintLastPage = 1000;

enum QuickPrintAnswer { kQuickToPrinter = 1, kQuickToPreview = 2, kQuickPrinterSetup = 3 };

// Asks where the appendix goes; the printer set-up asks again after it.
int AskWhereToPrint() {
  for (;;) {
    const int answer = PMessageBoxQuestion("Utskrift direkt till skrivare eller via förhandsgranskning?",
                                           "&Skrivare;&Förhandsgranska;Skrivar&inställning;Avbryt", 1, 4);
    if (answer != kQuickPrinterSetup) return answer;
    ChoosePrinter(nullptr, 0);
  }
}

}  // namespace

AppendixAdded AddAppendixToJob(CPrintHandler& job, CBlkData* form, bool withoutActions, bool withActions,
                               bool oleAllowed, bool withStatus) {
  SetPrintWithoutSignature(false);
  if (!form) return AppendixAdded::kNoForm;
  const bool ole = form->GetFormType() == kOleAppendixType;
  if (ole && !oleAllowed) return AppendixAdded::kOleSkipped;
  if (form->GetFormType() == kMainAppendixType) {
    const uint32_t status = withStatus ? kAppendixStatus : 0;
    job.AddWithHeader(form, 0u);
    if (withoutActions || !withActions) job.Add(form, status);
    if (withActions) job.Add(form, kAppendixWithActions + status);
    job.AddEmptyHeader();
  } else {
    job.Add(form, withStatus ? kOtherAppendixStatus : kOtherAppendix);
  }
  return ole ? AppendixAdded::kOle : AppendixAdded::kOther;
}

CBlkData* GetActiveFormBlock(CMDIFrameWnd& mainWindow) {
  CMDIChildWnd* child = mainWindow.MDIGetActive();
  auto* document = child ? dynamic_cast<CBlkDocument*>(child->GetActiveDocument()) : nullptr;
  return document ? document->GetForm() : nullptr;
}

// The appendix to print: the active form window's, else the one selected in the appendix list; null for none.
CBlkData* AppendixToPrint(CMDIFrameWnd& mainWindow) {
  if (CBlkData* form = GetActiveFormBlock(mainWindow)) return form;
  IAppendixTree* tree = GetBilageViewTree(false);
  const int row = tree ? tree->GetSelectedRow() : -1;
  const int node = row < 0 ? -1 : tree->GetRowNode(row);
  if (node < 0) return nullptr;
  const CAppendixNodeFacts facts = tree->GetNode(node);
  const CBokfData* closing = GetBokfData();
  return closing && facts.formType > 0 ? closing->FindFormByUid(facts.formType, facts.uid) : nullptr;
}

void PrintActiveAppendix(CMDIFrameWnd& mainWindow) {
  SetPrintWithoutSignature(false);
  CBlkData* form = AppendixToPrint(mainWindow);
  if (!form) {
    PMessageBoxInfo("Markera den bilaga som ska skrivas ut.", "OK");
    return;
  }
  std::unique_ptr<CPrintHandler> job = NewPrintHandler(true, 1);
  const int answer = AskWhereToPrint();
  if (answer != kQuickToPrinter && answer != kQuickToPreview) return;
  RefreshAppendixReferences(-1);
  job->AddEmptyHeader();
  const AppendixAdded added = AddAppendixToJob(*job, form, true, false, true, false);
  if (added != AppendixAdded::kOle && added != AppendixAdded::kOther) return;
  job->keepDocuments = added == AppendixAdded::kOle;
  if (!job->RecordPages(kQuickPrintFirstPage, kQuickPrintLastPage)) return;
  if (answer == kQuickToPreview) {
    CModalPreviewDlg preview(std::move(job), &mainWindow);
    preview.DoModal();
    return;
  }
  // The user is told where the pages went, or that the printer did not take them.
  PrintPagesAndReport(job->GetStore(), false, nullptr);
}
