#include "framework/controls/pcombo.h"

#include <algorithm>
#include <cstdlib>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"

IMPLEMENT_DYNAMIC(CPCombo, CComboBox)
IMPLEMENT_DYNAMIC(CPUrvalCombo, CPCombo)

namespace {

// Combo box notification codes, reflected by the dialog in the high word of PWM_CTRL_COMMAND's wParam.
constexpr int kSelChange = 1;
constexpr int kSetFocus = 3;
constexpr int kKillFocus = 4;
constexpr int kEditChange = 5;

CString DecimalText(int value) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "%d", value);
  return CString(buffer);
}

bool IsFrameworkDialogWnd(const CWnd* dialog) {
  const CRuntimeClass* frameworkDialog = CRuntimeClass::FromName("CPDialog");
  return dialog && frameworkDialog && dialog->IsKindOf(frameworkDialog);
}

bool IsEditClass(HWND hwnd) {
  char name[31] = {};
  GetClassName(hwnd, name, int(sizeof name));
  return CString(name).CompareNoCase("EDIT") == 0;
}

// Marks the combo's own writes into its window, whose edit notifications are no user's change.
class CWritingText {
 public:
  explicit CWritingText(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~CWritingText() { flag_ = saved_; }
  CWritingText(const CWritingText&) = delete;
  CWritingText& operator=(const CWritingText&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

// ---- code tables ----

CString CodeTextTable::GetName(int code) const {
  for (const CodeText* p = pairs; p && p->code != -1 && p->text; ++p) {
    if (p->code == code) return CString(p->text);
  }
  return CString("?");
}

int CodeTextTable::GetCode(const char* text) const {
  for (const CodeText* p = pairs; p && p->code != -1 && p->text; ++p) {
    if (CString(p->text).CompareNoCase(text ? text : "") == 0) return p->code;
  }
  return -1;
}

CString CodeTextTable::GetCodeList() const {
  CString list;
  for (const CodeText* p = pairs; p && p->code != -1 && p->text; ++p) {
    if (p != pairs) list += '\t';
    list += DecimalText(p->code);
  }
  return list;
}

CString CodeTextTable::GetItemList() const {
  CString list;
  for (const CodeText* p = pairs; p && p->code != -1 && p->text; ++p) {
    if (p != pairs) list += '\t';
    list += DecimalText(p->code);
    list += '|';
    list += *p->text ? p->text : "-";
  }
  return list;
}

// ---- construction and attaching ----

CPCombo::CPCombo() = default;

CPCombo::CPCombo(HWND combo) {
  const HWND parent = ::GetParent(combo);
  autoDelete_ = true;
  if (SubclassWindow(combo)) Attach(CWnd::FromHandle(parent), ::GetDlgCtrlID(combo), kDefaultFlags);
}

CPCombo::~CPCombo() = default;

BOOL CPCombo::Attach(CWnd* dialog, int controlId, int flags) {
  if (!m_hWnd && dialog) SubclassDlgItem(UINT(controlId), dialog);
  CWritingText writing(writingText_);
  if (IsFrameworkDialogWnd(dialog)) Register(dialog, controlId);
  AttachEditPart(flags);
  if (m_hWnd) CComboBox::SetCurSel(FindStringExact(-1, text_));
  if (hasEdit_) edit_.SetText(text_);
  attachFlags_ = flags;
  return TRUE;
}

void CPCombo::AttachEditPart(int flags) {
  hasEdit_ = false;
  if (!m_hWnd) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!IsEditClass(child)) continue;
    edit_.AttachWindow(child, flags);
    edit_.SetDropDownKeys(true);
    hasEdit_ = true;
    return;
  }
}

BOOL CPCombo::AttachAutoComplete(CWnd* dialog, int controlId) {
  Attach(dialog, controlId, kDefaultFlags);
  autoComplete_ = true;
  ResetContent(true);
  return TRUE;
}

// ---- text and selection ----

CString CPCombo::ItemText(int index) const {
  CString text;
  if (index >= 0) GetLBText(index, text);
  return text;
}

void CPCombo::UpdateFromWindow() {
  if (!m_hWnd) return;
  if (hasEdit_) {
    edit_.GetWindowText(text_);
  } else {
    text_ = ItemText(GetCurSel());
  }
}

CString CPCombo::GetText() {
  UpdateFromWindow();
  return text_;
}

void CPCombo::SelectString(const char* text) {
  CWritingText writing(writingText_);
  lastTypedLength_ = 0;
  text_ = text ? text : "";
  if (m_hWnd) {
    const int found = FindStringExact(-1, text_);
    CComboBox::SetCurSel(found);
    if (!hasEdit_ && found < 0) text_.Empty();
  }
  if (hasEdit_) edit_.SetText(text_);
}

void CPCombo::SelectStringFrom(CPCombo& other) { SelectString(other.GetText()); }

int CPCombo::SelectExactOrSetText(int start, const char* text) {
  if (!m_hWnd) {
    if (text) text_ = text;
    return -1;
  }
  CString wanted;
  if (text) {
    wanted = text;
  } else {
    GetWindowText(wanted);
  }
  const int found = FindStringExact(start, wanted);
  CWritingText writing(writingText_);
  if (found >= 0) {
    CComboBox::SetCurSel(found);
  } else if (text) {
    SetWindowText(wanted);
  }
  return found;
}

int CPCombo::SelectStringKeepEdit(int start, const char* text) {
  if (!m_hWnd) return -1;
  CString previous;
  DWORD selection = 0;
  if (hasEdit_) {
    edit_.GetWindowText(previous);
    selection = edit_.GetSel();
  }
  const int found = FindStringExact(start, text ? text : "");
  CComboBox::SetCurSel(found);
  if (hasEdit_ && found < 0) {
    SelectString(previous);
    edit_.SetSel(int(LOWORD(selection)), int(HIWORD(selection)));
  }
  return found;
}

int CPCombo::SyncSelectionFromEdit() {
  if (hasEdit_ && m_hWnd) {
    edit_.GetWindowText(text_);
    CComboBox::SetCurSel(FindStringExact(-1, text_));
  }
  return m_hWnd ? GetCurSel() : -1;
}

// ---- items ----

int CPCombo::InsertString(int index, const char* text) { return PutString(index, text, false); }

int CPCombo::AddString(const char* text) { return PutString(-1, text, true); }

int CPCombo::PutString(int index, const char* text, bool add) {
  if (!m_hWnd) return CB_ERR;
  const bool isStored = text_.CompareNoCase(text ? text : "") == 0;
  const char* spelling = isStored ? text_.c_str() : text;
  const int put = add ? CComboBox::AddString(spelling) : CComboBox::InsertString(index, spelling);
  if (put >= 0 && isStored) CComboBox::SetCurSel(put);
  return put;
}

int CPCombo::DeleteString(int index) {
  if (!m_hWnd || index < 0 || index >= GetCount()) return -1;
  FreeItemData(index);
  return CComboBox::DeleteString(UINT(index));
}

void CPCombo::ResetContent(bool reselect) {
  CWritingText writing(writingText_);
  const CString remembered = text_;
  if (hasItemData_) FreeAllItemData();
  if (m_hWnd) CComboBox::ResetContent();
  if (reselect) SelectString(remembered);
}

void CPCombo::AddItems(const CodeText* table) {
  for (const CodeText* p = table; p && p->code != -1 && p->text; ++p) InsertItemWithCode(-1, p->text, p->code);
}

void CPCombo::AddItemsFromText(const char* text) {
  if (!text || !*text) return;
  CStringArray parts;
  SplitToArray(text, parts, '\t', false);
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (!parts[i].IsEmpty()) AddString(parts[i]);
  }
  AdjustDroppedWidth();
}

