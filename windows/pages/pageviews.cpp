/*
 * Gives the page views their common behaviour through one template, steered by constant setup
 * records that name a view's pages, row of controls and forwarded commands. CreatePage looks up
 * the path's last id, makes and opens the page, and LayoutPage then lets the view choose its
 * controls before they are placed. Clicks in the view arrive in OnCommand and the main window's
 * commands in OnCmdMsg; what the view does not handle itself ends in ForwardToPage. The derived
 * views add the account choice and the navigation bar's state, and AddPageViewTemplates registers
 * a class for each view index.
 */
#include "windows/pages/pageviews.h"

#include <array>
#include <cctype>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/repvisitor.h"
#include "framework/controls/pbutton.h"
#include "framework/shell/basedialog2.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/shell/navigatebar.h"
#include "platform/appfw/document.h"
#include "platform/appfw/winapp.h"
#include "platform/base/hook.h"
#include "platform/gdi/dc.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/combodialog.h"
#include "windows/pages/accountchoice.h"
#include "windows/pages/arsredostartsidadlg.h"
#include "windows/pages/avslutastartsidadlg.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/fjolmarstartsidadlg.h"
#include "windows/pages/grundstartsidadlg.h"
#include "windows/pages/startpage.h"
#include "windows/pages/startsidadlg.h"

namespace {

using Maker = CHook<PageMaker, struct MakerTag>;

// Gives a plain function per page class, so that a constant table can hold its address.
template <class Page>
std::unique_ptr<CBaseDialog2> MakeOwn() {
  return std::make_unique<Page>();
}

// The end mark is tested before the comparison, so the id -1 of an empty path finds no entry.
const PageViewEntry* FindEntry(const PageViewEntry* pages, int pageId) {
  for (const PageViewEntry* entry = pages; entry && entry->pageId != -1; ++entry)
    if (entry->pageId == pageId) return entry;
  return nullptr;
}

// 'b' or 's' for a picture button's caption ("b_..." framed, "s_..." a picture alone), 0 for any other window.
char PictureButtonKind(HWND button) {
  // Room for two characters and the terminator: GetWindowText cuts the rest, so
  // "b_lC_BTNCHANGE:..." is read as "b_" and gives 'b'.
  char start[3] = {};
  ::GetWindowText(button, start, sizeof start);
  const char kind = char(std::tolower(static_cast<unsigned char>(start[0])));
  return (kind == 'b' || kind == 's') && start[1] == '_' ? kind : 0;
}

constexpr DWORD kFlatButtonStyle = 0x8000;

// Commands of the rows and the menus.
constexpr UINT PageviewsID_NEW = 40800, ID_CHANGE = 40801, ID_DELETE = 40803, ID_FIRST = 40806, ID_PREVIOUS = 40807,
               ID_NEXT = 40808, ID_LAST = 40809, ID_DONE = 33033;
constexpr UINT ID_AR_EDITOR = 33115, ID_AR_ACTIONS = 33158, ID_AR_BOLD = 45010, ID_AR_ITALIC = 45011,
               ID_AR_UNDERLINE = 45016, ID_AR_EDIT = 45018, ID_AR_PLACEHOLDER = 33124;

}  // namespace

// The last id before the first -1 is the page: 11001, 11002, -1 gives 11002. A path that begins
// with -1 gives -1.
int PageIdOfPath(const CTreeNodePath& path) {
  int id = -1;
  for (int32_t each : path.ids) {
    if (each == -1) break;
    id = each;
  }
  return id;
}

PageMaker SetPageMaker(PageMaker maker) { return Maker::Set(std::move(maker)); }

namespace {
// A count rather than a flag, so that holders may nest: the tree's mark may move again once the
// last CKeepTreeMark is gone.
int g_treeMarksKept = 0;
}  // namespace

CKeepTreeMark::CKeepTreeMark() { ++g_treeMarksKept; }
CKeepTreeMark::~CKeepTreeMark() { --g_treeMarksKept; }
bool CKeepTreeMark::Held() { return g_treeMarksKept > 0; }

template <class Base>
int CPageViewOf<Base>::OnCreate(CREATESTRUCT* cs) {
  // The base makes the view ready first, and its -1 is passed on so that the window's creation
  // fails.
  if (Base::OnCreate(cs) == -1) return -1;
  // The combo is offered to each row, but only a table with the record kPageComboId uses it.
  if (setup_.controls) row_.Create(this, setup_.controls, &combo_);
  if (setup_.stepButtons) stepButtons_.Create(this);
  LayoutPage();
  return 0;
}

