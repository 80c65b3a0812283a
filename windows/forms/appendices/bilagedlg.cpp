#include "windows/forms/appendices/bilagedlg.h"

#include <cstdlib>

#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "framework/controls/pradio.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/values/tokens.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "windows/forms/appendices/appendixproposal.h"
#include "windows/forms/appendices/appendixseams.h"
#include "windows/forms/appendices/bilagaskapa.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | 0x40;
constexpr DWORD kBilagedlgLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kBilagedlgRadio = WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON;  // checked by the radio group
constexpr DWORD kTreeStyle =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

const DialogItemTemplate kBilagedlgItems[] = {
    {WC_STATIC, "{b:&Dokument}", IDC_APPENDIX_TITLE_CAPTION, 7, 4, 150, 9, kBilagedlgLabel},
    {WC_LISTBOX, "", IDC_APPENDIX_TREE, 7, 14, 336, 168, kTreeStyle},
    {WC_STATIC, "{b:Saldo}", IDC_APPENDIX_BALANCE_CAPTION, 165, 4, 60, 9, WS_VISIBLE | SS_RIGHT},
    {WC_STATIC, "{b:Åtgärder}", IDC_APPENDIX_ACTIONS_CAPTION, 232, 4, 40, 9, kBilagedlgLabel},
    {WC_STATIC, "{b:Bilagenr}", IDC_APPENDIX_NUMBER_CAPTION, 276, 4, 60, 9, kBilagedlgLabel},
    {WC_BUTTON, "b_CC_DOWNARROW:", IDC_APPENDIX_DOWN, 7, 188, 16, 14, WS_VISIBLE | BS_OWNERDRAW},
    {WC_BUTTON, "b_CC_UPARROW:", IDC_APPENDIX_UP, 25, 188, 16, 14, WS_VISIBLE | BS_OWNERDRAW},
    {WC_STATIC, "Urval:", IDC_APPENDIX_FILTER_LABEL, 50, 191, 24, 9, kBilagedlgLabel},
    {WC_BUTTON, "A&lla", IDC_APPENDIX_ALL, 76, 190, 30, 10, kBilagedlgRadio | WS_GROUP},
    {WC_BUTTON, "&Endast använda", IDC_APPENDIX_USED, 108, 190, 70, 10, kBilagedlgRadio},
    {WC_BUTTON, "Bilagor BR", IDC_APPENDIX_BR, 180, 190, 10, 10, BS_RADIOBUTTON | WS_DISABLED},
    {WC_BUTTON, "Bilagor RR", IDC_APPENDIX_RR, 192, 190, 10, 10, BS_RADIOBUTTON | WS_DISABLED},
    {WC_STATIC, "Bilagor", IDC_TITLETEXT, 7, 205, 30, 9, SS_LEFT},
    {WC_STATIC, "{PB:Expandera alla}", IDC_APPENDIX_EXPAND, 214, 191, 62, 9, kBilagedlgLabel},
    {WC_STATIC, "{PB:Endast huvudbil.}", IDC_APPENDIX_MAIN_ONLY, 280, 191, 63, 9, kBilagedlgLabel},
};
const DialogTemplate kBilagedlgTemplate{int(IDD_APPENDIX_TREE), kPageStyle, 0, 0, 0, 350, 210, "", "MS Sans Serif", 8, kBilagedlgItems,
                               nullptr};
const CDialogTemplateRegistration kBilagedlgRegistration("Fjolmar2012", kBilagedlgTemplate);

const int kColumns[] = {IDC_APPENDIX_TITLE_CAPTION, -IDC_APPENDIX_BALANCE_CAPTION, IDC_APPENDIX_ACTIONS_CAPTION,
                        IDC_APPENDIX_NUMBER_CAPTION, -1};
const AnchorEntry kResize[] = {
    {IDC_APPENDIX_TREE, 1, 1},
    {IDC_APPENDIX_BALANCE_CAPTION, -1, 0},     {IDC_APPENDIX_ACTIONS_CAPTION, -1, 0},
    {IDC_APPENDIX_NUMBER_CAPTION, -1, 0},      {IDC_APPENDIX_DOWN, 0, -1},
    {IDC_APPENDIX_UP, 0, -1},                  {IDC_APPENDIX_FILTER_LABEL, 0, -1},
    {IDC_APPENDIX_ALL, 0, -1},                 {IDC_APPENDIX_USED, 0, -1},
    {IDC_APPENDIX_BR, 0, -1},                  {IDC_APPENDIX_RR, 0, -1},
    {IDC_APPENDIX_EXPAND, -1, -1},             {IDC_APPENDIX_MAIN_ONLY, -1, -1},
    {-1, 0, 0},
};