void CPCombo::AddItemsFromString(UINT stringId) { AddItemsFromText(LoadResString(stringId)); }

void CPCombo::AddCodedItems(const char* text) {
  if (!text || !*text) return;
  CStringArray parts;
  SplitToArray(text, parts, '\t', false);
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (parts[i].IsEmpty()) continue;
    InsertItemWithData(-1, GetToken(parts[i], 0, '|'), GetToken(parts[i], 1, '|'));
  }
  AdjustDroppedWidth();
}

void CPCombo::AddCodedItemsFromString(UINT stringId) { AddCodedItems(LoadResString(stringId)); }

void CPCombo::AdjustDroppedWidth() {
  if (!m_hWnd) return;
  const HDC dc = GetDC(m_hWnd);
  if (!dc) return;
  const HFONT font = GetFont();
  const HFONT previous = font ? SelectObject(dc, font) : nullptr;
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CString text = ItemText(i);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    widest = std::max(widest, int(size.cx));
  }
  if (font) SelectObject(dc, previous);
  ReleaseDC(m_hWnd, dc);
  SetDroppedWidth(UINT(widest + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE)));
}

// ---- items with data texts ----

int CPCombo::FindItemByData(const char* dataText) {
  if (!m_hWnd) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    CString data;
    GetItemDataText(data, i);
    if (data.CompareNoCase(dataText ? dataText : "") == 0) return i;
  }
  return -1;
}

