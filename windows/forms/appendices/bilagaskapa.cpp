// The create/change dialog's opening, its type switching, its three check lists and its control states.

#include "windows/forms/appendices/bilagaskapa.h"

#include <set>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/settings/appfolders.h"
#include "framework/controls/pradio.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/trees/ptreelist.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/forms/appendices/appendixseams.h"
#include "windows/forms/ole/blkolebilaga.h"

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = kTab | BS_RADIOBUTTON;  // checked by the radio group, not by a focus change
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr int kAccount3010 = 3010;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, "H&uvudbilaga Balansräkning", IDC_CREATE_BR, 7, 7, 130, 10, kRadio | WS_GROUP},
    {WC_BUTTON, "Huvu&dbilaga Resultaträkning", IDC_CREATE_RR, 7, 19, 130, 10, kRadio},
    {WC_BUTTON, "Underb&ilaga", IDC_CREATE_SUB, 7, 31, 130, 10, kRadio},
    {WC_BUTTON, "O&LE-bilaga (t.ex. Word, Excel)", IDC_CREATE_OLE, 7, 43, 130, 10, kRadio},
    {WC_BUTTON, "&Extern pappersbilaga", IDC_CREATE_PAPER, 7, 55, 130, 10, kRadio},
    {WC_STATIC, "&Sök:", IDC_CREATE_SEARCH_LABEL, 150, 9, 22, 9, kLabel},
    {WC_STATIC, "", IDC_CREATE_SEARCH, 175, 7, 118, 12, kTab},
    {WC_LISTBOX, "", IDC_CREATE_BR_LIST, 7, 70, 286, 90, kList},
    {WC_LISTBOX, "", IDC_CREATE_RR_LIST, 7, 70, 286, 90, kList},
    {WC_LISTBOX, "", IDC_CREATE_ENTRY_LIST, 7, 70, 286, 90, kList},
    {WC_BUTTON, "Sk&apa även bilagor till resultaträkning", IDC_CREATE_ALSO_RR, 150, 40, 140, 10, kCheck},
    {WC_BUTTON, "&Visa alla", IDC_CREATE_SHOW_ALL, 7, 163, 80, 10, kCheck},
    {WC_STATIC, "&Rubrik:", -1, 7, 180, 50, 9, kLabel},
    {WC_EDIT, "", IDC_CREATE_TITLE, 62, 178, 231, 12, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "Ändra även namn på BR/RR-raden", IDC_CREATE_RENAME_ROW, 62, 192, 180, 10, kCheck},
    {WC_STATIC, "&Koppla till:", -1, 7, 207, 50, 9, kLabel},
    {WC_COMBOBOX, "", IDC_CREATE_CONNECT, 62, 205, 231, 100, kTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_STATIC, "&Bilagenummer:", -1, 7, 222, 52, 9, kLabel},
    {WC_EDIT, "", IDC_CREATE_NUMBER, 62, 220, 50, 12, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "Reserverat bilage&nummer", IDC_CREATE_RESERVED, 120, 221, 120, 10, kCheck},
    {WC_STATIC, "#", IDC_CREATE_CODE, 7, 240, 110, 9, SS_LEFT},
    {WC_BUTTON, "&OK", IDOK, 133, 238, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 188, 238, 50, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", 57670, 243, 238, 50, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kTemplate{int(IDD_APPENDIX_CREATE), kStyle, 0, 0, 0, 300, 259, "Skapa/ändra fjolmarsbilaga",
                               "MS Sans Serif", 8, kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// The lists carry plain pointers as item data. This cast holds for the two statement lists only,
// whose items FillRowLists makes from statement headings.
const CBrRrMallNodeInfo* RowOf(const CAppendixCheckList& list, int index) {
  return reinterpret_cast<const CBrRrMallNodeInfo*>(list.GetData(index));
}

// Holds for the entry list only. Its items point into entries_, so that vector must not grow or be
// reloaded while the list is filled.
const CStandardListObject* EntryOf(const CAppendixCheckList& list, int index) {
  return reinterpret_cast<const CStandardListObject*>(list.GetData(index));
}

// The account number is the leading digits of the node's text. An account missing from the chart
// stands for itself, so the template ranges can still be tried on it.
int32_t BaseAccountOf(const CBrRrMallNodeInfo& accountNode) {
  const int32_t number = int32_t(std::atoi(LeadingDigits(accountNode.text).c_str()));
  const CKonto* account = GetKontoHanterare().FindAccount(number);
  return account ? account->baseAccount : number;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBilagaSkapa, CFjolmarBaseDialog)

CBilagaSkapa::CBilagaSkapa(CPTreeList* tree, CBilageNodeInfo** node, bool create, bool openAfterCreation,
                           CWnd* mainFrame)
    : CFjolmarBaseDialog(IDD_APPENDIX_CREATE, mainFrame),
      tree_(tree),
      callerNode_(node),
      node_(create || !node ? nullptr : *node),
      create_(create),
      openAfterCreation_(openAfterCreation),
      mainFrame_(mainFrame) {}

CBilagaSkapa::~CBilagaSkapa() = default;

// Fills the lists first, then picks the connected node, then the type, since each step reads what
// the one before has set up. When changing an appendix all five type buttons are disabled and only
// the node's own type is enabled again further down.
BOOL CBilagaSkapa::OnInitDialog() {
  // Read before any list is filled, as the entry list's items point into entries_. A template that
  // cannot be read leaves entries_ empty.
  LoadStandardList(GetMallFilePath(kAppendixTemplateName), entries_);
  CFjolmarBaseDialog::OnInitDialog();
  SetWindowText(create_ ? "Skapa ny bilaga" : "Ändra bilaga");
  brList_.Attach(this, IDC_CREATE_BR_LIST);
  rrList_.Attach(this, IDC_CREATE_RR_LIST);
  entryList_.Attach(this, IDC_CREATE_ENTRY_LIST);
  typeRadio_ = std::make_unique<CPRadio>();
  typeRadio_->AttachGroup(this, IDC_CREATE_BR, IDC_CREATE_RR, IDC_CREATE_SUB, IDC_CREATE_OLE, IDC_CREATE_PAPER);
  EnableControl(IDC_CREATE_RENAME_ROW, !IsElectronicK2Filing());
  ShowControl(IDC_CREATE_ALSO_RR, FALSE);
  CheckDlgButton(IDC_CREATE_ALSO_RR, 1);
  static const CRegisterDialogCombo comboClass;  // the class of the framework's combos, once a run
  search_.Create(this, IDC_CREATE_SEARCH, nullptr);
  if (tree_ && node_) formerParent_ = CBilageTreeNodePtrList::Node(tree_->GetParentNode(node_));
  FillConnectList();
  FillRowLists();
  if (create_) {
    SelectConnectNode(tree_ ? CBilageTreeNodePtrList::Node(tree_->GetSelectedNode()) : nullptr);
  } else {
    for (int id : {IDC_CREATE_BR, IDC_CREATE_RR, IDC_CREATE_SUB, IDC_CREATE_OLE, IDC_CREATE_PAPER}) EnableControl(id, FALSE);
    SelectConnectNode(formerParent_);
    ShowChangedNode();
  }
  // Taken before ApplyType, which moves the selection to a root for the two main types. A later
  // switch to a sub-appendix puts this row back.
  rememberedConnect_ = ConnectRow();
  type_ = InitialType();
  const bool oleOffered = CreateOleAppendix(nullptr) != EOleAppendixResult::kUnavailable;
  EnableControl(IDC_CREATE_OLE, create_ && oleOffered);
  // Comes after the OLE button's own rule, so that an existing OLE appendix still shows its type
  // as enabled.
  EnableControl(type_, TRUE);
  typeRadio_->SetValue(type_);
  ApplyType(type_);
  ApplyReserved();
  if (type_ == IDC_CREATE_SUB) FillEntryList(ConnectNode());
  UpdateControlStates();
  GotoControl(type_);
  // Set last: until now ApplyType skips OnRowListTicked, which would replace the changed
  // appendix's own title with the text of its single ticked row.
  initComplete_ = true;
  // FALSE tells Windows that the focus has been set here, by GotoControl, and must not be moved to
  // the first control.
  return FALSE;
}

// Every node of the tree in tree order, its title as text and the node as data.
void CBilagaSkapa::FillConnectList() {
  SendDlgItemMessage(IDC_CREATE_CONNECT, CB_RESETCONTENT);
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node && !node->IsKind(kNodeSlut); node = tree.Next(node)) {
    const CString title = GetToken(node->text, 0, '\t');
    // The combo box has no CBS_SORT style, so the rows keep the tree's order. RowsNodeFor depends
    // on that when it looks upwards for a main appendix.
    const int row = int(SendDlgItemMessage(IDC_CREATE_CONNECT, CB_ADDSTRING, 0, LPARAM(title.c_str())));
    SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETITEMDATA, WPARAM(row), LPARAM(node));
  }
}

