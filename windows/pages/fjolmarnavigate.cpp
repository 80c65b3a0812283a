#include "windows/pages/fjolmarnavigate.h"

#include <array>

#include "closing/document/file/bokfdata.h"
#include "framework/shell/dialogview.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/pages/navtreepictures.h"

namespace {

constexpr DialogItemTemplate kTreeItems[] = {
    {"QORVI_PTREEWND", "", IDC_NAVIGATE_TREE, 0, 0, 140, 300, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kTreeTemplate{
    .id = int(kNavigateTreeTemplate), .style = WS_CHILD | DS_CONTROL, .cx = 140, .cy = 300, .items = kTreeItems};
const CDialogTemplateRegistration registerTree("Fjolmar2012", kTreeTemplate);

enum class RowKind { kGroup, kTop, kPage, kLink };
enum class Presence { kAlways, kClosing, kIncomeTemplate, kIncomeBasic };

struct TreeRow {
  int id;
  const char* text;
  RowKind kind;
  int parent;  // 0: top level
  int viewIndex;
  int image;
  Presence presence;
};

// The entries in the order they are added.
constexpr TreeRow kTreeRows[] = {
    {kPageMinSida, "Min sida", RowKind::kTop, 0, kViewTidvy, 0, Presence::kAlways},
    {kPageStartsida, "Startsida", RowKind::kTop, 0, kViewStart, 1, Presence::kAlways},
    {kLinkNews, "Läs om årets nyheter", RowKind::kLink, kPageStartsida, kViewStart, 7, Presence::kAlways},
    {kLinkSupport, "Zelko Kaxo support", RowKind::kLink, kPageStartsida, kViewStart, 6, Presence::kAlways},
    {kGroupStart, "Start", RowKind::kGroup, 0, kViewGrund, 2, Presence::kClosing},
    {11001, "Förstasida", RowKind::kPage, kGroupStart, kViewGrund, -1, Presence::kClosing},
    {11002, "Grunduppgifter", RowKind::kPage, kGroupStart, kViewGrund, -1, Presence::kClosing},
    {11003, "Grunduppgifter årsredovisning", RowKind::kPage, kGroupStart, kViewGrund, -1, Presence::kClosing},
    {11004, "Kontoplan och saldon", RowKind::kPage, kGroupStart, kViewGrund, -1, Presence::kClosing},
    {kPageBalanceTemplate, "Balansräkningsmall", RowKind::kPage, kGroupStart, kViewMall, -1, Presence::kClosing},
    {kPageIncomeTemplate, "Resultaträkningsmall", RowKind::kPage, kGroupStart, kViewMall, -1, Presence::kIncomeTemplate},
    {kPageIncomeBasic, "Resultaträkningsmall", RowKind::kPage, kGroupStart, kViewGrund, -1, Presence::kIncomeBasic},
    {kGroupFjolmar, "Fjolmar", RowKind::kGroup, 0, kViewFjolmar, 3, Presence::kClosing},
    {12001, "Förstasida", RowKind::kPage, kGroupFjolmar, kViewFjolmar, -1, Presence::kClosing},
    {12002, "Bilagor", RowKind::kPage, kGroupFjolmar, kViewBilageList, -1, Presence::kClosing},
    {12004, "Generella åtgärder, Reko", RowKind::kPage, kGroupFjolmar, kViewFjolmar, -1, Presence::kClosing},
    {12003, "Fjolmarstransaktioner", RowKind::kPage, kGroupFjolmar, kViewTrans, -1, Presence::kClosing},
    {12006, "Kontosammanställning", RowKind::kPage, kGroupFjolmar, kViewFjolmar, -1, Presence::kClosing},
    {kGroupArsredovisning, "Årsredovisning", RowKind::kGroup, 0, kViewAR, 4, Presence::kClosing},
    {13001, "Förstasida", RowKind::kPage, kGroupArsredovisning, kViewAR, -1, Presence::kClosing},
    {13002, "Årsredovisning", RowKind::kPage, kGroupArsredovisning, kViewAR, -1, Presence::kClosing},
    {13003, "Åtgärder årsredovisning, Reko", RowKind::kPage, kGroupArsredovisning, kViewAR, -1, Presence::kClosing},
    {kGroupFardigstall, "Färdigställ", RowKind::kGroup, 0, kViewAvsluta, 5, Presence::kClosing},
    {14001, "Förstasida", RowKind::kPage, kGroupFardigstall, kViewAvsluta, -1, Presence::kClosing},
    {14002, "Fjolmarskontroll", RowKind::kPage, kGroupFardigstall, kViewAvsluta, -1, Presence::kClosing},
    {14003, "Lås & Exportera", RowKind::kPage, kGroupFardigstall, kViewAvsluta, -1, Presence::kClosing},
    {kPagePrintCentre, "Utskrifter", RowKind::kTop, 0, kViewAvsluta, 8, Presence::kClosing},
};

constexpr std::array<int, 4> kGroups = {kGroupStart, kGroupFjolmar, kGroupArsredovisning, kGroupFardigstall};

bool IsPresent(Presence presence, bool closingLoaded, int incomeKind) {
  switch (presence) {
    case Presence::kAlways: return true;
    case Presence::kClosing: return closingLoaded;
    case Presence::kIncomeTemplate: return closingLoaded && (incomeKind == 0 || incomeKind == 2);
    case Presence::kIncomeBasic: return closingLoaded && incomeKind == 1;
  }
  return false;
}

// Starts from the tree's defaults, which carry its image list.
CNodeProp RowProps(CNodeProp props, RowKind kind, int image) {
  props.faceName = "Arial";
  props.fontSize = 10;
  props.imageIndex = image;
  const bool heading = kind == RowKind::kGroup || kind == RowKind::kTop;
  props.bold = heading;
  props.showLines = props.showButton = !heading;
  props.expandOnClick = heading;
  props.lineBottom = heading;
  props.lineColour = heading ? COLORREF(0xC0C0C0) : kNoColour;
  props.expandable = heading;
  const CPColor& colors = GetColorScheme();
  props.background = colors.GetColor(heading ? kColorNavigationBack : kColorWindow);
  if (kind == RowKind::kTop) props.currentBackground = colors.GetColor(kColorWindow);
  if (kind == RowKind::kGroup) props.pointHeight = 35;
  if (kind == RowKind::kTop) props.pointHeight = 30;
  if (kind == RowKind::kPage) props.rowHeight = 20;
  if (kind == RowKind::kLink) props.rowHeight = 24;
  if (!heading) props.indentLevel = 1;
  return props;
}

// The remembered paths: groups 11000 to 14000 and the last page anywhere.
std::array<CTreeNodePath, 5>& Remembered() {
  static std::array<CTreeNodePath, 5> paths;
  return paths;
}

int GroupSlot(int group) {
  for (size_t i = 0; i < kGroups.size(); ++i)
    if (kGroups[i] == group) return int(i);
  return 4;
}

bool g_openingEntry = false;
bool g_expanding = false;

class CGuard {
 public:
  explicit CGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~CGuard() { flag_ = false; }
  CGuard(const CGuard&) = delete;
  CGuard& operator=(const CGuard&) = delete;

 private:
  bool& flag_;
};

CFjolmarNavigateDlg* Navigator() { return dynamic_cast<CFjolmarNavigateDlg*>(GetNavigatePage(kNavigateTreeKey)); }

}  // namespace

IMPLEMENT_DYNAMIC(CFjolmarNavigateDlg, CNavigateDlg)

CFjolmarNavigateDlg::CFjolmarNavigateDlg() : CNavigateDlg(kNavigateTreeTemplate) {}

BOOL CFjolmarNavigateDlg::OnInitDialog() {
  CNavigateDlg::OnInitDialog();
  EnsureNavTreePictures();
  tree_.LoadImageList(kNavTreeImageList, kNavTreeImageWidth, RGB(255, 0, 255));
  BuildTree();
  return TRUE;
}

void CFjolmarNavigateDlg::AddEntries(bool closingLoaded, int incomeKind) {
  for (const TreeRow& row : kTreeRows) {
    if (!IsPresent(row.presence, closingLoaded, incomeKind)) continue;
    CPTreeNode* parent = row.parent ? tree_.FindNodeById(nullptr, row.parent) : nullptr;
    tree_.AddNode(parent, row.text, row.id, RowProps(tree_.GetDefaultNodeProp(), row.kind, row.image), row.viewIndex);
  }
}

void CFjolmarNavigateDlg::BuildTree() {
  CTreeNodePath current;
  if (tree_.GetCurrentNode()) tree_.GetNodePath(tree_.GetCurrentNode(), current);
  tree_.DeleteChildren(tree_.GetRoot());
  tree_.SetBackColour(GetColorScheme().GetColor(kColorNavigationBack));
  const CBokfData* closing = GetBokfData();
  const bool loaded = closing && closing->IsClosingLoaded();
  AddEntries(loaded, loaded ? int(closing->incomeStatementKind) : -1);
  if (current.IsSet() && tree_.FindNodeByPath(current)) SelectPath(current, false);
  ExpandCurrentSubTree();
  if (tree_.GetWindow().m_hWnd) {
    tree_.UpdateLayout();
    tree_.GetWindow().InvalidateRect(nullptr, TRUE);
  }
}

void CFjolmarNavigateDlg::ExpandCurrentSubTree() {
  if (g_expanding) return;
  const CGuard guard(g_expanding);
  CPTreeNode* top = tree_.GetCurrentNode();
  while (top && top->GetParentNode() && top->GetParentNode() != tree_.GetRoot()) top = top->GetParentNode();
  for (CPTreeNode* node = tree_.GetRoot()->GetFirstChild(); node; node = node->GetNextSibling())
    node->SetExpanded(node == top ? 1 : 0);
  tree_.UpdateLayout();
}

bool CFjolmarNavigateDlg::OpenEntryPage(CPTreeNode* entry, int32_t& value) {
  if (g_openingEntry) return true;
  const CGuard guard(g_openingEntry);
  if (!entry || entry->props.data == -1) return false;
  CTreeNodePath path;
  tree_.GetNodePath(entry, path);
  ExpandCurrentSubTree();
  bool locked = false;
  const int top = path.ids[0];
  if (GroupSlot(top) < 4) {
    if (path.ids[1] == -1) {
      const CTreeNodePath& remembered = Remembered()[size_t(GroupSlot(top))];
      CTreeNodePath target = remembered.IsSet() && tree_.FindNodeByPath(remembered) ? remembered : CTreeNodePath();
      if (!target.IsSet()) tree_.GetPathOfId(top + 1, target);
      entry = tree_.FindNodeByPath(target);
      if (entry) {
        SelectAsProgram(entry);
        SetNavigationSuppressed(true);
        locked = true;
        path = target;
      }
    }
    Remembered()[size_t(GroupSlot(top))] = path;
  } else if (top == kPagePrintCentre) {
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, ID_PRINT_CENTRE);
    return false;
  }
  const auto unlock = [&] {
    if (locked) SetNavigationSuppressed(false);
  };
  if (!entry) return unlock(), false;
  const int viewIndex = int(entry->props.data);
  if (CDialogView* active = GetActiveDialogView(); active && active->GetPageNumber() != viewIndex && !active->CanDeactivate(FALSE))
    return unlock(), false;
  if (!GetPageViewTable().ShowView(viewIndex)) return unlock(), false;
  CDialogView* view = GetPageViewTable().GetView(viewIndex);
  if (!view || !entry->IsSelectable()) return unlock(), false;
  const bool wasSwitching = IsViewSwitchRunning();
  SetViewSwitchRunning(false);
  tree_.GetNodePath(entry, path);
  path.first = value;
  const BOOL built = view->CreatePage(path);
  SetViewSwitchRunning(wasSwitching);
  unlock();
  if (!built) return false;
  Remembered()[4] = path;
  return true;
}

bool NavigateToPageWithValue(int pageId, int32_t value, bool open) {
  CFjolmarNavigateDlg* navigator = Navigator();
  if (!navigator) return false;
  CTreeNodePath path;
  navigator->GetPathOfId(path, pageId);
  path.first = value;
  return navigator->SelectPath(path, open);
}

bool NavigateToPage(int pageId, bool open) {
  CFjolmarNavigateDlg* navigator = Navigator();
  if (!navigator) return false;
  CTreeNodePath path;
  navigator->GetPathOfId(path, pageId);
  return navigator->SelectPath(path, open);
}

void SetPageEntryText(int pageId, const char* text) {
  CFjolmarNavigateDlg* navigator = Navigator();
  if (!navigator) return;
  CTreeNodePath path;
  navigator->GetPathOfId(path, pageId);
  navigator->SetNodeText(path, text);
}

void RefreshNavigation() {
  if (CFjolmarNavigateDlg* navigator = Navigator()) navigator->BuildTree();
}

const CTreeNodePath& GetRememberedPath(int group) { return Remembered()[size_t(group == 0 ? 4 : GroupSlot(group))]; }

void ForgetRememberedPaths() { Remembered().fill(CTreeNodePath()); }

CStayOnPage::~CStayOnPage() {
  CFjolmarNavigateDlg* navigator = Navigator();
  if (navigator && path_.IsSet()) navigator->SelectPath(path_, true);
}