int CPCombo::InsertItemWithCode(int index, const char* text, int code) {
  return InsertItemWithData(index, text, DecimalText(code));
}

int CPCombo::InsertItemWithData(int index, const char* text, const char* dataText) {
  return AttachDataText(InsertString(index, text), dataText);
}

int CPCombo::AddItemWithCode(const char* text, int code) { return AddItemWithData(text, DecimalText(code)); }

int CPCombo::AddItemWithData(const char* text, const char* dataText) {
  return AttachDataText(AddString(text), dataText);
}

int CPCombo::AttachDataText(int index, const char* dataText) {
  if (index < 0) return index;  // the combo box's error, passed on
  dataTexts_.push_back(std::make_unique<CString>(dataText ? dataText : ""));
  SetItemData(index, reinterpret_cast<uintptr_t>(dataTexts_.back().get()));
  hasItemData_ = true;
  return index;
}

CString* CPCombo::OwnedDataText(int index) const {
  if (!m_hWnd || index < 0 || index >= GetCount()) return nullptr;
  const auto* data = reinterpret_cast<const CString*>(GetItemData(index));
  const auto owned = std::find_if(dataTexts_.begin(), dataTexts_.end(), [data](const auto& p) { return p.get() == data; });
  return owned == dataTexts_.end() ? nullptr : owned->get();
}

int CPCombo::FreeItemData(int index) {
  const int count = m_hWnd ? GetCount() : 0;
  if (index < 0 || index >= count) return count;
  const CString* data = OwnedDataText(index);
  if (!data) return 0;
  SetItemData(index, 0);
  std::erase_if(dataTexts_, [data](const auto& p) { return p.get() == data; });
  return 0;
}

void CPCombo::FreeAllItemData() {
  if (m_hWnd) {
    for (int i = 0; i < GetCount(); ++i) FreeItemData(i);
  }
  dataTexts_.clear();
  hasItemData_ = false;
}

void CPCombo::GetItemDataText(CString& out, int index) {
  const CString* data = hasItemData_ ? OwnedDataText(index) : nullptr;
  out = data ? *data : CString();
}

int CPCombo::GetSelectedCode(int& code) {
  CString data;
  const int selected = GetSelectedDataText(data);
  code = atoi(data);
  return selected;
}

int CPCombo::GetSelectedDataText(CString& out) {
  const int selected = m_hWnd ? GetCurSel() : -1;
  GetItemDataText(out, selected);
  return selected;
}

void CPCombo::SelectByCode(int code) { SelectByData(DecimalText(code)); }

void CPCombo::SelectByData(const char* dataText) {
  if (!m_hWnd) return;
  CComboBox::SetCurSel(FindItemByData(dataText));
  UpdateFromWindow();
}

// ---- completion ----

void CPCombo::AutoComplete(int& lastLength) {
  if (!m_hWnd) return;
  CString typed;
  GetWindowText(typed);
  const int n = typed.GetLength();
  if (n != lastLength && n != 0 && FindStringExact(-1, typed) < 0) {
    const int found = FindString(-1, typed);
    if (found >= 0) {
      CString completed = ItemText(found);
      completed = typed + completed.Mid(n);  // the user's letters as typed, the item's tail
      CWritingText writing(writingText_);
      SelectExactOrSetText(0, completed);
      SetWindowText(completed);  // selecting shows the item's own spelling of the typed part
      SetEditSel(n, -1);
    }
  }
  lastLength = n;
}

// ---- the bound value ----

void CPCombo::LoadFromConnector() {
  const CString text = GetConnectorText(attachFlags_);
  if (hasItemData_) {
    SelectByData(text);
  } else {
    SelectExactOrSetText(0, text);
  }
}

void CPCombo::SaveToConnector() {
  if (hasItemData_) {
    CString data;
    GetSelectedDataText(data);
    SetConnectorText(data);
  } else {
    SetConnectorText(GetText());
  }
}

// ---- messages ----

void CPCombo::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, message, wParam, lParam);
}

bool CPCombo::QueryMayChange() {
  if (NotifyParentCtrl(m_hWnd, PWM_QUERY_CHANGE) != 0) return true;
  NotifyParentCtrl(m_hWnd, PWM_CHANGE_REFUSED);
  return false;
}

