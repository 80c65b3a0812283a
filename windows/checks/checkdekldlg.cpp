/*
 * Runs groups of checks on the closing, lists their findings, and lets the user filter them, mark
 * them done, go to them or print them. RunAllChecks fills findings_ through the chosen runGroups_,
 * ApplyCheckDoneMarks lays the stored marks on, and FillList writes the lines together with
 * lineFindings_, which leads from a line back to its finding. The runner must therefore be set
 * before the checks run. Marks are stored on OK in a modal run and when the window is destroyed on
 * a page. The functions at the end run the checks without a window first, and some never open one.
 */
#include "windows/checks/checkdekldlg.h"

#include <iterator>

#include "closing/checks/checkdonemarks.h"
#include "closing/checks/checkgroups.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/controls/appsupport.h"
#include "framework/dialogs/anchorlayout.h"
#include "framework/lists/listcolumn.h"
#include "framework/lists/plistheader.h"
#include "framework/messages/appmessages.h"
#include "framework/shell/app.h"
#include "framework/shell/modalcontainerdlg.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/appfw/winapp.h"
#include "platform/base/resources.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "windows/checks/checkdeklprint.h"
#include "windows/checks/checkpictures.h"
#include "windows/dialogs/printlaunch.h"

namespace {

constexpr DWORD kCheckDeklTab = WS_VISIBLE | WS_TABSTOP;
// LBS_HASSTRINGS makes the owner-drawn list keep its strings, which the drawing reads back, and
// LBS_NOTIFY sends the selection and double-click messages. LBS_SORT must stay out: a sorted list
// would no longer match lineFindings_ line by line.
constexpr DWORD kCheckDeklListStyle =
    kCheckDeklTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
constexpr DWORD kCheckDeklButton = kCheckDeklTab | BS_PUSHBUTTON;
// Neither visible nor enabled from the start; OnInitDialog shows and enables OK and Cancel when
// the run needs them.
constexpr DWORD kCheckDeklHidden = WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED;
constexpr DWORD kCheckDeklCheck = kCheckDeklTab | BS_AUTOCHECKBOX;
constexpr DWORD kCheckDeklPicture = WS_VISIBLE | BS_PUSHBUTTON | 0x8000;
constexpr DWORD kCheckDeklHelpEdit =
    WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;

const DialogItemTemplate kCheckDeklPageItems[] = {
    {WC_STATIC, "Fjolmarskontroll", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    {WC_STATIC, "Referens\tTyp\tBeskrivning\tText", IDC_CD_HEADER, 0, 0, 10, 8, 0},
    {WC_LISTBOX, "", IDC_CD_LIST, 5, 5, 410, 150, kCheckDeklListStyle},
    {WC_STATIC, "{b:Åtgärdsförslag för markerad rad}", IDC_CD_HELP_LABEL, 5, 160, 200, 9, WS_VISIBLE},
    {WC_EDIT, "", IDC_CD_HELP, 5, 171, 410, 34, kCheckDeklHelpEdit},
    {WC_STATIC, "Visa:", IDC_CD_FILTER_LABEL, 5, 214, 22, 8, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_CD_FILTER, 30, 212, 100, 60, kCheckDeklTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_BUTTON, "Klarmarkera", IDC_CD_TOGGLE, 140, 211, 62, 14, kCheckDeklButton},
    {WC_BUTTON, "Gå &till", IDC_CD_GOTO, 206, 211, 62, 14, kCheckDeklButton},
    {WC_BUTTON, "#GRP{b:Visa typ}", IDC_CD_TYPE_GROUP, 5, 230, 250, 26, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "F&el", IDC_CD_ERRORS, 12, 242, 30, 10, kCheckDeklCheck},
    {WC_BUTTON, "s_CC_DEKLFEL:", IDC_CD_ERROR_ICON, 44, 241, 12, 12, kCheckDeklPicture},
    {WC_BUTTON, "&Varningar", IDC_CD_WARNINGS, 64, 242, 50, 10, kCheckDeklCheck},
    {WC_BUTTON, "s_CC_DEKLWAR:", IDC_CD_WARNING_ICON, 116, 241, 12, 12, kCheckDeklPicture},
    {WC_BUTTON, "S&para inställningar", IDC_CD_SAVE_SETTINGS, 150, 239, 96, 14, kCheckDeklButton},
    {WC_BUTTON, "&OK", IDC_CD_OK, 270, 241, 46, 14, kCheckDeklHidden},
    {WC_BUTTON, "&Avbryt", IDC_CD_CANCEL, 320, 241, 46, 14, kCheckDeklHidden},
    {WC_BUTTON, "S&kriv ut ...", IDC_CD_PRINT, 270, 224, 46, 14, kCheckDeklHidden},
    {WC_BUTTON, "&Hjälp", IDC_CD_HELP_BUTTON, 370, 241, 46, 14, kCheckDeklButton},
};
const DialogTemplate kCheckDeklPageTemplate{int(IDD_CHECKDEKL), WS_CHILD | 0x40, 0, 0, 0, 420, 260, "",
                                            "MS Sans Serif", 8, kCheckDeklPageItems, nullptr};
const CDialogTemplateRegistration kCheckDeklPageRegistration("Fjolmar2012", kCheckDeklPageTemplate);

// The variant for checking the template has no filter, type boxes or settings button, so code for
// those controls must cope with their absence. "Gå till" and "Avbryt" share one place, since
// OnInitDialog hides the first in check-only mode, where the second is shown.
const DialogItemTemplate kCheckDeklTemplateItems[] = {
    {WC_STATIC, "Kontroll av mallen", IDC_CD_TITLE, 0, 0, 10, 8, 0},
    {WC_STATIC, "Referens\tTyp\tBeskrivning\tText", IDC_CD_HEADER, 0, 0, 10, 8, 0},
    {WC_LISTBOX, "", IDC_CD_LIST, 5, 5, 410, 170, kCheckDeklListStyle},
    {WC_EDIT, "", IDC_CD_HELP, 5, 180, 410, 30, kCheckDeklHelpEdit},
    {WC_LISTBOX, "", IDC_CD_DESCRIPTIONS, 0, 0, 10, 10, 0},
    {WC_BUTTON, "Klarmarkera", IDC_CD_TOGGLE, 5, 216, 62, 14, kCheckDeklButton},
    {WC_BUTTON, "&Stäng", IDC_CD_OK, 220, 216, 46, 14, kCheckDeklButton},
    {WC_BUTTON, "Gå &till", IDC_CD_GOTO, 270, 216, 46, 14, kCheckDeklButton},
    {WC_BUTTON, "&Avbryt", IDC_CD_CANCEL, 270, 216, 46, 14, kCheckDeklHidden},
    {WC_BUTTON, "S&kriv ut ...", IDC_CD_PRINT, 320, 216, 46, 14, kCheckDeklButton},
    {WC_BUTTON, "&Hjälp", IDC_CD_HELP_BUTTON, 370, 216, 46, 14, kCheckDeklButton},
};
const DialogTemplate kCheckDeklTemplateTemplate{
    int(IDD_CHECKDEKL_TEMPLATE), WS_CHILD | 0x40, 0, 0, 0, 420, 236, "", "MS Sans Serif", 8, kCheckDeklTemplateItems,
    nullptr};
const CDialogTemplateRegistration kCheckDeklTemplateRegistration("Fjolmar2012", kCheckDeklTemplateTemplate);

// The list grows both ways; what stands below it moves with the bottom edge, the buttons with the corner. The
// free row takes the type group's caption.
const AnchorEntry kCheckDeklAnchors[] = {
    {IDC_CD_LIST, 1, 1},           {IDC_CD_HELP, 1, -1},         {IDC_CD_HELP_LABEL, 0, -1},
    {IDC_CD_TYPE_GROUP, 0, -1},    {IDC_CD_ERRORS, 0, -1},       {IDC_CD_ERROR_ICON, 0, -1},
    {IDC_CD_WARNINGS, 0, -1},      {IDC_CD_WARNING_ICON, 0, -1}, {IDC_CD_SAVE_SETTINGS, 0, -1},
    {IDC_CD_FILTER_LABEL, 0, -1},  {IDC_CD_FILTER, 0, -1},       {IDC_CD_TOGGLE, 0, -1},
    {IDC_CD_OK, -1, -1},           {IDC_CD_CANCEL, -1, -1},      {IDC_CD_PRINT, -1, -1},
    {IDC_CD_GOTO, -1, -1},         {IDC_CD_HELP_BUTTON, -1, -1}, {0, 0, 0},
    {-1, 0, 0},
};

// "Referens" 15, "Typ" 8, "Beskrivning" 20, "Text" 57 per cent; the list keeps the check's order.
const ColumnDef kCheckDeklColumns[] = {
    {0, 15, 1, 0, 0, "Referens"}, {0, 8, 1, 0, 0, "Typ"}, {0, 20, 1, 0, 0, "Beskrivning"},
    {0, 57, 1, 0, 0, "Text"},     {kColumnDefEnd},
};
constexpr WORD kCheckDeklHeaderStyle = WORD(kListStyleColumnLines | kListStyleNoSearch);
// Both the column's index and the position of the type among a line's tab-separated parts.
constexpr int kTypeColumn = 1;
// An item's position is the filter's value, 0, 1 or 2, which FillList tests and the closing
// stores; a new order would change the meaning of stored filters.
constexpr const char* kFilterItems[] = {"Alla kontroller", "Endast aktiva", "Endast klarmarkerade"};
// Written by FillList and recognised by TypeBitmap from the start of the type text. The user sees
// a picture instead of these words.
constexpr char kErrorToken[] = "1.Fel:";
constexpr char kWarningToken[] = "2.Varning:";
constexpr char kDoneSuffix[] = "¤";
// The colour DrawTransparentBitmap leaves out, so that the cell's background shows through the
// picture.
constexpr COLORREF kCheckDeklMagenta = RGB(255, 0, 255);
constexpr int kChainTextLevels = 10;

CString CheckLineToken(const CString& text, int index) { return GetToken(text, index, '\t'); }

// A reference and its detail behind a tab, as one column: the list's columns are its line's tabs.
CString ReferenceColumnText(CString reference) {
  reference.Replace('\t', ' ');
  return reference.Trim();
}

// A finding and the references of its chain, one line each; ten levels at most.
CString ChainText(const CCheck* check, int level) {
  // An empty reference ends the text here, even if the chain goes on behind it.
  if (!check || check->GetReference().IsEmpty()) return CString();
  // Levels 0 to 9 give ten references. A chain of twelve ends with "..." after the tenth, while
  // one of exactly ten ends without it, as the test for null comes first.
  if (level >= kChainTextLevels) return "\r\n...";
  return "\r\n" + check->GetReference() + ChainText(check->GetNext(), level + 1);
}

constexpr char kDoneMark[] = "(K)";
// In pixels. With a picture 12 wide, the done mark starts at 2 + 12 + 3 = 17 from the cell's left
// edge.
constexpr int kTypeBitmapInset = 2, kDoneMarkGap = 3;

// The type's bitmap, kept for the call; null when its type shows none.
struct TypeBitmap {
  explicit TypeBitmap(const CString& type) {
    // The pictures have to be in place before LoadBitmapA asks for them by name.
    EnsureCheckPictures();
    const char* name = type.Find(kErrorToken) == 0     ? kErrorBitmapName
                       : type.Find(kWarningToken) == 0 ? kWarningBitmapName
                                                       : nullptr;
    // Known is kept apart from the handle: if the bitmap fails to load, its width stays 0 and the
    // done mark is still drawn, at 2 + 0 + 3 = 5.
    known = name != nullptr;
    if (known) handle = LoadBitmapA(GetResourceModule(), name);
    if (handle) GetObjectA(HGDIOBJ(handle), sizeof info, &info);
  }
  ~TypeBitmap() {
    if (handle) DeleteObject(handle);
  }
  // A copy would delete the same bitmap handle a second time.
  TypeBitmap(const TypeBitmap&) = delete;
  TypeBitmap& operator=(const TypeBitmap&) = delete;
  bool known = false;  // an error or a warning
  HBITMAP handle = nullptr;
  BITMAP info{};
};

bool TypeIsDone(const CString& type) { return type.Right(1) == kDoneSuffix; }

// Where the done mark "(K)" starts, from the cell's left edge.
int DoneMarkOffset(const TypeBitmap& bitmap) { return kTypeBitmapInset + int(bitmap.info.bmWidth) + kDoneMarkGap; }

void DrawTypeBitmap(HDC dc, const CString& type, const RECT& cell) {
  const TypeBitmap bitmap(type);
  if (bitmap.handle) {
    const HDC source = CreateCompatibleDC(dc);
    const HBITMAP old = SelectObject(source, bitmap.handle);
    // Centred in height: in a cell 20 high, a bitmap 12 high starts 4 below the top.
    const int top = cell.top + (cell.bottom - cell.top - bitmap.info.bmHeight) / 2;
    DrawTransparentBitmap(dc, cell.left + kTypeBitmapInset, top, bitmap.info.bmWidth, bitmap.info.bmHeight, source,
                          kCheckDeklMagenta);
    // The bitmap must be out of the device context before TypeBitmap's destructor deletes it at
    // the end of the function, as GDI does not delete a selected bitmap.
    SelectObject(source, old);
    DeleteDC(source);
  }
  if (!bitmap.known || !TypeIsDone(type)) return;
  RECT mark = cell;
  mark.left = cell.left + DoneMarkOffset(bitmap);
  DrawTextA(dc, kDoneMark, -1, &mark, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

CString CheckDeklProfileSection() {
  CApp* app = GetShellApp();
  return app ? app->GetProfileSection() : CString();
}

}  // namespace

// ---- the list ----

void CCheckDeklList::GetItemColumnText(CString& text, int item, int column) {
  // The type's text is only a key for the picture, so whoever asks for the column's text gets
  // none.
  if (column == kTypeColumn) {
    text.Empty();
    return;
  }
  CPList::GetItemColumnText(text, item, column);
}

void CCheckDeklList::DrawItemText(const DRAWITEMSTRUCT& item, int column, const RECT& rect) {
  const CCheck* finding = dialog_.FindingOfLine(int(item.itemID));
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // Done findings are greyed only under "Alla kontroller", where they stand among active ones;
  // under "Endast klarmarkerade" every line would be grey. The colour is set before anything is
  // drawn, so it also holds for the "(K)". Selected lines and a disabled list keep the colour they
  // have.
  if (finding && finding->done && dialog_.GetFilter() == 0 && !selected && IsWindowEnabled())
    SetTextColor(item.hDC, GetSysColor(COLOR_GRAYTEXT));
  if (column != kTypeColumn) return CPList::DrawItemText(item, column, rect);
  // The type is taken from the whole line, because GetItemColumnText returns nothing for this
  // column.
  CString line;
  GetItemText(line, int(item.itemID));
  DrawTypeBitmap(item.hDC, CheckLineToken(line, kTypeColumn), rect);
}

// Has to follow what DrawTypeBitmap draws: the inset and the picture, and for a done finding the
// gap and "(K)" as well. If one is changed without the other, a fitted column cuts the mark off or
// leaves a gap.
int CCheckDeklList::GetCellTextWidth(HDC dc, int column, const CString& type) {
  if (column != kTypeColumn) return CPList::GetCellTextWidth(dc, column, type);
  const TypeBitmap bitmap(type);
  int width = kTypeBitmapInset + int(bitmap.info.bmWidth);
  if (bitmap.known && TypeIsDone(type)) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, kDoneMark, int(sizeof kDoneMark) - 1, &extent);
    width = DoneMarkOffset(bitmap) + int(extent.cx);
  }
  return width + ListCellPadding(GetHeader() ? GetHeader()->GetColumn(column) : nullptr);
}

// ---- the dialog ----

IMPLEMENT_DYNAMIC(CCheckDeklDlg, CBaseDialog2)

BEGIN_MESSAGE_MAP(CCheckDeklDlg, CBaseDialog2)
  ON_COMMAND(IDC_CD_TOGGLE, OnToggleDone)
  ON_COMMAND(ID_CD_TOGGLE_DONE, OnToggleDone)
  ON_UPDATE_COMMAND_UI(ID_CD_TOGGLE_DONE, OnUpdateToggleDone)
  ON_COMMAND(IDC_CD_GOTO, OnGoTo)
  ON_COMMAND(IDC_CD_SAVE_SETTINGS, OnSaveSettings)
  ON_COMMAND(IDC_CD_OK, OnOK)
  ON_COMMAND(IDC_CD_CANCEL, OnCancelButtonClicked)
  ON_COMMAND(IDC_CD_PRINT, OnPrint)
  ON_COMMAND(ID_CD_REFRESH, OnRefreshCommand)
  ON_CBN_SELCHANGE(IDC_CD_FILTER, OnShowComboChange)
  ON_BN_CLICKED(IDC_CD_ERRORS, OnTypeBoxChanged)
  ON_BN_CLICKED(IDC_CD_WARNINGS, OnTypeBoxChanged)
  ON_LBN_SELCHANGE(IDC_CD_LIST, OnListSelectionChanged)
  ON_LBN_DBLCLK(IDC_CD_LIST, OnListDoubleClick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCheckDeklDlg::CCheckDeklDlg(UINT templateId, const CString& title, CWnd* parent)
    : CBaseDialog2(templateId, parent), title_(title) {
  CApp* app = GetShellApp();
  // The warnings box starts from the user's saved setting, and is ticked when there is none.
  showWarnings_ = app ? int(app->GetProfileInt(CheckDeklProfileSection(), "DeklKollWarning", 1)) : 1;
  runGroups_ = [](CCheckList& list) { RunAllCheckGroups(list); };
}

CCheckDeklDlg::~CCheckDeklDlg() {
  // The lines hold plain pointers into findings_, so they are dropped before the findings.
  lineFindings_.clear();
  findings_.RemoveAll();
}

// Runs the balance sheet's checks or the other statement's, never both. With wholeCheck_ false,
// StoreCheckDoneMarks is told that the findings cover only a part of the checks.
void CCheckDeklDlg::SetStatementOnly(bool balanceSheet) {
  wholeCheck_ = false;
  runGroups_ = [balanceSheet](CCheckList& list) { CheckBrRrGroup(list, balanceSheet, !balanceSheet); };
}

// The caller must say whether its runner covers the whole check, since that is passed on when the
// marks are stored.
void CCheckDeklDlg::SetGroupRunner(std::function<void(CCheckList&)> runner, bool wholeCheck) {
  runGroups_ = std::move(runner);
  wholeCheck_ = wholeCheck;
}

void CCheckDeklDlg::SetMainWindowGroups() {
  runGroups_ = [](CCheckList& list) {
    for (int group : MainWindowCheckGroups()) RunCheckGroup(list, group);
  };
}

// What refers to the findings goes first, the pointers and the list's lines, and only then the
// findings, so that no line is drawn from a finding that is gone. Without a window list_ is null,
// and the checks run all the same.
void CCheckDeklDlg::RunAllChecks() {
  lineFindings_.clear();
  if (list_ && list_->m_hWnd) list_->ResetContent();
  findings_.RemoveAll();
  runGroups_(findings_);
}

// Counts what RunAllChecks last found, so that has to be called first. The stored marks are
// applied before the counting.
int CCheckDeklDlg::CountFindings(int& errors, int& warnings) {
  ApplyCheckDoneMarks(findings_);
  return findings_.CountErrorsAndWarnings(errors, warnings);
}

int CCheckDeklDlg::RunModal(CWnd* parent) {
  // Must be set before the container opens: OnInitDialog shows OK and Cancel by it, and OnDestroy
  // leaves the storing of marks to OnOK.
  modal_ = true;
  CModalContainerDlg container(this, parent);
  return int(container.DoModal());
}

void CCheckDeklDlg::Refresh() {
  // Works only between OnInitDialog and OnDestroy, while there is a list to fill.
  if (!initialised_) return;
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  RunAllChecks();
  // Comes before FillList, which reads the marks for the filter and the type column.
  ApplyCheckDoneMarks(findings_);
  FillList();
  if (app) app->EndWaitCursor();
}

CString CCheckDeklDlg::GetFindingsText() const {
  CString text;
  for (int i = 0; i < findings_.GetCount(); ++i) {
    const CCheck* check = findings_.GetAt(i);
    if (check->IsHeader()) continue;
    // Tabs separate the findings in the result, so none may remain inside a piece. In the
    // references they become spaces, in the finding's own text they are removed: "A", tab, "B"
    // with the reference "R" gives "AB" and "R" on the next line.
    CString chain = ChainText(check, 0);
    chain.Replace('\t', ' ');
    CString piece = check->GetText() + chain;
    piece.Remove('\t');
    if (!text.IsEmpty()) text += "\t";
    text += piece;
  }
  return text;
}

bool CCheckDeklDlg::HasSelection() { return SelectedFinding() != nullptr; }

void CCheckDeklDlg::StoreDoneMarks() { StoreCheckDoneMarks(findings_, wholeCheck_); }

CCheck* CCheckDeklDlg::FindingOfLine(int line) const {
  // A list without a selection reports -1, which gives null here like any other line outside the
  // list.
  return line >= 0 && size_t(line) < lineFindings_.size() ? lineFindings_[size_t(line)] : nullptr;
}

CCheck* CCheckDeklDlg::SelectedFinding() { return list_ ? FindingOfLine(list_->GetCurSel()) : nullptr; }

bool CCheckDeklDlg::ShowsKind(int32_t kind) const {
  // Whatever is not an error follows the warnings box.
  return kind == kCheckError ? showErrors_ != 0 : showWarnings_ != 0;
}

BOOL CCheckDeklDlg::OnInitDialog() {
  CRect designed;
  // Measured before the base class's OnInitDialog, after which the window need not have the
  // template's size any more.
  GetClientRect(&designed);
  CBaseDialog2::OnInitDialog();
  EnsureCheckPictures();
  list_ = std::make_unique<CCheckDeklList>(*this);
  list_->Attach(this, IDC_CD_LIST, kCheckDeklHeaderStyle);
  list_->CreateHeader(kCheckDeklColumns);
  // Set before Refresh, which would otherwise return without running the checks.
  initialised_ = true;
  Refresh();
  const bool showOkCancel = checkOnly_ || modal_;
  // The finding cannot be gone to in this mode; OnGoTo refuses as well, which also covers a double
  // click.
  if (checkOnly_) ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CD_GOTO), SW_HIDE);
  for (int id : {int(IDC_CD_OK), int(IDC_CD_CANCEL)}) {
    if (!showOkCancel) continue;
    ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
  }
  if (!title_.IsEmpty()) SetCaptionText(title_);
  ::SetDlgItemText(m_hWnd, IDC_CD_HELP, kNoHelp);
  ::CheckDlgButton(m_hWnd, IDC_CD_WARNINGS, showWarnings_ ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_CD_ERRORS, showErrors_ ? BST_CHECKED : BST_UNCHECKED);
  filter_ = GetCheckListFilter();
  if (const HWND combo = ::GetDlgItem(m_hWnd, IDC_CD_FILTER)) {
    for (const char* item : kFilterItems) ::SendMessage(combo, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(item)));
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(filter_), 0);
  }
  // Fills the list a second time, because the closing's filter was not yet read when Refresh
  // filled it.
  FillList();
  // The base placed a page over its view's work area: the anchors measure from the layout as designed.
  anchors_.assign(std::begin(kCheckDeklAnchors), std::end(kCheckDeklAnchors));
  // Done before the table's address is handed over, since a change to the vector could move its
  // contents.
  AddGroupCaptionToAnchors(*this, anchors_, IDC_CD_TYPE_GROUP);
  SetResizeTable(anchors_.data(), designed.Width(), designed.Height());
  UpdateSelectionControls();
  return TRUE;
}

