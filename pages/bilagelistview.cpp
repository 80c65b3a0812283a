/*
 * Shows the appendix list page with its command row and carries out the commands that the view
 * handles itself: deletion, recent forms and the jump to the transactions. CreatePage builds or
 * keeps the page and has it sync while syncDone_ is false; ClearSyncDone resets that flag and
 * OnActivateView sets it again. The recent-forms menu sends back an id that OnViewCommand turns
 * into a position, and OpenRecentForm looks the form up anew from the document's own list.
 */
#include "pages/bilagelistview.h"

#include "closingdocument/appendixdelete.h"
#include "closingdocument/bokfdata.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageservices.h"
#include "pages/startpage.h"
#include "forms/engine/blkdata.h"
#include "framework/controls/rbuttonmenu.h"
#include "platform/appfw/document.h"
#include "platform/ui/input.h"

namespace {

constexpr UINT ID_LIST_NEW = 40800, ID_LIST_CHANGE = 40801, ID_LIST_DELETE = 40803, ID_LIST_FIRST = 40806, ID_LIST_PREVIOUS = 40807,
               ID_LIST_NEXT = 40808, ID_LIST_LAST = 40809, ID_ACTIONS = 32883, ID_SHOW_LIST = 40827, ID_PLACEHOLDER = 33124;

const PageViewEntry kPages[] = {{kPageAppendixList, "Förstasida", "Generella åtgärder, Reko", nullptr},
                                {-1, "", "", nullptr}};
const PageControlDef kControls[] = {
    {int(ID_LIST_NEW), "b_lC_BTNNEWFJOLMAR:&Ny\nNy bilaga", 40, 24, 10},
    {int(ID_LIST_CHANGE), "b_lC_BTNCHANGE:&Ändra\nÄndra bilaga", 65, 24, 10},
    {int(ID_SHOW_LIST), "b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)", 90, 24, 40},
    {int(ID_PLACEHOLDER), "", 0, 0, 40},
    {kPageComboId, "#", 100, 20, 10},
    {int(ID_RECENT_FORMS), "b_CC_SENASTEBILAGAN:\nSenaste bilagan", 25, 24, 10},
    {int(ID_ACTIONS), "b_LC_ATGARDER:Åtgärder\nÅtgärder balans- och resultatkonton, Reko", 80, 24, 10},
    {45002, "b_CC_TRANSAKTION:\nFöreslå transaktion", 25, 24, 10},
    {33033, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera bilaga (Ctrl+Skift+K)", 25, 24, 10},
    {-1, "", 0, 0, 0},
};
// ID_LIST_DELETE is not among these, because OnViewCommand handles it.
constexpr UINT kForwarded[] = {ID_LIST_NEW, ID_LIST_CHANGE, ID_LIST_FIRST, ID_LIST_PREVIOUS, ID_LIST_NEXT, ID_LIST_LAST, ID_ACTIONS, 0};
const PageViewSetup kSetup{kViewBilageList, "Fjolmar", kPages, kControls, true, false, false, kForwarded};

}  // namespace

CBilageListDialogView* GetBilageListDialogView() {
  return dynamic_cast<CBilageListDialogView*>(GetPageViewTable().GetView(kViewBilageList));
}

IMPLEMENT_DYNCREATE(CBilageListDialogView, CDialogView)

CBilageListDialogView::CBilageListDialogView() : CPageViewOf<CDialogView>(kSetup) {}

void CBilageListDialogView::SyncPage() {
  // The command goes to the page's own window. Its number, 33126, is also ID_RECENT_FORM_FIRST,
  // which the view itself would take as the first recent form. The flag is left as it is, so a
  // further call before activation syncs again.
  if (!syncDone_ && HasPage() && GetPage()->m_hWnd) GetPage()->SendMessage(WM_COMMAND, ID_SYNC_APPENDIX_LIST, 0);
}

BOOL CBilageListDialogView::CreatePage(const CTreeNodePath& path) {
  const int pageId = PageIdOfPath(path);
  // Asking for the path already shown keeps the existing page, and with it its state; only a
  // pending sync is made up for.
  if (HasPage() && !CPTreeRepr::PathsDiffer(GetPath(), path)) {
    if (pageId == kPageAppendixList) SyncPage();
    return TRUE;
  }
  // The list is what is shown here, so the button offers the appendix instead of the list that its
  // entry in kControls names.
  if (pageId == kPageAppendixList)
    row_.SetCaption(int(ID_SHOW_LIST), "b_LC_BTNLIST|BTNLISTDISABLED:Visa bilaga\nVisa bilaga. (Ctrl+L)");
  if (!CPageViewOf<CDialogView>::CreatePage(path)) return FALSE;
  // The base can succeed without making a page, and the title below needs one.
  if (pageId != kPageAppendixList || !HasPage()) return TRUE;
  SyncPage();
  CString title;
  title.Format("%s - %s", GetPage()->GetCaption().c_str(), "Fjolmar");
  if (CDocument* doc = GetDocument()) doc->SetTitle(title);
  return TRUE;
}

void CBilageListDialogView::OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) {
  // An activation in the middle of a view switch does not count, so the flag stays false and
  // CreatePage can still sync.
  if (activate && !IsViewSwitchRunning() && PageIdOfPath(GetPath()) == kPageAppendixList) syncDone_ = true;
  CPageViewOf<CDialogView>::OnActivateView(activate, activeView, deactiveView);
}

