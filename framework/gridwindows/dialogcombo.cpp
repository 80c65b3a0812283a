// The dialog combo window: creation over a placeholder, the owner protocol, the button, clicks and the messages
// it passes between its edit and its owner.

#include "framework/gridwindows/dialogcombo.h"

#include "framework/controls/appsupport.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/opendropdown.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/combodialogdata.h"
#include "framework/gridwindows/datecontroldata.h"
#include "framework/lists/listcolumn.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "framework/text/wildcard.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"

IMPLEMENT_DYNAMIC(CPDialogCombo, CWnd)

namespace {

// Two untitled columns: the key and the text.
const ColumnDef kDefaultColumns[] = {{0, 50, 1, 1, 0, nullptr, nullptr, 0},
                                     {0, 50, 1, 1, 0, nullptr, nullptr, 0},
                                     {kColumnDefEnd, 0, 0, 0, 0, nullptr, nullptr, 0}};
// Serves as the default when the user setting is read, so getting it back means that nothing is
// forced.
constexpr int kUnforcedSetting = 99;

CPDialog2* OwnerDialog(CWnd* owner) { return DYNAMIC_DOWNCAST(CPDialog2, owner); }
// IDialogComboOwner is not derived from CWnd, so this is a cast across to another base of the
// owner's class. It gives null for an owner that does not implement the interface.
IDialogComboOwner* OwnerView(CWnd* owner) { return dynamic_cast<IDialogComboOwner*>(owner); }
CPComboDialogData* ComboData(CObject* data) { return DYNAMIC_DOWNCAST(CPComboDialogData, data); }

}  // namespace

CRegisterDialogCombo::CRegisterDialogCombo() { EnsureDialogComboClass(); }

// Nothing else registers the class in the running program: without it no dialog combo, in a dialog or in a grid
// cell, gets a window, and nothing can be typed or chosen in it.
bool EnsureDialogComboClass() {
  WNDCLASS wc{};
  // RegisterClass fails for a name that is already registered, so a repeated call has to end here
  // with true.
  if (GetClassInfo(nullptr, kDialogComboClass, &wc)) return true;
  wc = WNDCLASS{};
  // With CS_DBLCLKS the second of two quick clicks arrives as WM_LBUTTONDBLCLK. WindowProc treats
  // that as another click, so quick clicks on the button all count.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kDialogComboClass;
  return RegisterClass(&wc) != 0;
}

// Windows refuses to unregister a class while a window of it exists, so the combos have to be
// destroyed before this object.
CRegisterDialogCombo::~CRegisterDialogCombo() { UnregisterClass(kDialogComboClass, nullptr); }

CPDialogCombo::CPDialogCombo() { newButtonWidth.SetNull(); }

CPDialogCombo::~CPDialogCombo() {
  if (edit_ && edit_->m_hWnd) edit_->DestroyWindow();
  if (m_hWnd) DestroyWindow();
  // The data goes last because the edit and the combo both point to it. Without ownsData it stays
  // with whoever attached it and must outlive the combo.
  if (ownsData) delete data_;
}

void CPDialogCombo::Create(CWnd* owner, int id, CObject* data) {
  // Owner and data are stored before the checks, so they are set even when no placeholder is found
  // and no window is made.
  owner_ = owner;
  data_ = data;
  if (!owner || !owner->m_hWnd || edit_) return;
  const HWND placeholder = ::GetDlgItem(owner->m_hWnd, id);
  if (!placeholder) return;
  id_ = id;
  if (CPDialog2* dialog = OwnerDialog(owner)) editId_ = dialog->FindFreeControlId();
  const CRect rect = GetChildRectInParent(placeholder);
  // The rectangle and the predecessor in the z-order can only be read while the placeholder
  // exists. Dialogs tab through their controls in z-order, so the combo must take the same place;
  // no predecessor means it was the first, hence HWND_TOP below.
  const HWND before = ::GetWindow(placeholder, GW_HWNDPREV);
  ::DestroyWindow(placeholder);
  if (!EnsureDialogComboClass() || !CWnd::CreateEx(0, kDialogComboClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect.left, rect.top,
                      rect.Width(), rect.Height(), owner->m_hWnd, reinterpret_cast<HMENU>(intptr_t(id))))
    return;
  ::SetWindowPos(m_hWnd, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  // Leaves room for the button at the right: a placeholder 100 wide and 22 high with an 18 pixel
  // button gives the edit the rectangle (1, 1) to (81, 19).
  CreateEditPart(CRect(1, 1, rect.Width() - buttonWidth_ - 1, rect.Height() - 3));
  if (DYNAMIC_DOWNCAST(CPDialog, owner)) Register(owner, id);
}

bool CPDialogCombo::CreateEditPart(const RECT& rect) {
  if (edit_) return false;
  // An id that Create got from a CPDialog2 is kept. Combos of other owners share this number, so
  // their edits are told apart by window handle, as OnWindowCommand does.
  if (!editId_) editId_ = 20001;
  // The edit object stays even if its window cannot be created, so a set edit_ does not prove that
  // there is a window; code that needs one tests m_hWnd too.
  edit_ = std::make_unique<CPDialogComboEdit>();
  return edit_->Create(this, editId_, rect, data_);
}

void CPDialogCombo::PostNcDestroy() {
  // With autoDelete the object must come from new and have no other owner, and it must not be
  // touched once its window is destroyed.
  if (autoDelete) delete this;
}

// --- owner protocol ---

int CPDialogCombo::GetDisplayColumn(int id) {
  // The attached data object has no say in the display column; without a dialog or view to answer,
  // it is column 0.
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) return dialog->GetComboDisplayColumn(id);
  if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) return view->GetComboDisplayColumn(id);
  return 0;
}