// FALSE means that the present page would not be left or that the new one did not open. A path
// whose id is not in the table answers TRUE, but the old page has been deactivated by then.
template <class Base>
BOOL CPageViewOf<Base>::CreatePage(const CTreeNodePath& path) {
  // The information page (view 1) is built anew on every request, so that its web page is fetched again.
  const bool rebuildsShownPage = setup_.index == 1;
  // A request for the path already shown keeps the page as it stands, with no Deactivate and no
  // new page object.
  if (!rebuildsShownPage && this->HasPage() && !CPTreeRepr::PathsDiffer(this->GetPath(), path)) return TRUE;
  if (!this->Deactivate()) return FALSE;
  // Cleared before the lookup, so that a path without an entry does not leave the former page's
  // neighbours in the tooltips.
  if (setup_.stepButtons) stepButtons_.SetNeighbours("", "");
  const int pageId = PageIdOfPath(path);
  const PageViewEntry* entry = FindEntry(setup_.pages, pageId);
  if (!entry) return TRUE;
  std::unique_ptr<CBaseDialog2> page;
  // The table's own maker goes first; otherwise the installed PageMaker is asked with the view's
  // index and the page id. With neither, page stays null and the view is shown empty.
  if (entry->makeOwn)
    page = entry->makeOwn();
  else if (Maker::Get())
    page = Maker::Get()(setup_.index, pageId);
  if (setup_.stepButtons) stepButtons_.SetNeighbours(entry->previous, entry->next);
  CString title = setup_.groupTitle;
  if (page) {
    this->SetPage(std::move(page));
    if (!this->OpenPage(path)) return FALSE;
    // Placed after OpenPage because the buttons are ordered behind the page's window.
    if (setup_.stepButtons) stepButtons_.SetTabOrder(this->GetPage());
    // In the view "Fjolmar" a page with the caption "Bilagor" gives the title "Fjolmar - Bilagor";
    // without a caption the group title stands alone.
    if (!setup_.titleOnly && !this->GetPage()->GetCaption().IsEmpty())
      title.Format("%s - %s", setup_.groupTitle, this->GetPage()->GetCaption().c_str());
  } else {
    this->m_path = path;  // an empty page until its room gives one: the view keeps the path it was asked for
    this->InvalidateRect(nullptr, TRUE);
  }
  if (CDocument* doc = this->GetDocument()) doc->SetTitle(title);
  // Must be set before LayoutPage, which hands pageId_ to ArrangeControls to choose the controls.
  pageId_ = pageId;
  LayoutPage();
  return TRUE;
}

template <class Base>
void CPageViewOf<Base>::LayoutPage() {
  if (!this->m_hWnd) return;
  RECT client{};
  this->GetClientRect(&client);
  // A view without height has no room to lay anything out in.
  if (client.bottom - client.top == 0) return;
  // Visibility is decided first, since the row's Layout skips hidden controls. Without a page the
  // id is -1, which lets a view hide the controls that belong to its pages.
  ArrangeControls(this->HasPage() ? pageId_ : -1, this->HasPage());
  row_.Layout();
  if (setup_.stepButtons && this->HasPage()) stepButtons_.Layout(this->GetPageArea());
}

template <class Base>
void CPageViewOf<Base>::OnActiveViewChanged(BOOL active, CDialogView* newView, CDialogView* oldView) {
  // The page gets its refresh before the base handles the change of view.
  if (setup_.refreshOnActivation && active && this->HasPage() && this->GetPage()->m_hWnd)
    this->GetPage()->SendMessage(WM_COMMAND, ID_REFRESH_START_PAGE, 0);
  Base::OnActiveViewChanged(active, newView, oldView);
  // A view of the open closing that comes to the front without the tree's click (the one above it closed) has the
  // tree mark its page: only the highlight moves. Without a closing the start view keeps the mark (OnActivateView).
  CBokfData* document = GetBokfData();
  if (active && this->HasPage() && document && document->IsClosingLoaded() && !CKeepTreeMark::Held())
    if (CNavigateDlg* navigator = GetNavigatePage(kNavigateTreeKey))
      navigator->GetTree().SelectNodeByPath(this->GetPath());
}