// Fills both statement lists with the headings that can carry an appendix. A statement that is not
// there leaves its list empty.
void CBilagaSkapa::FillRowLists() {
  const CBokfData* closing = GetBokfData();
  const bool locked = closing && closing->IsLocked(kLockPartClosing);
  const std::pair<const CBrRrTreeNodePtrList*, CAppendixCheckList*> lists[] = {{ClosingStatement(true), &brList_},
                                                                                {ClosingStatement(false), &rrList_}};
  for (const auto& [statement, list] : lists) {
    list->Clear();
    if (!statement) continue;
    // The headings stay in the template while the dialog is open: the items hold them.
    for (const CBrRrMallNodeInfo* row : StatementRows(statement))
      if (IsAppendixHeading(*row)) list->AddItem(FlattenLineBreaks(row->text), reinterpret_cast<intptr_t>(row));
    // In a locked closing the items are disabled. A tick that is refused for this comes back to
    // OnCommand, which tries to open the closing for editing and then enables the items.
    if (locked) list->EnableAllItems(false);
  }
}

// The changed node's title, number and reserved flag; its rows ticked, the first ticked row second from the top.
void CBilagaSkapa::ShowChangedNode() {
  if (!node_) return;
  SetDlgItemText(IDC_CREATE_TITLE, GetToken(node_->text, 0, '\t'));
  if (auto* form = dynamic_cast<CBlkData2*>(node_->GetForm())) {
    char number[64] = {};
    form->GetFieldText(kFieldAppendixNumber, nullptr, nullptr, number, sizeof number, nullptr);
    SetDlgItemText(IDC_CREATE_NUMBER, number);
    CheckDlgButton(IDC_CREATE_RESERVED, form->appendixNumberEntered ? 1 : 0);
    codeLabel_ = Format("Intern bilagekod %s", form->GetFormCode());
    SetDlgItemText(IDC_CREATE_CODE, codeLabel_);
  }
  for (CAppendixCheckList* list : {&rrList_, &brList_}) {
    int first = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (node_->HasRowKey(int32_t(RowOf(*list, i)->id))) {
        list->SetChecked(i, true);
        if (first < 0) first = i;
      }
    // With the first ticked row at 5 the list starts at row 4; with it at 0, max keeps the top at
    // 0.
    if (first >= 0) list->SetTopIndex(std::max(0, first - 1));
  }
}