// The selection's radio buttons and the closing's filter values.
struct FilterButton {
  int id;
  int filter;
};
constexpr FilterButton kFilters[] = {
    {IDC_APPENDIX_ALL, kFilterAll}, {IDC_APPENDIX_BR, kFilterBr}, {IDC_APPENDIX_RR, kFilterRr}, {IDC_APPENDIX_USED, kFilterUsed}};

constexpr int kPageTransactions = 12003;  // "Fjolmarstransaktioner"

CBlkData2* FormOf(const CBilageNodeInfo& node) { return dynamic_cast<CBlkData2*>(node.GetForm()); }

CString NumberOf(CBlkData2& form) {
  char number[64] = {};
  form.GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr);
  return number;
}

// The node of the appendix whose number is the given one (its text read up to the first non-digit), or null.
CBilageNodeInfo* FindAppendixByNumber(int number) {
  if (number < 1) return nullptr;
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node && !node->IsKind(kNodeSlut); node = tree.Next(node)) {
    CBlkData2* form = FormOf(*node);
    if (form && std::atoi(NumberOf(*form).c_str()) == number) return node;
  }
  return nullptr;
}

void HandRowKeys(CBilageNodeInfo& node) {
  if (CBlkData2* form = node.IsMainAppendix() ? FormOf(node) : nullptr) form->SetAccountRows(node.rowKeys.data());
}

bool MayChangeClosing() {
  CBokfData* closing = GetBokfData();
  return closing && closing->BeginEdit(kLockPartClosing);
}

// Appendices outside the selection lose their numbers; the list's rows go with them.
void ClearHiddenNumbers() {
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node && !node->IsKind(kNodeSlut); node = tree.Next(node))
    if (CBlkData2* form = node->formType > 0 ? FormOf(*node) : nullptr; form && !node->IsShown(tree, false))
      form->SetAppendixNumber("");
}

void MarkClosingChanged() {
  if (CBokfData* closing = GetBokfData()) closing->SetModified(true);
}

}  // namespace

CBilageNodeInfo* FindNumberedAppendix(int number) { return FindAppendixByNumber(number); }

// The appendix deletion's view of the tree: nodes by their place in the tree, rows of the list box.
class CFjolMarBilDlg::CTreeForDeletion : public IAppendixTree {
 public:
  explicit CTreeForDeletion(CFjolMarBilDlg& dialog) : dialog_(dialog) {}
  int GetNodeCount() const override { return GetBilageTreeList().GetCount(); }
  CAppendixNodeFacts GetNode(int index) const override { return GetAppendixNodeFacts(index); }
  int RemoveSubtree(int index) override {
    CBilageTreeNodePtrList& list = GetBilageTreeList();
    CNodeInfo* node = list.GetAt(index);
    if (!node) return 0;
    // A selected row of what goes is let go first: the refill would look up its node, which is gone by then.
    const int selected = GetRowNode(GetSelectedRow());
    if (selected >= index && selected < index + list.CountSubtree(node)) dialog_.tree_.SetCurSel(-1);
    const int removed = list.RemoveSubtree(node);
    dialog_.tree_.RefillKeepSelection();
    return removed;
  }
  int GetSelectedRow() const override { return dialog_.tree_.m_hWnd ? dialog_.tree_.GetCurSel() : -1; }
  int GetRowNode(int row) const override {
    CNodeInfo* node = row >= 0 ? dialog_.tree_.GetNodeAtRow(row) : nullptr;
    return node ? GetBilageTreeList().IndexOf(node) : -1;
  }
  void SelectRow(int row) override {
    if (dialog_.tree_.m_hWnd) dialog_.tree_.SetCurSel(row);
  }
  void Relink() override { RelinkBilagor(true); }
  void Refill() override {
    if (dialog_.tree_.m_hWnd) dialog_.tree_.RefillKeepSelection();
  }
  bool SelectFormNode(const CBlkData& block) override {
    return dialog_.tree_.m_hWnd && ::SelectFormNode(dialog_.tree_, block);
  }