void CPDialogCombo::FormatText(CString& out, int id, const char* rowText) {
  if (CPComboDialogData* data = ComboData(data_)) return data->FormatText(out, rowText);
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) return dialog->FormatComboDialogText(out, id, rowText);
  if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) return view->FormatComboDialogText(out, id, rowText);
  out = rowText ? rowText : "";
  // With nobody to format the row, its fields are joined: "12", a tab and "Berlin" become "12 -
  // Berlin".
  out.Replace("\t", " - ");
}

void CPDialogCombo::FillList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (CPComboDialogData* data = ComboData(data_)) {
    data->FillList(id, list, typedText, notTyped);
    return;
  }
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) return dialog->FillComboDialogList(id, list, typedText, notTyped);
  if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) view->FillComboDialogList(id, list, typedText, notTyped);
}

void CPDialogCombo::GetHeaderText(CString& out) {
  out.Empty();
  if (CPComboDialogData* data = ComboData(data_)) return data->GetHeaderText(out);
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) return dialog->GetComboDialogHeader(out, id_);
  if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) view->GetComboDialogHeader(out, id_);
}

const ColumnDef* CPDialogCombo::GetColumnTable() {
  const ColumnDef* table = nullptr;
  // Only the first source found is asked. If it has no table, the next one is not tried and the
  // two default columns are used.
  if (CPComboDialogData* data = ComboData(data_)) table = data->GetColumnTable();
  else if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) table = dialog->GetComboDialogColumns(id_);
  else if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) table = view->GetComboDialogColumns(id_);
  return table ? table : kDefaultColumns;
}

void CPDialogCombo::OnNewButton() {
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) return dialog->OnComboDialogNew(id_);
  if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) view->OnComboDialogNew(id_);
}

CImageList* CPDialogCombo::GetImageList(int id) {
  CImageList* images = nullptr;
  if (CPDialog2* dialog = OwnerDialog(ProtocolOwner())) images = dialog->GetComboDialogImageList(id);
  else if (IDialogComboOwner* view = OwnerView(ProtocolOwner())) images = view->GetComboDialogImageList(id);
  return images;
}

CFont* CPDialogCombo::GetOwnerFont() { return owner_ ? CFont::FromHandle(HFONT(owner_->SendMessage(WM_GETFONT))) : nullptr; }

// --- value operations ---

void CPDialogCombo::CloseDropDown() {
  if (edit_) CloseOpenDialogCombo();
}

bool CPDialogCombo::CancelDropDown() { return edit_ && edit_->CancelDropDown(); }

void CPDialogCombo::GetText(CString& out) {
  out.Empty();
  if (edit_) edit_->GetValueText(out);
}

void CPDialogCombo::GetKeyText(CString& out) { out = edit_ ? edit_->GetKeyText() : CString(); }

void CPDialogCombo::SetText(const char* text) {
  // The edit raises its setting flag while it writes. OnEditChange returns on that flag, so a text
  // set by the program neither filters nor opens a drop-down.
  if (edit_) edit_->WriteTextQuietly(text);
}

void CPDialogCombo::SetKeyValue(int number) {
  CString text;
  text.Format("%d", number);
  SetKeyText(text);
}

void CPDialogCombo::SetKeyText(const char* text) {
  if (edit_) edit_->SetKeyTextQuietly(text);
}

void CPDialogCombo::RefreshDate() {
  if (edit_) edit_->ShowDataDate();
}