// Chooses the type button for the start. A main appendix is placed by its first statement row, and
// one without rows by the root it hung under; other appendices go by their origin.
int CBilagaSkapa::InitialType() const {
  if (create_ || !node_) return IDC_CREATE_SUB;
  if (node_->IsMainAppendix()) {
    if (node_->HasRowKeys()) {
      // Only the income statement is searched; a key that is not found there counts as a balance
      // sheet row.
      return FindStatementHeading(ClosingStatement(false), node_->rowKeys[0]) ? IDC_CREATE_RR : IDC_CREATE_BR;
    }
    if (formerParent_) return formerParent_->IsRrRoot() ? IDC_CREATE_RR : IDC_CREATE_BR;
    return IDC_CREATE_BR;
  }
  switch (node_->origin) {
    case kOriginPaper: return IDC_CREATE_PAPER;
    case kOriginOle: return IDC_CREATE_OLE;
    default: return IDC_CREATE_SUB;
  }
}

// Switches the type from code or after a click. The entry list is refilled after ApplyType,
// because ApplyType restores the connected node that chooses the entries.
void CBilagaSkapa::ChooseType(int radioId) {
  if (typeRadio_) typeRadio_->SetValue(radioId);
  ApplyType(radioId);
  if (radioId == IDC_CREATE_SUB) FillEntryList(IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) ? nullptr : ConnectNode());
  UpdateControlStates();
}