 private:
  CFjolMarBilDlg& dialog_;
};

IMPLEMENT_DYNAMIC(CFjolMarBilDlg, CBaseDialog2)

CFjolMarBilDlg::CFjolMarBilDlg(CWnd* parent) : CBaseDialog2(IDD_APPENDIX_TREE, parent) {}

CFjolMarBilDlg::~CFjolMarBilDlg() {
  if (deletionTree_) SetAppendixTreeSource(nullptr);
}

BOOL CFjolMarBilDlg::OnInitDialog() {
  EnsureArrowPictures();
  // The framework's initialisation fits the page to its view: the anchors are recorded against the designed size,
  // so that the list and its columns take the room the view gives from the start, and every later size too.
  RECT designed{};
  GetClientRect(&designed);
  CBaseDialog2::OnInitDialog();
  tree_.Attach(this, IDC_APPENDIX_TREE);
  LoadTree();
  tree_.SelectNode(tree_.GetFirstNode());
  filter_ = std::make_unique<CPRadio>();
  filter_->AttachGroup(this, IDC_APPENDIX_ALL, IDC_APPENDIX_BR, IDC_APPENDIX_RR, IDC_APPENDIX_USED);
  const CBokfData* closing = GetBokfData();
  const int filter = closing ? closing->appendixListFilter : kFilterUsed;
  for (const FilterButton& button : kFilters)
    if (button.filter == filter) filter_->SetValue(button.id);
  SetResizeTable(kResize, int(designed.right), int(designed.bottom));
  deletionTree_ = std::make_unique<CTreeForDeletion>(*this);
  SetAppendixTreeSource([tree = deletionTree_.get()] { return tree; });
  return TRUE;
}

int CFjolMarBilDlg::LoadTree() {
  CBokfData* closing = GetBokfData();
  if (!closing) return -1;
  tree_.SetColumnIds(kColumns);
  RebuildAppendixNodeList();
  tree_.FillList();
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  appendixRows_ = 0;
  for (CBilageNodeInfo* node = list.First(); node && !node->IsKind(kNodeSlut); node = list.Next(node))
    if (node->IsKind(kNodeDok)) ++appendixRows_;
  if (appendixRows_ > 0)
    for (CBilageNodeInfo* node = list.First(); node && !node->IsKind(kNodeSlut); node = list.Next(node)) {
      if (!node->IsKind(kNodeDok) || node->formType <= 0 || node->GetForm()) continue;
      if (CreateBilagaForNode(*node) >= 0) HandRowKeys(*node);
    }
  closing->AssignMissingUids();
  RelinkBilagor(true);
  return appendixRows_ > 0 ? appendixRows_ : -1;
}

CBilageNodeInfo* CFjolMarBilDlg::GetNodeAt(int row) const {
  if (!tree_.m_hWnd) return nullptr;
  if (row == -1) row = tree_.GetCurSel();
  if (row < 0 || row >= tree_.GetCount()) return nullptr;
  return CBilageTreeNodePtrList::Node(tree_.GetNodeAtRow(row));
}

int CFjolMarBilDlg::OpenNodeAt(int row) {
  CBilageNodeInfo* node = GetNodeAt(row);
  if (!node || node->IsKind(kNodeSlut)) return 0;
  return OpenAppendixNode(*node);
}

bool CFjolMarBilDlg::GoToAppendixNumber(int number, bool open) {
  CBilageNodeInfo* node = FindAppendixByNumber(number);
  if (!node || !tree_.SelectNode(node)) return false;
  if (open) OpenNodeAt(tree_.GetCurSel());
  return true;
}

int CFjolMarBilDlg::SelectRowAndOpen(int direction, bool open) {
  if (!tree_.m_hWnd) return 0;
  const int current = tree_.GetCurSel(), count = tree_.GetCount();
  if (current < 0) return 0;
  int target = current;
  switch (direction) {
    case 0: target = count > 1 ? 1 : 0; break;  // row 0 is the balance-sheet root
    case 1: target = current + 1; break;
    case 2: target = current - 1; break;
    case 3: target = count - 1; break;
    default: return 0;
  }
  if (target < 0 || target >= count) return 0;
  tree_.SetCurSel(target);
  return open ? OpenNodeAt(target) : 1;
}