void CCheckDeklDlg::FillList() {
  // The flag keeps a call that arrives during the filling from starting another one, which would
  // mix up lines and pointers.
  if (filling_ || !list_ || !list_->m_hWnd) return;
  filling_ = true;
  list_->ResetContent();
  lineFindings_.clear();
  CString group, lastShown;
  for (int i = 0; i < findings_.GetCount(); ++i) {
    CCheck* element = findings_.GetAt(i);
    // An element with both keys at -1 is a group's heading: it gives the following findings their
    // first column and gets no line of its own.
    if (element->chainKey == -1 && element->id == -1) {
      group = CheckLineToken(element->GetText(), 0);
      continue;
    }
    const CString description = CheckLineToken(element->GetText(), 1);
    if (!ShowsKind(element->kind)) continue;  // the chain goes by the type of its first finding
    for (CCheck* check = element; check; check = check->GetNext()) {
      // The done filter works on each link, unlike the type filter. Under "Endast aktiva" a chain
      // of three whose second link is done shows the first and the third.
      if ((filter_ == 1 && check->done) || (filter_ == 2 && !check->done)) continue;
      // The group's name stands only on its first shown line. lastShown changes with shown lines
      // alone, so if the filter takes a group's first finding, the next one shown carries the
      // name.
      CString line = group.CompareNoCase(lastShown) != 0 ? group : CString();
      line += "\t";
      line += check->kind == kCheckError ? kErrorToken : kWarningToken;
      if (check->done) line += kDoneSuffix;
      line += "\t" + description + "\t" + ReferenceColumnText(check->GetReference());
      list_->AddString(line);
      // Added in step with AddString, so that line n of the list is lineFindings_[n].
      lineFindings_.push_back(check);
      lastShown = group;
    }
  }
  // The findings' texts vary far more than any fixed shares allow: each column fits the texts shown, "Text" takes
  // the rest; widths the user dragged stay.
  const CPListHeader* header = list_->GetHeader();
  if (header && (header->IsNaturalLayout() || header->IsFitted())) list_->FitColumnsToTexts();
  filling_ = false;
  // The refill cleared the selection, so the help text and the buttons must be brought in line.
  UpdateSelectionControls();
}