// Shows the controls of the type and sets the connection. The two main types are tied to their
// root with the combo box disabled, while the others let the user choose the node.
void CBilagaSkapa::ApplyType(int radioId) {
  const bool mainType = radioId == IDC_CREATE_BR || radioId == IDC_CREATE_RR;
  // Must run before type_ changes. Going from one main type to the other remembers nothing, as the
  // selected row is then a forced root and not the user's choice.
  if (mainType && type_ != IDC_CREATE_BR && type_ != IDC_CREATE_RR) rememberedConnect_ = ConnectRow();
  type_ = radioId;
  ShowControl(IDC_CREATE_BR_LIST, radioId == IDC_CREATE_BR);
  ShowControl(IDC_CREATE_RR_LIST, radioId == IDC_CREATE_RR);
  ShowControl(IDC_CREATE_ENTRY_LIST, radioId == IDC_CREATE_SUB);
  ShowControl(IDC_CREATE_RENAME_ROW, mainType);
  ShowControl(IDC_CREATE_SHOW_ALL, radioId == IDC_CREATE_SUB);
  ShowControl(IDC_CREATE_CODE, radioId == IDC_CREATE_SUB && codeLabel_.GetLength() > 5);
  if (radioId == IDC_CREATE_BR) {
    RemoveAddedRrRoot();
    // The balance sheet root is looked for only as the first node of the tree. If another node
    // stands there, the null clears the selection.
    SelectConnectNode(GetBilageTreeList().First() && GetBilageTreeList().First()->IsBrRoot() ? GetBilageTreeList().First()
                                                                                             : nullptr);
    EnableControl(IDC_CREATE_CONNECT, FALSE);
    // Lets the title and the buttons follow the ticks already standing in the list that now comes
    // into view.
    if (initComplete_) OnRowListTicked(brList_);
    return;
  }
  if (radioId == IDC_CREATE_RR) {
    CBilageNodeInfo* root = nullptr;
    CBilageTreeNodePtrList& tree = GetBilageTreeList();
    for (CBilageNodeInfo* node = tree.First(); node && !node->IsKind(kNodeSlut); node = tree.Next(node))
      if (node->IsRrRoot()) root = node;
    // A tree without an income statement root gets a temporary entry at row 0. Its data is 0, so
    // ConnectNode answers null for it, and the flag keeps it from being inserted twice.
    if (!root && !rrRootAdded_) {
      SendDlgItemMessage(IDC_CREATE_CONNECT, CB_INSERTSTRING, 0, LPARAM(kRrRootText));
      SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETITEMDATA, 0, 0);
      rrRootAdded_ = true;
    }
    if (root) SelectConnectNode(root);
    else SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETCURSEL, 0);
    EnableControl(IDC_CREATE_CONNECT, FALSE);
    if (initComplete_) OnRowListTicked(rrList_);
    return;
  }
  RemoveAddedRrRoot();  // the remembered row was taken before the root's entry came in
  // Inserting the temporary root at row 0 moves every row down by one: a remembered row 2 would be
  // row 3 while it stands. It must therefore be gone before the number is used.
  if (radioId == IDC_CREATE_SUB) SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETCURSEL, WPARAM(rememberedConnect_));
  EnableControl(IDC_CREATE_CONNECT, TRUE);
}

// Deletes row 0, which is where ApplyType put the entry. Without the flag a second call would
// delete a real node's row.
void CBilagaSkapa::RemoveAddedRrRoot() {
  if (!rrRootAdded_) return;
  SendDlgItemMessage(IDC_CREATE_CONNECT, CB_DELETESTRING, 0);
  rrRootAdded_ = false;
}

int CBilagaSkapa::ConnectRow() const { return int(SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETCURSEL)); }

int CBilagaSkapa::GetConnectRowCount() const { return int(SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETCOUNT)); }

CString CBilagaSkapa::GetConnectRowText(int row) const {
  char text[256] = {};
  if (row >= 0 && row < GetConnectRowCount()) SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETLBTEXT, WPARAM(row), LPARAM(text));
  return text;
}

// Null has two meanings: no row is selected, or the selected row is the temporary income statement
// root, whose data is 0.
CBilageNodeInfo* CBilagaSkapa::ConnectNode() const {
  const int row = ConnectRow();
  if (row < 0) return nullptr;
  return reinterpret_cast<CBilageNodeInfo*>(SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETITEMDATA, WPARAM(row)));
}