// Answers the brush a picture button should be painted on, or -1 when the view has no say. The
// button's rectangle is mapped from screen to view coordinates first, because the page area it is
// compared with is in view coordinates.
template <class Base>
int CPageViewOf<Base>::GetButtonBrushKind(HWND button) {
  const char kind = PictureButtonKind(button);
  if (!kind || !this->HasPage()) return -1;
  RECT rect{};
  ::GetWindowRect(button, &rect);
  ::MapWindowPoints(nullptr, this->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  const bool flat = (DWORD(::GetWindowLong(button, GWL_STYLE)) & kFlatButtonStyle) != 0;
  // A flat button that ends at or above the page area stands on the title strip: with the page's
  // top at 40, one ending at 27 gets the title brush. Lower down, an "s_" picture takes the page's
  // brush and a "b_" button none.
  if (flat && rect.bottom <= this->GetPageArea().top) return kBrushTitle;
  return kind == 's' ? kBrushPage : -1;
}

template <class Base>
void CPageViewOf<Base>::ForwardToPage(UINT id) {
  if (!this->HasPage() || !this->GetPage()->m_hWnd) return;
  // A page passes what it does not handle to its owners, which route it back here: it goes no further.
  const bool outer = !forwarding_;
  // Only the outermost call clears the flag, so a nested one cannot lift the guard while the page
  // is still handling its command.
  forwarding_ = true;
  this->GetPage()->SendMessage(WM_COMMAND, id, 0);
  if (outer) forwarding_ = false;
}

template <class Base>
BOOL CPageViewOf<Base>::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Other notifications, such as a control's change of focus, go straight to the base.
  if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
    // The view's own commands come before the forwarded list, so a view can claim a command and
    // keep it from the page.
    if (OnViewCommand(id)) return TRUE;
    // A click is passed on without asking PageTakesCommands; that test belongs to commands routed
    // from the main window.
    for (const UINT* each = setup_.forwarded; each && *each; ++each)
      if (*each == id) {
        ForwardToPage(id);
        return TRUE;
      }
  }
  return Base::OnCommand(wParam, lParam);
}

namespace {

// The lists end with 0, so the id 0 is never found; a null list contains nothing.
bool PageviewsListed(const UINT* ids, UINT id) {
  for (const UINT* each = ids; each && *each; ++each)
    if (*each == id) return true;
  return false;
}

}  // namespace

// Start pages that the view makes itself never take the forwarded commands. A commandPage of 0
// admits the other pages, while a page id admits that page alone: with 11004 the commands work on
// 11004 but not on 11002.
template <class Base>
bool CPageViewOf<Base>::PageTakesCommands() {
  bool ownStartPage = false;
  for (const PageViewEntry* entry = setup_.pages; entry && entry->pageId != -1; ++entry)
    if (entry->pageId == pageId_) ownStartPage = entry->makeOwn != nullptr;
  return this->HasPage() && this->GetPage()->m_hWnd && !ownStartPage &&
         (setup_.commandPage == 0 || setup_.commandPage == pageId_);
}

template <class Base>
bool CPageViewOf<Base>::ForwardRoutedCommand(UINT id) {
  // While a forwarded command is under way the page may route it back here; answering false then
  // ends the round instead of sending it to the page again.
  if (forwarding_ || !PageviewsListed(setup_.forwarded, id)) return false;
  if (!PageTakesCommands() && !PageviewsListed(setup_.alwaysEnabled, id)) return false;
  ForwardToPage(id);
  return true;
}

template <class Base>
BOOL CPageViewOf<Base>::OnCmdMsg(UINT id, int code, void* extra) {
  // A menu item, tool-bar button or key of the main window reaches the page as its click does: a command the
  // update enables for the page is one the page carries out.
  if (code == CN_COMMAND && !extra) return Base::OnCmdMsg(id, code, extra) || ForwardRoutedCommand(id);
  // Updates of commands outside the forwarded list are left to the base, so an id in alwaysEnabled
  // has an effect only when it is also in forwarded.
  if (code != CN_UPDATE_COMMAND_UI || !extra || !PageviewsListed(setup_.forwarded, id))
    return Base::OnCmdMsg(id, code, extra);
  auto* ui = static_cast<CCmdUI*>(extra);
  // Clears an earlier check mark, which would otherwise stay when the page's handler sets none.
  ui->SetCheck(0);
  if (PageviewsListed(setup_.alwaysEnabled, id)) {
    ui->Enable(TRUE);
    return TRUE;
  }
  const bool pageTakesIt = PageTakesCommands();
  // Enabled before the page is asked, so that the page's own update handler has the last word and
  // can still grey the command.
  ui->Enable(pageTakesIt);
  // The page's own handlers only: a page passes what it leaves to the main window, which asked the view.
  if (pageTakesIt) this->GetPage()->CBaseDialog::OnCmdMsg(id, code, extra);
  return TRUE;
}