void CCheckDeklDlg::UpdateSelectionControls() {
  if (!m_hWnd) return;
  const CCheck* selected = SelectedFinding();
  CString help;
  if (selected) help = selected->GetHelpText();
  // A selected finding without help gets the standard text, while no selection leaves the field
  // empty.
  if (selected && help.IsEmpty()) help = kNoHelp;
  ::SetDlgItemText(m_hWnd, IDC_CD_HELP, help);
  ::SetDlgItemText(m_hWnd, IDC_CD_TOGGLE, selected && selected->done ? "Aktivera" : "Klarmarkera");
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CD_TOGGLE), selected ? TRUE : FALSE);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CD_GOTO), selected && !selected->IsHeader() ? TRUE : FALSE);
}

void CCheckDeklDlg::OnListSelectionChanged() { UpdateSelectionControls(); }

void CCheckDeklDlg::OnListDoubleClick() {
  if (SelectedFinding()) OnGoTo();
}

void CCheckDeklDlg::OnToggleDone() {
  CBokfData* closing = GetBokfData();
  // If the closing refuses to be edited, nothing is marked.
  if (closing && !closing->BeginEdit(0)) return;
  if (CCheck* selected = SelectedFinding()) {
    // Errors cannot be marked done. The return comes before the closing is marked changed.
    if (selected->kind == kCheckError) {
      ShowWarning(kCannotMarkError);
      return;
    }
    selected->done = !selected->done;
    // Only marking sets date and signature; making the finding active again leaves the old ones in
    // place.
    if (selected->done) {
      selected->doneDate.SetToday();
      selected->signature = GetCurrentCompanyData().signature.GetString();
    }
  }
  const int line = list_ ? list_->GetCurSel() : -1;
  FillList();
  if (list_ && line >= 0 && line < list_->GetCount()) list_->SetCurSel(line);
  // Needed although FillList has done the same: it ran without a selection, and SetCurSel from
  // code sends no selection message.
  UpdateSelectionControls();
  SetClosingModified();
}