// Finds the row by the node pointer kept as its data, not by title, since titles may be alike. A
// null or unknown node leaves found at -1, which clears the selection.
void CBilagaSkapa::SelectConnectNode(const CBilageNodeInfo* node) {
  int found = -1;
  for (int row = 0; node && row < GetConnectRowCount(); ++row)
    if (SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETITEMDATA, WPARAM(row)) == LRESULT(node)) found = row;
  SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETCURSEL, WPARAM(found));
}

void CBilagaSkapa::ChooseConnectRow(int row) {
  SendDlgItemMessage(IDC_CREATE_CONNECT, CB_SETCURSEL, WPARAM(row));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the work of a user's choice is started here.
  OnConnectChanged();
}

void CBilagaSkapa::OnConnectChanged() {
  ShowControl(IDC_CREATE_CODE, FALSE);
  // Only a sub-appendix's choice is remembered, as that is the only type for which ApplyType puts
  // the row back.
  if (type_ == IDC_CREATE_SUB) rememberedConnect_ = ConnectRow();
  // With "Visa alla" ticked the entries do not depend on the connected node, so the list and its
  // ticks are left standing.
  if (!IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) && type_ != IDC_CREATE_BR) FillEntryList(ConnectNode());
  UpdateControlStates();
}

// The box is set before the refill because RowsNodeFor and FillEntryList read it. A null node asks
// for the whole template.
void CBilagaSkapa::SetShowAll(bool on) {
  CheckDlgButton(IDC_CREATE_SHOW_ALL, on ? 1 : 0);
  FillEntryList(on ? nullptr : ConnectNode());
  UpdateControlStates();
}

void CBilagaSkapa::SetReserved(bool on) {
  CheckDlgButton(IDC_CREATE_RESERVED, on ? 1 : 0);
  // CheckDlgButton sends no BN_CLICKED, so the number field is brought in line here.
  ApplyReserved();
}

void CBilagaSkapa::ApplyReserved() {
  // The number can be typed only while the reserved box is ticked; otherwise the field is
  // read-only.
  SendDlgItemMessage(IDC_CREATE_NUMBER, EM_SETREADONLY, IsDlgButtonChecked(IDC_CREATE_RESERVED) ? 0 : 1);
}

// The node whose statement rows choose the entries: the node itself, or above a sub-appendix its main appendix.
const CBilageNodeInfo* CBilagaSkapa::RowsNodeFor(CBilageNodeInfo* node) const {
  if (!node || IsDlgButtonChecked(IDC_CREATE_SHOW_ALL)) return nullptr;
  if (node->HasRowKeys()) return node;
  // The search upwards starts from the combo box's selected row, so it is valid for that node
  // only. A root has no main appendix above it.
  if (node != ConnectNode() || node->IsRoot()) return nullptr;
  // With a main appendix at row 1 and sub-appendices at rows 2 and 3, a start from row 3 passes
  // row 2, which has no keys, and answers row 1.
  for (int row = ConnectRow() - 1; row >= 0; --row) {
    auto* above = reinterpret_cast<const CBilageNodeInfo*>(SendDlgItemMessage(IDC_CREATE_CONNECT, CB_GETITEMDATA, WPARAM(row)));
    if (above && above->HasRowKeys()) return above;
  }
  return nullptr;
}

// Refills the entry list for the node to connect to. Rows found for the node narrow it to matching
// entries; the income statement root narrows it to those covering account 3010; otherwise the
// whole template is listed in file order.
void CBilagaSkapa::FillEntryList(CBilageNodeInfo* node) {
  // Changing an appendix picks no new template entries, so the list and its "Visa alla" box are
  // turned off.
  if (!create_) {
    entryList_.EnableWindow(FALSE);
    EnableControl(IDC_CREATE_SHOW_ALL, FALSE);
  }
  entryList_.Clear();
  if (const CBilageNodeInfo* rowsNode = RowsNodeFor(node)) return AddEntriesForRows(*rowsNode);
  const bool rrRoot = node && node->IsRrRoot() && !IsDlgButtonChecked(IDC_CREATE_SHOW_ALL);
  for (const CStandardListObject& entry : entries_)
    if (!rrRoot || entry.ContainsAccount(kAccount3010))
      entryList_.AddItem(entry.IndentedName(), reinterpret_cast<intptr_t>(&entry));
}