int CFjolMarBilDlg::FindRowByUid(int formUid) const {
  if (!tree_.m_hWnd) return -1;
  const int rows = std::min(tree_.GetCount(), tree_.GetNodeCount());
  for (int row = 0; row < rows; ++row)
    if (const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree_.GetNodeAtRow(row));
        node && node->formUid == formUid)
      return row;
  return -1;
}

bool CFjolMarBilDlg::SelectNodeByUid(int formUid) {
  const int row = FindRowByUid(formUid);
  if (row < 0) return false;
  tree_.SetCurSel(row);
  return true;
}

void CFjolMarBilDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (id != kAppendixPickerId || !list) return;
  list->ResetContent();
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node && !node->IsKind(kNodeSlut); node = tree.Next(node)) {
    CBlkData2* form = FormOf(*node);
    if (!form) continue;
    const CString number = NumberOf(*form), title = GetToken(node->text, 0, '\t');
    if (number.IsEmpty()) continue;
    const CString row = title + "\t" + number;
    const bool typed = typedText && *typedText;
    if (!notTyped && typed && !MatchesTabField(title, typedText) && !MatchesTabField(number, typedText)) continue;
    list->AddStringWithNumber(row, node->formUid);
  }
  if (list->GetCount() > 0) list->SetCurSel(0);
}

bool CFjolMarBilDlg::EditAppendix(bool create, bool open) {
  CBilageNodeInfo* node = nullptr;
  if (create) {
    if (!MayChangeClosing()) return false;
  } else {
    node = tree_.GetSelectedAppendix();
    if (!node || node->IsRoot() || node->IsKind(kNodeSlut)) return false;
  }
  CBilagaSkapa dialog(&tree_, &node, create, open, this);
  if (dialog.DoModal() != IDOK) return false;
  if (node) HandRowKeys(*node);
  RelinkBilagor(true);
  tree_.RefillKeepSelection();
  return true;
}

void CFjolMarBilDlg::RefreshTree() {
  CNodeInfo* selected = tree_.GetSelectedNode();
  ClearHiddenNumbers();
  tree_.FillList();
  RelinkBilagor(true);
  if (!selected || !tree_.SelectNode(selected)) tree_.SelectNode(tree_.GetFirstNode());
}

void CFjolMarBilDlg::SetFilter(int radioId) {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  for (const FilterButton& button : kFilters)
    if (button.id == radioId) closing->appendixListFilter = button.filter;
  if (filter_ && filter_->GetValue() != radioId) filter_->SetValue(radioId);
  RefreshTree();
}

bool CFjolMarBilDlg::MoveSelected(bool down) {
  CNodeInfo* node = tree_.GetSelectedNode();
  if (!node || !MayChangeClosing()) return false;
  const bool moved = down ? tree_.MoveNodeDown(node, false) : tree_.MoveNodeUp(node, false);
  if (!moved) return false;
  RelinkBilagor(true);
  MarkClosingChanged();
  return true;
}

void CFjolMarBilDlg::ExpandAll() { tree_.ExpandAll(); }

void CFjolMarBilDlg::ShowMainOnly() { tree_.ExpandToLevel(1); }

bool CFjolMarBilDlg::CanShowSelected() const {
  const CBilageNodeInfo* node = tree_.m_hWnd ? tree_.GetSelectedAppendix() : nullptr;
  return node && !node->IsKind(kNodeSlut) && node->origin != kOriginPaper;
}

bool CFjolMarBilDlg::CanStepBack() const { return tree_.m_hWnd && tree_.GetCurSel() > 0; }

bool CFjolMarBilDlg::CanStepForward() const {
  return tree_.m_hWnd && tree_.GetCurSel() >= 0 && tree_.GetCurSel() < tree_.GetCount() - 1;
}

bool CFjolMarBilDlg::CanDeleteSelected() const {
  const CBilageNodeInfo* node = tree_.m_hWnd ? tree_.GetSelectedAppendix() : nullptr;
  return node && node->IsKind(kNodeDok);
}