void CCheckDeklDlg::OnUpdateToggleDone(CCmdUI* ui) { ui->Enable(HasSelection()); }

void CCheckDeklDlg::OnGoTo() {
  CCheck* selected = SelectedFinding();
  if (checkOnly_ || !selected || selected->IsHeader()) return;
  // The dialog closes before the finding opens its place.
  CloseDialog(IDC_CD_GOTO);
  selected->GoTo();
}

void CCheckDeklDlg::OnShowComboChange() {
  const int chosen = int(::SendDlgItemMessage(m_hWnd, IDC_CD_FILTER, CB_GETCURSEL, 0, 0));
  // Nothing chosen, or the same item again, returns early and so does not mark the closing
  // changed.
  if (chosen < 0 || chosen == filter_) return;
  filter_ = chosen;
  SetCheckListFilter(chosen);
  SetClosingModified();
  FillList();
}

// The boxes apply to this window only; the warnings box outlasts it through OnSaveSettings.
void CCheckDeklDlg::OnTypeBoxChanged() {
  showErrors_ = ::IsDlgButtonChecked(m_hWnd, IDC_CD_ERRORS) == BST_CHECKED ? 1 : 0;
  showWarnings_ = ::IsDlgButtonChecked(m_hWnd, IDC_CD_WARNINGS) == BST_CHECKED ? 1 : 0;
  FillList();
}