void CBilageListDialogView::ArrangeControls(int pageId, bool pageShown) {
  row_.ShowAll(pageShown && pageId == kPageAppendixList);
  // Must follow ShowAll, which would show the placeholder with the rest of the row.
  row_.Show(int(ID_PLACEHOLDER), false);
}

bool CBilageListDialogView::OnViewCommand(UINT id) {
  // The comma runs the command first and then answers true, so the command counts as handled.
  if (id == ID_SHOW_TRANSACTIONS) return NavigateToPage(12003, true), true;
  if (id == ID_RECENT_FORMS) return ShowRecentForms(), true;
  // The ids 33126 to 33130 stand for positions 0 to 4: 33128 opens position 2.
  if (id >= ID_RECENT_FORM_FIRST && id <= ID_RECENT_FORM_LAST) return OpenRecentForm(int(id - ID_RECENT_FORM_FIRST)), true;
  if (id == ID_LIST_DELETE) return DeleteSelectedAppendix(), true;
  return false;
}

void CBilageListDialogView::DeleteSelectedAppendix() {
  CBokfData* document = GetLoadedClosing();
  IAppendixTree* tree = GetBilageViewTree(false);
  if (!document || !tree || document->IsReadOnly()) return;
  const int row = tree->GetSelectedRow();
  const int node = row < 0 ? -1 : tree->GetRowNode(row);
  // BeginEdit comes last, so editing is not begun when no appendix is selected.
  if (node < 0 || !document->BeginEdit(kLockPartClosing)) return;
  DeleteAppendix(node, true);
}

void CBilageListDialogView::ShowRecentForms() {
  CBokfData* document = GetLoadedClosing();
  if (!document) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m_hWnd, &cursor);
  CRButtonMenu* menu = CRButtonMenu::Begin(this, cursor.x, cursor.y);
  int examined = 0;
  for (int position = 0; position < kRecentFormCount; ++position) {
    int type = -1, index = -1;
    document->GetRecentForm(position, type, index);
    // The first unused slot ends the list; later positions are not looked at.
    if (type == -1 || index == -1) break;
    // Counted before the form is looked up, so a slot whose form cannot be found counts too and
    // examined can exceed the number of menu items.
    ++examined;
    CBlkData* block = document->GetForm(type, index);
    if (!block) continue;
    CString name, label, item;
    block->GetTitle(name);
    block->GetListLabel(label);
    item.Format("%s\t%s", name.c_str(), label.c_str());
    // The id comes from the position, not from the number of items: if position 1 is skipped, the
    // item for position 2 still gets 33128 and opens the right form.
    menu->AddItem(item.c_str(), ID_RECENT_FORM_FIRST + UINT(position), true, this);
  }
  if (examined == 1)
    OpenRecentForm(0);
  else
    menu->Track();
}

void CBilageListDialogView::OpenRecentForm(int position) {
  CBokfData* document = GetBokfData();
  if (!document) return;
  int type = -1, index = -1;
  document->GetRecentForm(position, type, index);
  if (type == -1 || index == -1) return;
  if (type != kFormTypeOleAppendix) {
    document->OpenForm(type, index);
    return;
  }
  // An OLE appendix does not go through OpenForm, so it is put in the recent list here. The slot's
  // type and index were read before, so a change in the list's order does not affect which form is
  // opened.
  document->PushRecentForm(type, index);
  CBlkData* block = document->GetForm(type, index);
  if (block && GetPageServices().openOleAppendix) GetPageServices().openOleAppendix(*block);
}