void CPDialogCombo::LoadFromConnector() {
  auto* date = DYNAMIC_DOWNCAST(CPDateControlData, data_);
  if (!date) return;
  // A combo bound to a date value shows the value, which the program may have changed behind it; an unbound one
  // reads its own text again.
  if (!GetConnector()) return date->ReloadFromCombo();
  // The selection has to be loaded before RefreshDate, which makes the edit show the date held by
  // the data.
  date->LoadFromControl();
  RefreshDate();
}

bool CPDialogCombo::HandleKey(UINT key, UINT, UINT) {
  if (!owner_) return false;
  // The messages are posted, not sent, so the key is fully handled before the focus moves or the
  // dialog closes. With lParam 0, wParam is a direction: 1 goes back, so Shift reverses Enter as
  // well as Tab.
  if (key == VK_TAB || key == VK_RETURN) owner_->PostMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
  if (key == VK_ESCAPE) owner_->PostMessage(WM_COMMAND, IDCANCEL, LPARAM(m_hWnd));
  return false;
}

void CPDialogCombo::AttachAutoDropDownFlag(bool* flag) {
  CAppSupport* support = GetAppSupport();
  const int setting = support ? support->GetUserSettingInt(LoadResString(support->GetProductNameId()),
                                                           "ForceAutoDropDownSetting", kUnforcedSetting)
                              : kUnforcedSetting;
  if (setting == kUnforcedSetting) {
    // Only the pointer is kept, and SetAutoDropDown writes through it, so the caller's flag must
    // live as long as the combo uses it.
    autoDropDownFlag_ = flag;
    return;
  }
  // A forced value lives in the combo itself: 0 is off, anything else on. The caller's flag is
  // then neither read nor written.
  forcedAutoDropDown_ = setting != 0;
  autoDropDownFlag_ = &forcedAutoDropDown_;
}

// --- window ---

LRESULT CPDialogCombo::NotifyOwner(UINT message) { return NotifyParentCtrl(m_hWnd, message); }

bool CPDialogCombo::IsButtonPoint(int x) const {
  CRect client;
  GetClientRect(&client);
  // With a client width of 100 and a button width of 18, the button begins at x = 82. The height
  // is not checked.
  return x >= client.right - buttonWidth_;
}

void CPDialogCombo::OnClick(UINT flags, int x, int y) {
  if (!edit_) return;
  if (!IsButtonPoint(x)) {
    if (!CPEditOptions::SelectAllOnFocus) edit_->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(x, y));
    return;
  }
  // An answer of 0 refuses the change. The question comes before both opening and closing, so
  // after a refusal an open drop-down stays open.
  if (!SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0)) {
    NotifyOwner(PWM_CHANGE_REFUSED);
    return;
  }
  // A click on the button while a drop-down is open only closes it; opening takes another click.
  if (CPBaseComboDialog* open = GetOpenComboDialog()) {
    open->Close(false, true);
    return;
  }
  edit_->OpenDropDown(CRect());
}

void CPDialogCombo::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = CDC::FromHandle(BeginPaint(m_hWnd, &ps));
  CRect client;
  GetClientRect(&client);
  const HWND focus = ::GetFocus();
  // The focus normally sits in the edit, so its window counts as well; otherwise the button would
  // hardly ever be drawn as focused.
  const bool focused = focus == m_hWnd || (edit_ && focus == edit_->m_hWnd);
  CRect button = client;
  button.left = client.right - buttonWidth_ + (IsGridCell() ? 4 : 2);
  const bool enabled = IsWindowEnabled() != FALSE;
  if (!IsGridCell() && enabled) {
    dc->Draw3dRect(&button, focused ? 0xC8D0D4 : GetSysColor(COLOR_BTNHIGHLIGHT),
                   focused ? GetSysColor(COLOR_3DDKSHADOW) : GetSysColor(COLOR_BTNSHADOW));
    CRect inner = button;
    inner.DeflateRect(1, 1);
    dc->Draw3dRect(&inner, focused ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNFACE),
                   focused ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNFACE));
  } else if (!enabled) {
    dc->FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
  }
  const CRect inner(client.right - buttonWidth_ + 4, client.top + 2, client.right - 2, client.bottom - 2);
  dc->FillSolidRect(&inner, GetSysColor(COLOR_BTNFACE));
  // The glyph: a small arrow pointing down, or the calendar's sheet in date mode.
  const COLORREF ink = enabled ? 0 : GetSysColor(COLOR_GRAYTEXT);
  const CPoint centre = inner.CenterPoint();
  if (edit_ && edit_->IsDateMode()) {
    const CRect sheet(centre.x - 4, centre.y - 4, centre.x + 5, centre.y + 4);
    dc->FillSolidRect(CRect(sheet.left, sheet.top, sheet.right, sheet.top + 2), 0x800000);
    dc->Draw3dRect(&sheet, ink, ink);
  } else {
    // Each row is one pixel high and loses a pixel at both ends, so the widths run 7, 5, 3, 1 and
    // form the point.
    for (int row = 0; row < 4; ++row)
      dc->FillSolidRect(CRect(centre.x - 3 + row, centre.y - 2 + row, centre.x + 4 - row, centre.y - 1 + row), ink);
  }
  EndPaint(m_hWnd, &ps);
}