void CCheckDeklDlg::OnSaveSettings() {
  showWarnings_ = ::IsDlgButtonChecked(m_hWnd, IDC_CD_WARNINGS) == BST_CHECKED ? 1 : 0;
  // Only the warnings box is saved. The constructor of the next dialog reads the "1" or "0" back
  // as a number.
  if (CApp* app = GetShellApp()) app->WriteProfileString(CheckDeklProfileSection(), "DeklKollWarning", showWarnings_ ? "1" : "0");
}

void CCheckDeklDlg::OnOK() {
  // Stored here because OnDestroy skips the marks in a modal run.
  StoreDoneMarks();
  CloseDialog(IDOK);
}

// Closes without storing, so in a modal run marks made since it opened do not reach the closing's
// stored ones.
void CCheckDeklDlg::OnCancelButtonClicked() { CloseDialog(IDC_CD_CANCEL); }

void CCheckDeklDlg::OnPrint() {
  // The print gets findings_ as a whole, not the lines the filter lets through.
  CCheckDeklPrint print(findings_);
  PrintOrPreview(&print, true, 0, true, nullptr);
}

// The page is left: the filter stays with the closing, and the marks become this run's. A modal run stores them on
// OK alone.
void CCheckDeklDlg::OnDestroy() {
  if (initialised_ && !modal_) {
    SetCheckListFilter(filter_);
    StoreDoneMarks();
  }
  // From here on Refresh does nothing, as the list's window is going away.
  initialised_ = false;
  CBaseDialog2::OnDestroy();
}