// Entries whose ranges hold the base account of an account under one of the node's rows.
void CBilagaSkapa::AddEntriesForRows(const CBilageNodeInfo& rowsNode) {
  const CBrRrTreeNodePtrList* statement = nullptr;
  // The keys fill the slots from the front, and -1 ends them early.
  for (int slot = 0; slot < kBilageRowKeyCount && rowsNode.rowKeys[size_t(slot)] != -1; ++slot) {
    const int32_t key = rowsNode.rowKeys[size_t(slot)];
    // The template of the row before is asked first.
    const CBrRrMallNodeInfo* row = FindStatementHeading(statement, key);
    for (const bool balanceSheet : {true, false}) {
      if (row) break;
      const CBrRrTreeNodePtrList* candidate = ClosingStatement(balanceSheet);
      if ((row = FindStatementHeading(candidate, key))) statement = candidate;
    }
    if (!row) return;
    const std::vector<const CBrRrMallNodeInfo*> accounts = AccountRowsOf(*statement, *row);
    for (const CStandardListObject& entry : entries_)
      for (const CBrRrMallNodeInfo* account : accounts) {
        // Tested on the base account, so that an account with a number of its own is still matched
        // by the standard ranges in the template.
        if (!entry.ContainsAccount(BaseAccountOf(*account))) continue;
        // A top-level entry whose name is already in the list is not added for a further row.
        // Deeper entries are added again, so that each stands below the entries of its own row.
        if (entry.level != kTemplateTopLevel || entryList_.FindText(entry.IndentedName()) < 0)
          entryList_.AddItem(entry.IndentedName(), reinterpret_cast<intptr_t>(&entry));
        // One matching account is enough; going on would add the entry once more for each further
        // account of the same row.
        break;
      }
  }
}

// The row is made current first, because the tick handlers take the row that was ticked from the
// current selection.
void CBilagaSkapa::TickByUser(CAppendixCheckList& list, int row) {
  list.SetCurSel(row);
  list.ToggleByUser(row);
}

// Runs after a tick in either statement list. Exactly one ticked row lends its text to the title;
// with none or several the title stays as it was.
void CBilagaSkapa::OnRowListTicked(CAppendixCheckList& list) {
  const int current = list.GetCurSel();
  if (&list == &brList_) lastBrTick_ = current;
  else lastOtherTick_ = current;
  const int ticked = list.CountChecked();
  // This only warns: the rows beyond the limit keep their ticks here.
  if (!create_ && ticked > kMaxMergedRows) PMessageBoxWarning(Format("Max %d bilagor kan slås samman", kMaxMergedRows));
  if (ticked == 1)
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.IsChecked(i)) SetDlgItemText(IDC_CREATE_TITLE, list.GetItemText(i));
  UpdateControlStates();
}

void CBilagaSkapa::OnEntryListTicked() {
  const int selected = entryList_.GetCurSel();
  lastOtherTick_ = selected;
  // The title is taken before TickAncestors adds its ticks, while the entry ticked first still
  // stands alone. Its indent is trimmed off.
  if (entryList_.CountChecked() == 1)
    for (int i = 0; i < entryList_.GetItemCount(); ++i)
      if (entryList_.IsChecked(i)) SetDlgItemText(IDC_CREATE_TITLE, TrimListTitle(entryList_.GetItemText(i)));
  // Only a tick reaches upwards; removing one leaves the entries above as they are.
  if (selected >= 0 && entryList_.IsChecked(selected)) TickAncestors(selected);
  UpdateControlStates();
}

// Ticks the entries above the selected one, each shallower than the last ticked, up to the entry of the node the
// new appendices are connected to.
void CBilagaSkapa::TickAncestors(int selected) {
  const CBilageNodeInfo* connect = ConnectNode();
  int32_t level = EntryOf(entryList_, selected)->level;
  for (int i = selected - 1; i >= 0; --i) {
    const CStandardListObject* entry = EntryOf(entryList_, i);
    // With levels 3, 4, 5, 4, 5 and the last entry selected, the level 4 just above it is ticked,
    // the next 5 and 4 are passed over, and the 3 at the top is ticked.
    if (entry->level >= level) continue;
    // The connected node already stands for this entry, so neither it nor those above it are
    // ticked.
    if (connect && entry->code.CompareNoCase(connect->internalCode.c_str()) == 0) return;
    entryList_.SetChecked(i, true);
    level = entry->level;
  }
}