void CPDialogCombo::OnEditChange() {
  if (!edit_ || edit_->IsSettingText() || edit_->WantsEnterKey()) return;
  // Texts the program writes while the user is elsewhere are no typing.
  if (::GetFocus() != edit_->m_hWnd) return;
  // Only one drop-down can be open. If it belongs to another combo, typing here neither refreshes
  // it nor opens a second one.
  CPBaseComboDialog* open = GetOpenComboDialog();
  if (open) {
    if (open->GetEdit() == edit_.get()) open->RefreshList();
    return;
  }
  if (!edit_->IsDateMode() && IsAutoDropDown()) edit_->OpenDropDown(CRect());
}

LRESULT CPDialogCombo::OnWindowCommand(WPARAM wParam, LPARAM lParam) {
  const HWND child = reinterpret_cast<HWND>(lParam);
  if (child && edit_ && child == edit_->m_hWnd) {
    // The change is handled first, so the list is already refreshed or opened when the edit gets
    // its own notification back as PWM_CTRL_COMMAND.
    if (HIWORD(DWORD(wParam)) == EN_CHANGE) OnEditChange();
    ::SendMessage(child, PWM_CTRL_COMMAND, wParam, lParam);
  }
  return Default();
}

LRESULT CPDialogCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PWM_QUERY_CHANGE:
    case PWM_CHANGED:
    case PWM_SETFOCUS:
    case PWM_CHANGE_REFUSED:
      // The edit's parent is the combo, so its notifications arrive here. They are sent on in the
      // combo's name, and the owner deals with one control.
      return NotifyOwner(message);
    case PWM_REQUEST:
      return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
    case PWM_QUERY_COLORS:
      return 1;
    case PWM_VALIDATE:
      // The edit's answer 0 becomes 3; any other answer, or a combo without an edit, gives 2.
      return edit_ && edit_->SendMessage(PWM_VALIDATE) == 0 ? 3 : 2;
    case WM_SETFONT:
      if (edit_ && edit_->m_hWnd) edit_->SendMessage(WM_SETFONT, wParam, TRUE);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      // The focus moves before the click is handled. SetFocus runs the WM_SETFOCUS case below,
      // which tells the owner and passes the focus to the edit.
      if (edit_ && ::GetFocus() != edit_->m_hWnd) SetFocus();
      OnClick(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnClick(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_SETFOCUS:
      if (!edit_ || ::GetFocus() == edit_->m_hWnd) return 0;
      // The owner hears of the focus before the edit receives it. Its handler runs inside this
      // call, so the edit's window is tested only afterwards.
      if (owner_) owner_->SendMessage(PWM_SETFOCUS, MakeCtrlWParam(PWM_SETFOCUS, id_), LPARAM(m_hWnd));
      Default();
      if (edit_->m_hWnd) edit_->SetFocus();
      return 0;
    case WM_SETCURSOR: {
      if (!owner_) return 0;
      POINT cursor;
      GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      CRect client;
      GetClientRect(&client);
      // In a grid cell the hand cursor begins 5 pixels further right, because Paint also starts
      // the button later there.
      const int left = client.right - buttonWidth_ + (IsGridCell() ? 5 : 0);
      if (cursor.x < left || !client.PtInRect(cursor)) return 0;
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return 1;
    }
    case WM_ENABLE:
      // The edit is made read-only, not disabled. The repaint below is needed because Paint
      // chooses the button's colours by the enabled state.
      if (edit_) edit_->SetFlags(wParam ? kEditEditable : kEditReadOnly);
      Invalidate();
      return 0;
    case WM_COMMAND:
      return OnWindowCommand(wParam, lParam);
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// --- program-wide ---

CPBaseComboDialog* GetOpenComboDialog() { return dynamic_cast<CPBaseComboDialog*>(GetOpenDropDown()); }

bool MatchesTabField(const char* rowText, const char* typedText) {
  if (!typedText || !*typedText) return true;
  // The match must begin at position 0 of a field. For a row with the fields "12" and "Berlin",
  // typing "ber" keeps the row, while "lin" is found at position 3 and drops it.
  const int fields = CountTokens(rowText, '\t', true);
  for (int index = 0; index < fields; ++index)
    if (FindWildcard(GetToken(rowText, index, '\t'), typedText, 0, false) == 0) return true;
  return false;
}