bool CFjolMarBilDlg::ProposeSelectedTransaction() {
  CBilageNodeInfo* node = tree_.m_hWnd ? tree_.GetSelectedAppendix() : nullptr;
  return ProposeAppendixTransaction(node ? FormOf(*node) : nullptr);
}

BOOL CFjolMarBilDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Buttons also report their focus; only a click (or a menu or accelerator command) acts.
  if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != 1) return CBaseDialog2::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_APPENDIX_EXPAND: return ExpandAll(), TRUE;
    case IDC_APPENDIX_MAIN_ONLY: return ShowMainOnly(), TRUE;
    case IDC_APPENDIX_DOWN: return MoveSelected(true), TRUE;
    case IDC_APPENDIX_UP: return MoveSelected(false), TRUE;
    case ID_APPENDIX_NEW: return EditAppendix(true, false), TRUE;  // asks whether the closing may change
    case ID_APPENDIX_CHANGE: return EditAppendix(false, false), TRUE;
    case ID_APPENDIX_ACTIONS: return SendMainFrameCommand(ID_MAIN_ACTIONS), TRUE;
    // The list's page deletes the selected appendix ("Ta bort"); the main window prints it.
    case ID_APPENDIX_DELETE:
    case ID_APPENDIX_PRINT: return SendMainFrameCommand(id), TRUE;
    case ID_APPENDIX_TRANSACTIONS: return NavigateToPage(kPageTransactions, true), TRUE;
    case ID_APPENDIX_PROPOSE_TRANSACTION: return ProposeSelectedTransaction(), TRUE;
    case ID_APPENDIX_FIRST: return SelectRowAndOpen(0, false), TRUE;
    case ID_APPENDIX_LAST: return SelectRowAndOpen(3, false), TRUE;
    case ID_APPENDIX_NEXT: return SelectRowAndOpen(1, false), TRUE;
    case ID_APPENDIX_PREVIOUS: return SelectRowAndOpen(2, false), TRUE;
    case ID_SHOW_SELECTED_APPENDIX:
    case ID_SHOW_APPENDIX_LIST: return OpenNodeAt(tree_.m_hWnd ? tree_.GetCurSel() : -1), TRUE;
    default:
      break;
  }
  return CBaseDialog2::OnCommand(wParam, lParam);
}

void CFjolMarBilDlg::OnEnterKey() {
  if (tree_.m_hWnd && ::GetFocus() == tree_.m_hWnd) return tree_.ActivateSelection();
  CBaseDialog2::OnEnterKey();
}

LRESULT CFjolMarBilDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog2::OnCtrlChanged(wParam, lParam);
  const CBokfData* closing = GetBokfData();
  const int chosen = filter_ ? filter_->GetValue() : -1;
  for (const FilterButton& button : kFilters)
    if (button.id == chosen && closing && closing->appendixListFilter != button.filter) SetFilter(chosen);
  return result;
}

LRESULT CFjolMarBilDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PWM_TREELIST_OPEN_DOCUMENT:
      return OpenNodeAt(int(lParam));
    case PWM_APPENDIX_NUMBER:
      return GoToAppendixNumber(int(wParam), lParam == 1) ? 1 : 0;
    case PWM_TEXT_BUTTON_COMMAND:
      if (int(wParam) == IDC_APPENDIX_EXPAND) return ExpandAll(), 0;
      if (int(wParam) == IDC_APPENDIX_MAIN_ONLY) return ShowMainOnly(), 0;
      break;
    default:
      break;
  }
  return CBaseDialog2::WindowProc(message, wParam, lParam);
}

void CFjolMarBilDlg::OnDestroy() {
  for (int i = 0; i < GetBilageTreeList().GetCount(); ++i) GetBilageTreeList().GetAt(i)->shown = 0;
  CloseAppendixWindows();
  if (deletionTree_) {
    SetAppendixTreeSource(nullptr);
    deletionTree_.reset();
  }
  CBaseDialog2::OnDestroy();
}

void CFjolMarBilDlg::CloseAppendixWindows() {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  std::vector<CBlkData*> open;
  closing->ForEachForm([&open](CBlkData& block) {
    if (block.GetDocument()) open.push_back(&block);
  });
  for (CBlkData* block : open) block->CloseWindow();
}

void InstallAppendixPage() {
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewBilageList && pageId == kPageAppendixList) return std::make_unique<CFjolMarBilDlg>();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