LRESULT CPCombo::OnReflectedCommand(WPARAM wParam, LPARAM lParam) {
  switch (HIWORD(DWORD(wParam))) {
    case kSelChange:
      text_ = ItemText(GetCurSel());
      if (hasEdit_) {
        CWritingText writing(writingText_);
        edit_.SetText(text_);
      }
      SaveToConnector();
      SendToParent(PWM_CHANGED, wParam, lParam);
      SendToParent(PWM_COMMITTED, wParam, lParam);
      break;
    case kSetFocus:
      SendToParent(PWM_SETFOCUS, wParam, lParam);
      break;
    case kKillFocus:
      SendToParent(PWM_KILLFOCUS, wParam, lParam);
      if (commitOnKillFocus_) SendToParent(PWM_COMMITTED, wParam, lParam);
      break;
    case kEditChange:
      if (writingText_) break;
      if (autoComplete_) AutoComplete(lastTypedLength_);
      SaveToConnector();
      SendToParent(PWM_CHANGED, wParam, lParam);
      break;
    default:
      break;
  }
  return 1;
}

// An edit part whose entry is invalid for its type makes the combo invalid, as an edit of its own would be.
LRESULT CPCombo::OnValidate(WPARAM wParam, LPARAM lParam) {
  if (!hasEdit_ || !edit_.m_hWnd) return 2;
  const LRESULT answer = edit_.SendMessage(PWM_VALIDATE, wParam, lParam);
  return answer == 0 || answer == 3 ? 3 : 2;
}

// Keyboard and mouse input that can change the selection asks the dialog first; refused input is dropped.
bool CPCombo::GuardedInput(UINT message, WPARAM wParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
      if (!QueryMayChange()) return true;
      return false;
    case WM_KEYDOWN:
      if (wParam == VK_SHIFT || wParam == VK_CONTROL || wParam == VK_F1) return false;
      return !QueryMayChange();
    case WM_SYSKEYDOWN:
      if (wParam != VK_DOWN && wParam != VK_UP) return false;
      return !QueryMayChange();
    case WM_LBUTTONDOWN:
      if (NotifyParentCtrl(m_hWnd, PWM_QUERY_CHANGE) == 0) {
        ::SetFocus(m_hWnd);
        NotifyParentCtrl(m_hWnd, PWM_CHANGE_REFUSED);
        return true;
      }
      if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) return false;
      ::SetFocus(m_hWnd);  // a click made by code, without a button held: open the list
      ShowDropDown(TRUE);
      return true;
    default:
      return false;
  }
}

LRESULT CPCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (GuardedInput(message, wParam, result)) return result;
  switch (message) {
    case PWM_CTRL_COMMAND:
      return OnReflectedCommand(wParam, lParam);
    case PWM_QUERY_COLORS:
      return colourClass_;
    case PWM_VALIDATE:
      return OnValidate(wParam, lParam);
    // The edit part's notifications come here, its parent, and go on in the combo's own name.
    case PWM_QUERY_CHANGE:
      return NotifyParentCtrl(m_hWnd, PWM_QUERY_CHANGE);
    case PWM_CHANGED:
    case PWM_CHANGE_REFUSED:
      return NotifyParentCtrl(m_hWnd, message);
    case PWM_REQUEST:
    case WM_CTLCOLOREDIT:
      return ::GetParent(m_hWnd) ? ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam) : 0;
    case WM_RBUTTONDOWN:
      ShowContextMenu(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CONTEXTMENU:
      if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
        ShowContextMenu(message, 1, 1);
        return 0;
      }
      break;
    case WM_DESTROY:
      savedSelection_ = hasEdit_ ? -1 : GetCurSel();
      UpdateFromWindow();
      if (hasItemData_) ResetContent(false);
      break;
    case WM_NCDESTROY:
      OnHoverNcDestroy();
      hasEdit_ = false;
      break;
    default:
      break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

void CPCombo::PostNcDestroy() {
  if (autoDelete_) delete this;
}

void CPCombo::ShowContextMenu(UINT /*message*/, int x, int y) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (!menu) return;
  if (::GetFocus() != m_hWnd && (!hasEdit_ || ::GetFocus() != edit_.m_hWnd)) ::SetFocus(m_hWnd);
  CRButtonMenu::CollectFromParents(this, WPARAM(-1), LPARAM(-1));
  menu->Track();
}
