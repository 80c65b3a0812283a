/*
 * Drives one page view that shows either the list of closing transactions or the editor for a
 * single one. The view holds the current display position, the list mode and the record state, and
 * the editor reads and sets the position and the state through ITransPageHost. Save and discard go
 * to the editor as sent messages, and SaveChanges then reads the record state to learn whether the
 * editor managed to store. The mode has to be set before a page is built, because MakeTransPage
 * picks the page class from it.
 */
#include "windows/transactions/transdialogview.h"

#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/transhanterare.h"
#include "framework/controls/pbutton.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "windows/forms/appendices/appendixseams.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/transactions/rrfunkdlg.h"
#include "windows/transactions/translistdlg.h"

namespace {

const PageControlDef kTransViewControls[] = {
    {ID_TRANS_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNy transaktion", 40, 24, 10},
    {ID_TRANS_TOGGLE_LIST, "b_LC_BTNLIST|BTNLISTDISABLED:Lista\nVisa lista (Ctrl+L)", 70, 24, 20},
    {ID_TRANS_PAGE_SAVE, "&Spara\nSparar ändringar som gjorts", 80, 24, 10},
    {ID_TRANS_BOOK_RESULT, "&Boka årets resultat\nGer förslag på bokning av årets resultat", 120, 24, 10},
    {-1, "", 0, 0, 0},
};
// The button names the mode it leads to, not the one showing: this caption is used while the list
// shows.
const char* const kTransListCaption = "b_LC_BTNLIST|BTNLISTDISABLED:Visa trans.\nVisa trans. (Ctrl+L)";
const char* const kTransPageCaption = "b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)";
const char* const kTransBusy = "Kunde inte ta upp transaktionen eftersom en transaktion befinner sig i ändraläge.";
const char* const kTransViewUnbalanced = "Fjolmarstransaktionen balanserar inte (differens %E kr).";
const char* const kTransViewEmpty = "Transaktionen är tom och kan därför inte sparas.";

PageViewSetup TransViewSetup() {
  PageViewSetup setup = GetTransViewSetup();
  setup.controls = kTransViewControls;
  return setup;
}

std::unique_ptr<CBaseDialog2> MakeTransPage() {
  CTransDialogView* view = FindTransDialogView();
  if (!view) return nullptr;
  if (view->IsListMode()) return std::make_unique<CTransListDlg>(view);
  auto page = std::make_unique<CTransDlg>(nullptr, IDD_TRANS_PAGE, view);
  return page;
}

// An appendix's proposal goes to the standalone editor; it waits while the page changes a transaction.
void InstallAppendixProposals() {
  // Starts from the hooks already installed, so that those not replaced here stay as they are.
  CAppendixHooks hooks = GetAppendixHooks();
  hooks.transactionBeingChanged = [] {
    CTransDialogView* view = FindTransDialogView();
    return view && view->GetTransPage() && (view->GetTransState() & kTransChangedBit) != 0;
  };
  hooks.proposeTransaction = [](const CString& description, const std::vector<CKontoBelopp>& rows) {
    return int(ProposeTransactionWithText(description, rows));
  };
  SetAppendixHooks(std::move(hooks));
}

}  // namespace

IMPLEMENT_DYNCREATE(CTransDialogView, CDataDialogView)

CTransDialogView::CTransDialogView() : CPageViewOf<CDataDialogView>(TransViewSetup()) {
  m_bHasSource = TRUE;
  m_nCurrent = -1;
  m_nState = kTransBrowsing;
}

CTransDialogView* FindTransDialogView() {
  return dynamic_cast<CTransDialogView*>(GetPageViewTable().GetView(kViewTrans));
}

void InstallTransactionPages() {
  InstallAppendixProposals();
  SetPageViewClass(kViewTrans, RUNTIME_CLASS(CTransDialogView));
  // SetPageMaker returns the maker it replaces; the new one wraps it, so pages it does not know
  // still reach the earlier maker.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewTrans && pageId == kTransPageId) return MakeTransPage();
    if (viewIndex == kViewGrund && pageId == kRrFunkPageId) return std::make_unique<CRRFunkDlg>();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}

CTransDlg* CTransDialogView::GetTransPage() { return dynamic_cast<CTransDlg*>(GetPage()); }

int CTransDialogView::GetRecordCount() { return GetTransHanterare().GetTransCount(); }

void CTransDialogView::LowerCurrentToStore() {
  // With three transactions and the last one (2) deleted, the count is 2 and the current becomes
  // 1; with none left it becomes -1, meaning no current transaction.
  if (m_nCurrent >= GetRecordCount()) m_nCurrent = GetRecordCount() - 1;
}

bool CTransDialogView::PageMatchesMode() {
  if (!HasPage()) return false;
  return IsListMode() ? dynamic_cast<CTransListDlg*>(GetPage()) != nullptr : GetTransPage() != nullptr;
}

BOOL CTransDialogView::CreatePage(const CTreeNodePath& path) {
  LowerCurrentToStore();
  // Without a current transaction the editor has nothing to show, so the list is forced. A page of
  // the other kind must then agree to go, or no new page is created.
  if (m_nCurrent < 0) m_bShowList = TRUE;
  if (HasPage() && !PageMatchesMode() && !Deactivate()) return FALSE;
  return CPageViewOf<CDataDialogView>::CreatePage(path);
}

void CTransDialogView::RebuildPage() {
  // A copy, so that the path survives whatever Deactivate does to m_path.
  const CTreeNodePath path = m_path;
  if (HasPage() && !Deactivate()) return;
  CreatePage(path);
}

BOOL CTransDialogView::ApplyListMode() {
  // Leaving the list needs a transaction: the first one is taken when none is current, and an
  // empty store refuses the switch. The result is read from the page that shows, since RebuildPage
  // can be stopped by a page that will not close.
  if (!IsListMode() && m_nCurrent < 0) {
    if (GetRecordCount() == 0) return FALSE;
    m_nCurrent = 0;
  }
  RebuildPage();
  return PageMatchesMode();
}

BOOL CTransDialogView::OnCurrentChanged(int, int newIndex) {
  if (CTransDlg* page = GetTransPage()) return page->SelectTransaction(newIndex);
  if (auto* list = dynamic_cast<CTransListDlg*>(GetPage())) list->SelectLine(newIndex);
  return TRUE;
}

void CTransDialogView::ArrangeControls(int, bool pageShown) {
  const bool list = IsListMode();
  row_.Show(ID_TRANS_NEW, pageShown);
  row_.Show(ID_TRANS_TOGGLE_LIST, pageShown);
  row_.SetCaption(ID_TRANS_TOGGLE_LIST, list ? kTransListCaption : kTransPageCaption);
  row_.Show(ID_TRANS_PAGE_SAVE, pageShown && !list);
  row_.Show(ID_TRANS_BOOK_RESULT, pageShown && list);
}

void CTransDialogView::UpdateSave(CCmdUI* ui) {
  const int state = GetRecordState();
  // A new transaction that nobody has touched yet has nothing worth saving, so the button waits
  // for the first change.
  ui->Enable((state & kRecordUnsaved) != 0 && state != kTransNew);
}

void CTransDialogView::PressSave() {
  // Taking the focus makes the field being typed in lose it first; the posted command then runs
  // after the current key message has been handled.
  if (CPButton* save = row_.GetButton(ID_TRANS_PAGE_SAVE)) save->SetFocus();
  PostMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
}

bool CTransDialogView::OnViewCommand(UINT id) {
  switch (id) {
    case ID_TRANS_NEW: CreateTransaction(); return true;
    case ID_TRANS_BOOK_RESULT: BookYearResult(); return true;
    case ID_TRANS_PAGE_SAVE:
      // A save starts the next new transaction at once.
      if (SaveChanges() && GetRecordState() == kTransBrowsing) CreateTransaction();
      return true;
    case ID_TRANS_PAGE_DISCARD: DiscardChanges(TRUE); return true;
    default: return false;
  }
}

BOOL CTransDialogView::OnCmdMsg(UINT id, int code, void* extra) {
  const bool own = id == ID_TRANS_NEW || id == ID_TRANS_BOOK_RESULT || id == ID_TRANS_PAGE_SAVE;
  if (!own) return CPageViewOf<CDataDialogView>::OnCmdMsg(id, code, extra);
  if (code == CN_UPDATE_COMMAND_UI && extra) {
    auto* ui = static_cast<CCmdUI*>(extra);
    if (id == ID_TRANS_PAGE_SAVE)
      UpdateSave(ui);
    else
      ui->Enable(id == ID_TRANS_NEW || IsListMode());
    return TRUE;
  }
  if (code != CN_COMMAND) return CPageViewOf<CDataDialogView>::OnCmdMsg(id, code, extra);
  return OnViewCommand(id) ? TRUE : FALSE;
}

void CTransDialogView::CreateTransaction() {
  if (GetRecordState() == kTransNew) return;
  if (GetTransPage() && AskSaveChanges() == kRecordStay) return;
  CTransHanterare& store = GetTransHanterare();
  const int32_t id = store.NewTransaction().Id;
  const int position = store.FindSortedPos(id);
  // Steps the current position aside so that SetCurrentRecord is given one that differs: if 2 is
  // current and the new transaction sorts in at 2, the current becomes 1.
  if (position == m_nCurrent) m_nCurrent = position - 1;
  // SelectTransaction asks about saving while the state says new or changed, so browsing comes
  // first.
  SetRecordState(kTransBrowsing);
  SetCurrentRecord(position);
  if (IsListMode()) {
    m_bShowList = FALSE;
    ApplyListMode();
  }
  // Last, because the editor sets the state to browsing when it is initialised.
  SetRecordState(kTransNew);
}

BOOL CTransDialogView::SaveChanges() {
  CTransHanterare& store = GetTransHanterare();
  CTransDlg* page = GetTransPage();
  const int state = GetRecordState();
  if ((state & kRecordUnsaved) == 0) return FALSE;
  if (page) page->CommitEdits();
  // A status change may have moved the transaction between the two series, which then need new numbers.
  bool renumber = false;
  if (page && (state & kTransNew) == 0 && store.GetNumbering().separateSeries) {
    // Has to be compared before the save, after which the stored transaction and the copy would be
    // alike.
    const CTrans* stored = store.FindById(page->GetCopy().Id);
    renumber = stored && !stored->Equals(page->GetCopy());
  }
  if (page && page->GetCopy().IsEmpty()) {
    PMessageBoxWarning(kTransViewEmpty, "OK");
    return FALSE;
  }
  if (page && page->GetCopy().Differens.HasValue() && page->GetCopy().Differens.GetRaw() != 0 &&
      PMessageBoxWarning(Format(kTransViewUnbalanced, page->GetCopy().Differens), "&Fortsätt ändå;Avbryt", 2, 2) != 1)
    return FALSE;
  // Sent, not posted: the editor has finished when the call returns, and its state can be tested.
  if (page) page->SendMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
  // The editor leaves the record state alone when it could not store the transaction.
  if (page && GetRecordState() != kTransBrowsing) return FALSE;
  if (renumber) store.Renumber();
  SetClosingModified();
  SetRecordState(kTransBrowsing);
  return TRUE;
}

BOOL CTransDialogView::DiscardChanges(BOOL fromCommand) {
  CDataDialogView::DiscardChanges(fromCommand);
  if (CTransDlg* page = GetTransPage()) page->SendMessage(WM_COMMAND, ID_TRANS_PAGE_DISCARD, 0);
  // The editor deletes a transaction that is still new, which can leave the current position past
  // the end.
  LowerCurrentToStore();
  return TRUE;
}

BOOL CTransDialogView::DeleteRecord() {
  CTransHanterare& store = GetTransHanterare();
  if (!store.Delete(m_nCurrent, true)) return FALSE;
  LowerCurrentToStore();
  // Browsing before the editor selects another transaction, or it would ask to save the one just
  // deleted.
  SetRecordState(kTransBrowsing);
  if (auto* list = dynamic_cast<CTransListDlg*>(GetPage())) {
    list->Reload();
  } else if (GetRecordCount() > 0) {
    if (CTransDlg* page = GetTransPage()) page->SelectTransaction(m_nCurrent);
  } else {
    m_bShowList = TRUE;
    RebuildPage();
  }
  return TRUE;
}

void CTransDialogView::GoToItem(int32_t id) {
  CTransHanterare& store = GetTransHanterare();
  if (!store.FindById(id)) return;
  const int position = store.FindSortedPos(id);
  // Already showing: nothing is reloaded, so edits under way stay. An unknown Id was dropped
  // without a message above.
  if (!IsListMode() && position == m_nCurrent && GetTransPage()) return;
  if (!IsListMode() && (GetRecordState() & kRecordUnsaved) != 0) {
    PMessageBoxWarning(kTransBusy, "OK");
    return;
  }
  m_nCurrent = position;
  m_bShowList = FALSE;
  if (GetTransPage()) {
    GetTransPage()->SelectTransaction(position);
    return;
  }
  RebuildPage();
}