CAppendixCheckList* CBilagaSkapa::VisibleList() {
  switch (type_) {
    case IDC_CREATE_BR: return &brList_;
    case IDC_CREATE_RR: return &rrList_;
    case IDC_CREATE_SUB: return &entryList_;
    default: return nullptr;
  }
}

// The list whose ticks decide the OK button. It differs from VisibleList for a changed
// sub-appendix, whose entry list is shown but disabled and so must not be counted.
CAppendixCheckList* CBilagaSkapa::CountedList() {
  if (type_ == IDC_CREATE_SUB) return create_ ? &entryList_ : nullptr;
  return VisibleList();
}

// Works out the button and field states afresh from the type and the ticks, so it has to run after
// each change of either.
void CBilagaSkapa::UpdateControlStates() {
  const bool ownKind = type_ == IDC_CREATE_OLE || type_ == IDC_CREATE_PAPER;
  CAppendixCheckList* counted = CountedList();
  const int ticked = counted ? counted->CountChecked() : 0;
  // Changing a sub-appendix ticks nothing: its title and number are what is changed.
  const bool changingSub = !create_ && type_ == IDC_CREATE_SUB;
  const bool single = ownKind || changingSub || ticked <= 1;
  EnableControl(IDOK, ownKind || changingSub || ticked > 0);
  // Creating with several ticks leaves no single title to type, whereas changing merges the ticked
  // rows into one appendix that still has its title. The number and reserved box need a single
  // appendix in both cases.
  EnableControl(IDC_CREATE_TITLE, single || !create_);
  EnableControl(IDC_CREATE_NUMBER, single);
  EnableControl(IDC_CREATE_RESERVED, single);
  const bool searchable = !ownKind;
  ShowControl(IDC_CREATE_SEARCH, searchable);
  ShowControl(IDC_CREATE_SEARCH_LABEL, searchable);
  if (searchable && !create_) EnableControl(IDC_CREATE_SEARCH, FALSE);
}

bool CBilagaSkapa::IsOkEnabled() const {
  CWnd* ok = GetDlgItem(IDOK);
  return ok && ok->IsWindowEnabled();
}

// Enables the rows of both statement lists, since the lock on the closing had disabled them
// together.
void CBilagaSkapa::OnUnlocked() {
  brList_.EnableAllItems(true);
  rrList_.EnableAllItems(true);
}

BOOL CBilagaSkapa::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_CREATE_BR: case IDC_CREATE_RR: case IDC_CREATE_SUB: case IDC_CREATE_OLE: case IDC_CREATE_PAPER:
      return CFjolmarBaseDialog::OnCommand(wParam, lParam);  // the radio group reports its choice
    case IDC_CREATE_SHOW_ALL:
      if (code == BN_CLICKED) SetShowAll(IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) != 0);
      return TRUE;
    case IDC_CREATE_RESERVED:
      if (code == BN_CLICKED) ApplyReserved();
      return TRUE;
    case IDC_CREATE_CONNECT:
      if (code == CBN_SELCHANGE) OnConnectChanged();
      return TRUE;
    case IDC_CREATE_BR_LIST: case IDC_CREATE_RR_LIST: case IDC_CREATE_ENTRY_LIST: {
      auto& list = id == IDC_CREATE_BR_LIST ? brList_ : id == IDC_CREATE_RR_LIST ? rrList_ : entryList_;
      // The click met a disabled row. If the closing can be opened for editing the rows are
      // enabled, but the refused tick is not made here.
      if (code == kCheckListRefused) {
        CBokfData* closing = GetBokfData();
        if (closing && closing->BeginEdit(kLockPartClosing)) OnUnlocked();
      } else if (code == kCheckListChanged) {
        if (&list == &entryList_) OnEntryListTicked();
        else OnRowListTicked(list);
      } else if (code == LBN_SELCHANGE && &list == &entryList_) {
        ShowSelectedEntryCode();
      }
      return TRUE;
    }
    default:
      break;
  }
  return CFjolmarBaseDialog::OnCommand(wParam, lParam);
}