// Both brush messages carry the button's handle in lParam, while wParam is a device context for
// WM_CTLCOLORBTN alone. The brush handle itself is the answer.
template <class Base>
LRESULT CPageViewOf<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_BUTTON_BRUSH || message == WM_CTLCOLORBTN) {
    const HWND button = reinterpret_cast<HWND>(lParam);
    if (const int kind = button ? GetButtonBrushKind(button) : -1; kind >= 0) {
      if (message == WM_CTLCOLORBTN) ::SetBkColor(reinterpret_cast<HDC>(wParam), this->GetColor(kind));
      return LRESULT(reinterpret_cast<intptr_t>(this->GetBrush(kind)));
    }
    // The framework's own message ends here with 0 for no brush; WM_CTLCOLORBTN goes on to the
    // base for its usual colours.
    if (message == PWM_BUTTON_BRUSH) return 0;
  }
  const LRESULT result = Base::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && !this->HasPage()) LayoutPage();  // with a page the base lays out after placing it
  return result;
}

// The template's bodies stand in this source file, so each base class in use has to be
// instantiated here. A view over a further base would otherwise fail to link.
template class CPageViewOf<CDialogView>;
template class CPageViewOf<CDialogView2>;
template class CPageViewOf<CDataDialogView>;

namespace {

const PageViewEntry kNoPages[] = {{-1, "", "", nullptr}};
const PageViewEntry kStartPages[] = {{kPageStartsida, "", "", MakeOwn<CStartSidaDlg>}, {-1, "", "", nullptr}};
const PageViewEntry kTidvyPages[] = {{kPageMinSida, "", "", nullptr}, {-1, "", "", nullptr}};
// The two names feed the step buttons' tooltips and are plain text, not looked up: adding, moving
// or renaming a page means changing its neighbours' records too. An entry without a maker of its
// own is left to the installed PageMaker.
const PageViewEntry kGrundPages[] = {
    {11001, "", "Grunduppgifter", MakeOwn<CGrundStartSidaDlg>},
    {11002, "Förstasida", "Grunduppgifter årsredovisning", nullptr},
    {11003, "Grunduppgifter", "Kontoplan och saldo", nullptr},
    {11004, "Grunduppgifter årsredovisning", "Balansräkningsmall", nullptr},
    {11007, "Balansräkningsmall", "Fjolmar", nullptr},
    {-1, "", "", nullptr},
};
const PageViewEntry kFjolmarPages[] = {
    {12001, "", "Bilagor", MakeOwn<CFjolmarStartSidaDlg>},
    {12004, "Bilagor", "Fjolmarstransaktioner", nullptr},
    {12006, "Fjolmarstransaktioner", "Årsredovisning", nullptr},
    {-1, "", "", nullptr},
};
const PageViewEntry kARPages[] = {
    {13001, "", "Årsredovisning", MakeOwn<CArsredoStartSidaDlg>},
    {13002, "Förstasida Årsredovisning", "Åtgärder årsredovisning, Reko", nullptr},
    {13003, "Årsredovisning", "", nullptr},
    {-1, "", "", nullptr},
};
const PageViewEntry kAvslutaPages[] = {
    {14001, "", "Fjolmarskontroll", MakeOwn<CAvslutaStartSidaDlg>},
    {14002, "Förstasida Färdigställ", "Lås & Exportera", nullptr},
    {14003, "Fjolmarskontroll", "", nullptr},
    {-1, "", "", nullptr},
};
// Neighbours may belong to another view: "Kontoplan och saldo" is not in this table, but is named
// as a neighbour in kGrundPages.
const PageViewEntry kMallPages[] = {
    {kPageBalanceTemplate, "Kontoplan och saldo", "Resultaträkningsmall", nullptr},
    {kPageIncomeTemplate, "Balansräkningsmall", "Fjolmar", nullptr},
    {-1, "", "", nullptr},
};
const PageViewEntry kTransPages[] = {{12003, "Kontosammanställning", "Generella åtgärder, Reko", nullptr},
                                     {-1, "", "", nullptr}};

// At 96 dpi the controls stand at 20, then 20 + 40 + 10 = 70, then 70 + 65 + 45 = 180 for the
// combo, whose "#" button is replaced when the row is created.
const PageControlDef kGrundControls[] = {
    {PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNytt konto", 40, 24, 10},
    {ID_CHANGE, "b_lC_BTNCHANGE:&Ändra\nÄndra konto", 65, 24, 45},
    {kPageComboId, "#", 200, 20, 10},
    {-1, "", 0, 0, 0},
};
// After the combo at 180 the last button stands at 180 + 200 + 10 = 390; the combo's two extra
// pixels fall within the gap.
const PageControlDef kFjolmarControls[] = {
    {PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNytt konto", 40, 24, 10},
    {ID_CHANGE, "b_lC_BTNCHANGE:&Ändra\nÄndra konto", 65, 24, 45},
    {kPageComboId, "#", 200, 20, 10},
    {ID_DONE, "b_lC_KLARUTANTEXT:Klar\nKlarmarkera Konto (Ctrl+Skift+K)", 50, 24, 10},
    {-1, "", 0, 0, 0},
};
// The first record has neither size nor gap, so it would not shift the others even if shown.
// ID_AR_EDITOR and ID_AR_BOLD are laid out side by side only if both are visible, as gaps of
// hidden controls are not counted.
const PageControlDef kARControls[] = {
    {ID_AR_PLACEHOLDER, "", 0, 0, 0},
    {PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNytt dokument", 40, 24, 10},
    {ID_CHANGE, "b_lC_BTNCHANGE:&Ändra\nÄndra dokument", 60, 24, 10},
    {ID_AR_ACTIONS, "b_LC_ATGARDER:Åtgärder\nÅtgärder årsredovisning, Reko", 80, 24, 10},
    {ID_DONE, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera dokument (Ctrl+Skift+K)", 25, 24, 15},
    {ID_AR_EDITOR, "Årsredovisning\nÅrsredovisning (Ctrl+Skift+Å)", 90, 24, 20},
    {ID_AR_BOLD, "b_CC_BOLD_TEXT_BTN|BOLD_TEXT_BTN_DIS:\nFet", 24, 24, 5},
    {ID_AR_ITALIC, "b_CC_ITALIC_TEXT_BTN|ITALIC_TEXT_BTN_DIS:\nKursiv", 24, 24, 5},
    {ID_AR_UNDERLINE, "b_CC_UNDERLINE_TEXT_BTN|UNDERLINE_TEXT_BTN_DIS:\nUnderstruken", 24, 24, 15},
    {ID_AR_EDIT, "R&edigera\nRedigera", 60, 24, 20},
    {-1, "", 0, 0, 0},
};
const PageControlDef kMallControls[] = {
    {PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNy", 40, 24, 10},
    {ID_CHANGE, "b_lC_BTNCHANGE:&Ändra\nÄndra", 65, 24, 15},
    {32815, "Avr.diff\nAvrundningsdifferens", 50, 24, 20},
    {-1, "", 0, 0, 0},
};

constexpr UINT kGrundForwarded[] = {PageviewsID_NEW, ID_CHANGE, ID_DELETE, ID_FIRST, ID_PREVIOUS, ID_NEXT, ID_LAST, 0};
constexpr UINT kFjolmarForwarded[] = {PageviewsID_NEW, ID_CHANGE, ID_DELETE, ID_FIRST, ID_PREVIOUS, ID_NEXT, ID_LAST,
                                      ID_DONE, 0};
// ID_AR_EDITOR and ID_AR_ACTIONS are absent because the view handles them in OnViewCommand. The
// bold, italic, underline and edit commands appear by number: 45010, 45011, 45016 and 45018.
constexpr UINT kARForwarded[] = {PageviewsID_NEW,   ID_CHANGE, ID_DELETE, ID_DONE,  ID_FIRST, ID_PREVIOUS, ID_NEXT, ID_LAST,
                                 45010,    45011,     45016,     45018,    33063,    45003,       45005,   45006,
                                 45012,    45013,     45015,     45017,    45008,    45009,       45014,   0};
constexpr UINT kAvslutaForwarded[] = {ID_DONE, 0};
constexpr UINT kMallForwarded[] = {ID_DELETE, PageviewsID_NEW, ID_CHANGE, 32814, 32828, 32815, 0};

const PageViewSetup kStartSetup{kViewStart, "Startsida", kStartPages, nullptr, false, true, true};
const PageViewSetup kTidvySetup{kViewTidvy, "Min sida", kTidvyPages, nullptr, false, false, true};
// These two stay enabled when the page takes no commands. Both must also remain in kARForwarded,
// which is checked first.
constexpr UINT kARAlwaysEnabled[] = {45018, 33063, 0};

const PageViewSetup kGrundSetup{kViewGrund, "Start", kGrundPages, kGrundControls, true, true, false, kGrundForwarded,
                                11004};
const PageViewSetup kFjolmarSetup{kViewFjolmar, "Fjolmar", kFjolmarPages, kFjolmarControls, true, true, false,
                                  kFjolmarForwarded};
const PageViewSetup kARSetup{kViewAR,     "Årsredovisning", kARPages, kARControls, true, false, false,
                             kARForwarded, 0,     kARAlwaysEnabled};
const PageViewSetup kAvslutaSetup{kViewAvsluta, "Avsluta", kAvslutaPages, nullptr, true, true, false,
                                  kAvslutaForwarded, 14002};
const PageViewSetup kMallSetup{kViewMall, "Start", kMallPages, kMallControls, true, false, false, kMallForwarded};
const PageViewSetup kTransSetup{kViewTrans, "Fjolmar", kTransPages, nullptr, true};

}  // namespace

// Dynamic creation calls a constructor without arguments, so each view class binds its setup
// record in its own default constructor.
IMPLEMENT_DYNCREATE(CStartDialogView, CDialogView)
CStartDialogView::CStartDialogView() : CPageViewOf<CDialogView>(kStartSetup) {}

BOOL CStartDialogView::CreatePage(const CTreeNodePath& path) {
  const int pageId = PageIdOfPath(path);
  if (HasPage() && !CPTreeRepr::PathsDiffer(GetPath(), path)) return TRUE;
  if (pageId == kLinkNews || pageId == kLinkSupport) {
    // The link rows are the main window's commands, sent as this view's click rather than a menu's: a command the
    // frame greys out for want of a web browser still runs when clicked, and says why nothing opens. The start
    // page stays.
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, WPARAM(pageId), reinterpret_cast<LPARAM>(m_hWnd));
    return FALSE;
  }
  return CPageViewOf<CDialogView>::CreatePage(path);
}

// Without a loaded closing the tree's mark returns to the start page whenever this view is
// activated; with one, OnActiveViewChanged marks the shown page instead.
void CStartDialogView::OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) {
  CPageViewOf<CDialogView>::OnActivateView(activate, activeView, deactiveView);
  CBokfData* document = GetBokfData();
  if (!activate || (document && document->IsClosingLoaded())) return;
  CNavigateDlg* navigator = GetNavigatePage(kNavigateTreeKey);
  if (!navigator) return;
  CTreeNodePath start;
  start.ids[0] = kPageStartsida;
  // Ends the path after its single id.
  start.ids[1] = -1;
  navigator->GetTree().SelectNodeByPath(start);  // only the highlight moves
}

IMPLEMENT_DYNCREATE(CTidvyDialogView, CDialogView)
CTidvyDialogView::CTidvyDialogView() : CPageViewOf<CDialogView>(kTidvySetup) {}

// The one test behind the account choice: the right page is shown, has a window and offers the
// account interface. Otherwise null, and the choice has an empty list and header.
IAccountChoicePage* CAccountChoiceView::ShownAccountPage() const {
  if (pageId_ != accountPageId_ || !HasPage() || !GetPage()->m_hWnd) return nullptr;
  return dynamic_cast<IAccountChoicePage*>(GetPage());
}

void CAccountChoiceView::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (!list) return;
  // Emptied before the page is asked, so that no accounts of an earlier page remain when another
  // page is shown.
  list->ResetContent();
  if (ShownAccountPage()) GetPage()->FillComboDialogList(id, list, typedText, notTyped);
}

void CAccountChoiceView::GetComboDialogHeader(CString& header, int) {
  header = ShownAccountPage() ? kAccountChoiceHeader : "";
}

void CAccountChoiceView::OnAccountChosen() {
  // Further commits are dropped until the posted message has been handled, so one choice is not
  // carried out twice.
  if (choicePending_) return;
  CString text;
  combo_.GetText(text);
  const int32_t number = LeadingInteger(text);
  // Zero stands for no account number, and the page then stays where it is.
  if (number != 0)
    if (IAccountChoicePage* page = ShownAccountPage()) page->GoToAccount(number);
  // The commit comes while the combo hands on the focus: moving it and emptying the combo wait until that is over.
  choicePending_ = true;
  // The focus moves on only for a positive number and a confirmed entry; in other cases the posted
  // message just empties the combo.
  PostMessage(PWM_ACCOUNT_CHOSEN, number > 0 && EntryConfirmed() ? 1 : 0, 0);
}

void CAccountChoiceView::FinishChoice(bool moveOn) {
  combo_.SetKeyText("");
  combo_.SetText("");
  combo_.CloseDropDown();
  // Cleared after the combo is emptied, so that a commit sent during the emptying is ignored by
  // OnAccountChosen.
  choicePending_ = false;
  if (moveOn && ShownAccountPage()) GetPage()->SetFocus();
}

// Handles the combo's messages before the template sees them. PWM_ACCOUNT_CHOSEN is the view's own
// posted message, which runs FinishChoice once the combo's commit has returned.
LRESULT CAccountChoiceView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int control = LOWORD(DWORD(wParam));
  if (message == PWM_QUERY_CHANGE && control == kPageComboId) return 1;  // the choice may always change
  if (message == PWM_COMMITTED && control == kPageComboId) return OnAccountChosen(), 1;
  if (message == PWM_ACCOUNT_CHOSEN) return FinishChoice(wParam == 1), 1;
  // Enter or Tab in the choice moves on to the page, which commits what was typed.
  if (message == WM_NEXTDLGCTL && ShownAccountPage()) return GetPage()->SetFocus(), 1;
  return CPageViewOf<CDialogView>::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CGrundDialogView, CDialogView)
CGrundDialogView::CGrundDialogView() : CAccountChoiceView(kGrundSetup, kPageChartOfAccounts) {}

int CGrundDialogView::GetButtonBrushKind(HWND button) {
  const int kind = CAccountChoiceView::GetButtonBrushKind(button);
  // The base also answers -1 for windows that are no picture buttons, so the kind is tested again
  // before the title brush is given.
  return kind == -1 && HasPage() && PictureButtonKind(button) ? kBrushTitle : kind;
}

void CGrundDialogView::ArrangeControls(int pageId, bool pageShown) {
  const bool accounts = pageShown && pageId == kPageChartOfAccounts;
  // The commands are unsigned and the combo's id is an int; the casts give the braced list one
  // type.
  for (int id : {int(PageviewsID_NEW), int(ID_CHANGE), kPageComboId}) row_.Show(id, accounts);
}

IMPLEMENT_DYNCREATE(CFjolmarDialogView, CDialogView)
CFjolmarDialogView::CFjolmarDialogView() : CAccountChoiceView(kFjolmarSetup, kPageAccountSummary) {}

// The same new button serves the account summary and page 12004 under different captions. The
// caption is therefore set at each arrangement, or "Ny åtgärd" would still stand there after a
// step back to the summary.
void CFjolmarDialogView::ArrangeControls(int pageId, bool pageShown) {
  const bool summary = pageShown && pageId == kPageAccountSummary, actions = pageShown && pageId == 12004;
  row_.ShowAll(summary, true);
  if (summary) row_.SetCaption(PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNytt konto");
  if (!actions) return;
  // ShowAll has hidden and disabled the whole row when the summary is not shown, so this button
  // must be enabled again as well as shown.
  row_.Show(PageviewsID_NEW, true, true);
  row_.SetCaption(PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNy åtgärd");
}

IMPLEMENT_DYNCREATE(CARDialogView, CDialogView)
CARDialogView::CARDialogView() : CPageViewOf<CDialogView>(kARSetup) {}

void CARDialogView::ArrangeControls(int pageId, bool pageShown) {
  const bool editor = pageShown && pageId == 13002, actions = pageShown && pageId == 13003;
  // Starts from an empty row, so each page only has to name what it shows. The hidden buttons are
  // not disabled here.
  row_.ShowAll(false);
  for (int id : {PageviewsID_NEW, ID_CHANGE, ID_DONE, ID_AR_ACTIONS, ID_AR_EDIT, ID_AR_BOLD, ID_AR_ITALIC, ID_AR_UNDERLINE})
    row_.Show(int(id), editor);
  if (editor) row_.SetCaption(PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNytt dokument");
  if (actions) {
    row_.Show(PageviewsID_NEW, true);
    row_.Show(ID_AR_EDITOR, true);
    row_.SetCaption(PageviewsID_NEW, "b_lC_BTNNEWFJOLMAR:&Ny\nNy åtgärd");
  }
  // The style buttons are disabled for an electronic K2 filing. Show leaves the enabled state
  // alone in this view, so this step decides it at each arrangement, whether the buttons are
  // visible or not.
  const bool styles = !IsElectronicK2Filing();
  for (UINT id : {ID_AR_BOLD, ID_AR_ITALIC, ID_AR_UNDERLINE})
    if (CPButton* button = row_.GetButton(int(id))) button->EnableWindow(styles);
}

// Sets flags only; CreatePage and UpdateARNavigateBarState follow it with RefreshNavigateBar. With
// a report open on the editor page, a pinned bar is hidden while the view is active and released
// when it is not, provided the program's option asks for it. Without that page or report the bar
// is pinned.
void CARDialogView::UpdateNavigateBar(bool active) {
  constexpr int kPageReportEditor = 13002;
  IReportCtrl* report = GetReportCtrl();
  const bool editor = HasPage() && pageId_ == kPageReportEditor && report && report->GetDoc();
  if (editor) {
    const auto* app = dynamic_cast<CBokBaseApp*>(AfxGetApp());
    if (app && app->hideNavigateBarInReport && HasNavigateBarFlags(kNavPinned)) {
      if (active)
        SetNavigateBarFlags(kNavHiddenByProgram);
      else
        ClearNavigateBarFlags(kNavHiddenByProgram);
    }
  } else {
    SetNavigateBarFlags(kNavPinned);
  }
  ClearNavigateBarFlags(kNavShowPending);
}

BOOL CARDialogView::CreatePage(const CTreeNodePath& path) {
  if (!CPageViewOf<CDialogView>::CreatePage(path)) return FALSE;
  // Comes after the base has made the page, since the flags depend on the new pageId_.
  UpdateNavigateBar(true);
  RefreshNavigateBar(false);
  return TRUE;
}

void CARDialogView::OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) {
  UpdateNavigateBar(activate != FALSE);
  CPageViewOf<CDialogView>::OnActivateView(activate, activeView, deactiveView);
}

void CARDialogView::OnActiveViewChanged(BOOL active, CDialogView* newView, CDialogView* oldView) {
  CPageViewOf<CDialogView>::OnActiveViewChanged(active, newView, oldView);
  // Only this view's own departure counts. The flag is lifted then, or the bar would stay hidden
  // beside the view that takes over.
  if (active || oldView != this || !HasNavigateBarFlags(kNavHiddenByProgram)) return;
  ClearNavigateBarFlags(kNavHiddenByProgram);
  RefreshNavigateBar(false);
}

// Does nothing while the table has no view at that index, or when it has one of a class not
// derived from CARDialogView.
void UpdateARNavigateBarState(bool active) {
  auto* view = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kViewAR));
  if (!view) return;
  view->UpdateNavigateBar(active);
  RefreshNavigateBar(false);
}

bool CARDialogView::OnViewCommand(UINT id) {
  // The comma answers true whatever NavigateToPage returns, so the command counts as handled and
  // is not forwarded.
  if (id == ID_AR_EDITOR) return NavigateToPage(13002, true), true;
  if (id == ID_AR_ACTIONS) return NavigateToPage(13003, true), true;
  return false;
}

IMPLEMENT_DYNCREATE(CAvslutaDialogView, CDialogView)
CAvslutaDialogView::CAvslutaDialogView() : CPageViewOf<CDialogView>(kAvslutaSetup) {}

IMPLEMENT_DYNCREATE(CMallDialogView, CDialogView2)
CMallDialogView::CMallDialogView() : CPageViewOf<CDialogView2>(kMallSetup) {}

IMPLEMENT_DYNCREATE(CTransPlaceholderView, CDataDialogView)
CTransPlaceholderView::CTransPlaceholderView() : CPageViewOf<CDataDialogView>(kTransSetup) {}

// The record is local to this source file; a view class defined elsewhere can reach it only
// through this function.
const PageViewSetup& GetTransViewSetup() { return kTransSetup; }

namespace {

// A static inside a function is built at first use, so classes may be set even while other files'
// globals are being initialised.
std::array<const CRuntimeClass*, 9>& OwnViewClasses() {
  static std::array<const CRuntimeClass*, 9> classes{};
  return classes;
}

}  // namespace

// Call it before AddPageViewTemplates, which reads the classes once as it makes the templates. The
// previous class is returned so that it can be put back; null means either none was set or the
// index is outside 0 to 8.
const CRuntimeClass* SetPageViewClass(int index, const CRuntimeClass* viewClass) {
  if (index < 0 || index >= int(OwnViewClasses().size())) return nullptr;
  const CRuntimeClass* previous = OwnViewClasses()[size_t(index)];
  OwnViewClasses()[size_t(index)] = viewClass;
  return previous;
}

void AddPageViewTemplates() {
  struct Entry {
    int index;
    const CRuntimeClass* viewClass;
  };
  // The index, not the position, ties a class to its slot; the position sets the order in which
  // the templates are registered, here 1 before 0.
  const Entry entries[] = {{1, RUNTIME_CLASS(CTidvyDialogView)},   {0, RUNTIME_CLASS(CStartDialogView)},
                           {2, RUNTIME_CLASS(CGrundDialogView)},   {3, RUNTIME_CLASS(CFjolmarDialogView)},
                           {4, RUNTIME_CLASS(CARDialogView)},      {5, RUNTIME_CLASS(CAvslutaDialogView)},
                           {6, RUNTIME_CLASS(CMallDialogView)},    {7, RUNTIME_CLASS(CTransPlaceholderView)},
                           {8, RUNTIME_CLASS(CBilageListDialogView)}};
  CWinApp* app = AfxGetApp();
  for (const Entry& entry : entries) {
    // A class set through SetPageViewClass takes precedence over the one in the list.
    const CRuntimeClass* own = OwnViewClasses()[size_t(entry.index)];
    if (CMultiDocTemplate* made = GetPageViewTable().CreateTemplate(own ? own : entry.viewClass, entry.index);
        made && app)
      app->AddDocTemplate(made);
  }
}