int RunClosingCheckDialog(CWnd* parent, UINT templateId, const CString& title) {
  CCheckDeklDlg dialog(templateId, title);
  dialog.SetMainWindowGroups();
  dialog.RunAllChecks();
  // The checks have run without a window, so an empty result needs only a message. The 1 returned
  // then equals IDOK, and callers see the same as after OK.
  if (dialog.FoundNothing()) {
    ShowInfo(kNothingFound);
    return 1;
  }
  return dialog.RunModal(parent);
}

// True when nothing was found or the user chose OK, false when the dialog was left another way.
// Mode and statement are set before the checks run, as the runner decides what they cover.
bool RunTemplateCheckDialog(CWnd* parent, bool balanceSheet, bool showAllClear) {
  CCheckDeklDlg dialog(IDD_CHECKDEKL_TEMPLATE, "Kontroll av mallen");
  dialog.SetCheckOnlyMode(true);
  dialog.SetStatementOnly(balanceSheet);
  dialog.RunAllChecks();
  if (dialog.FoundNothing()) {
    if (showAllClear) ShowWarning(kNothingFound);
    return true;
  }
  return dialog.RunModal(parent) == IDOK;
}

// Opens no window and applies no done marks; the text is built from what the chosen statement's
// checks found.
CString TemplateCheckFindingsText(bool balanceSheet) {
  CCheckDeklDlg dialog(IDD_CHECKDEKL_TEMPLATE, "Kontroll av mallen");
  dialog.SetCheckOnlyMode(true);
  dialog.SetStatementOnly(balanceSheet);
  dialog.RunAllChecks();
  return dialog.GetFindingsText();
}

// Uses the constructor's runner, which takes all check groups, whereas RunClosingCheckDialog takes
// the main window's.
void CountClosingCheck(int& errors, int& warnings) {
  CCheckDeklDlg dialog(IDD_CHECKDEKL);
  dialog.RunAllChecks();
  dialog.CountFindings(errors, warnings);
}