void CBilagaSkapa::ShowSelectedEntryCode() {
  if (entryList_.GetCurSel() < 0) return;
  codeLabel_ = Format("Intern bilagekod %s", EntryOf(entryList_, entryList_.GetCurSel())->code);
  SetDlgItemText(IDC_CREATE_CODE, codeLabel_);
  ShowControl(IDC_CREATE_CODE, codeLabel_.GetLength() > 5);
}

LRESULT CBilagaSkapa::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlChanged(wParam, lParam);
  const int chosen = typeRadio_ ? typeRadio_->GetValue() : -1;
  // The notice may come from any control, so the group's value is compared with type_ and the type
  // is switched only when it differs.
  if (chosen > 0 && chosen != type_) ChooseType(chosen);
  return result;
}

// Takes the hit chosen in the search box. Its key is the number FillComboDialogList gave it: a row
// of the visible list, or kNotShownEntry plus an index into entries_.
LRESULT CBilagaSkapa::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CFjolmarBaseDialog::OnCtrlCommitted(wParam, lParam);
  // The high word carries the notification code: the id is the low word only.
  if (LOWORD(DWORD(wParam)) == IDC_CREATE_SEARCH) {
    CString key;
    search_.GetKeyText(key);
    CAppendixCheckList* list = VisibleList();
    if (list && !key.IsEmpty()) {
      int row = std::atoi(key.c_str());
      if (list == &entryList_ && row >= kNotShownEntry) {
        // Showing all lists every template entry in order, so row and index in entries_ agree:
        // kNotShownEntry + 7 becomes row 7. The refill must come before the selection, which it
        // would otherwise clear away.
        SetShowAll(true);
        row -= kNotShownEntry;
      }
      list->SetCurSel(row);
      // A selection set here sends no change notice: the entry's code follows it as a click's would.
      if (list == &entryList_) ShowSelectedEntryCode();
      // Emptied so that a later notice from the search field does not select the same row again.
      search_.SetText("");
    }
  }
  UpdateControlStates();
  return result;
}

// Offers the visible list's rows as search hits. OLE and paper appendices have no list, so nothing
// is filled in for them.
void CBilagaSkapa::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  CAppendixCheckList* source = VisibleList();
  if (id != IDC_CREATE_SEARCH || !list || !source) return;
  list->ResetContent();
  for (int i = 0; i < source->GetItemCount(); ++i) {
    const CString text = TrimListTitle(source->GetItemText(i));
    // Each hit carries its row in the visible list, not its place among the hits, so
    // OnCtrlCommitted can select it directly.
    if (notTyped || MatchesTabField(text, typedText)) list->AddStringWithNumber(text, i);
  }
  // Hidden entries are offered only for typed text; without any, the hits are just the rows in
  // view.
  if (source == &entryList_ && !notTyped) AddEntriesNotShown(*list, typedText);
  if (list->GetCount() > 0) list->SetCurSel(0);
}

// The template entries that match but are not in the list shown follow those shown: taken, "Visa alla" is ticked
// so that the list holds them.
void CBilagaSkapa::AddEntriesNotShown(CPComboDialogList& list, const char* typedText) {
  // With "Visa alla" ticked nothing is hidden, and a disabled list means an appendix is being
  // changed, when no entry can be chosen.
  if (IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) || !entryList_.IsWindowEnabled()) return;
  std::set<intptr_t> shown;
  // Compared by address, since the list items point at the elements of entries_. Entries with the
  // same name are thus kept apart.
  for (int i = 0; i < entryList_.GetItemCount(); ++i) shown.insert(entryList_.GetData(i));
  for (size_t i = 0; i < entries_.size(); ++i) {
    const CString text = TrimListTitle(entries_[i].IndentedName());
    if (!shown.count(reinterpret_cast<intptr_t>(&entries_[i])) && MatchesTabField(text, typedText))
      list.AddStringWithNumber(text, kNotShownEntry + int(i));
  }
}

void CBilagaSkapa::GetComboDialogHeader(CString& header, int id) {
  // Only the search field has a heading; other ids get an empty one.
  header = id == IDC_CREATE_SEARCH ? "Bilaga" : "";
}
