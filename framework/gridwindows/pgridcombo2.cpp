/*
 * Implements a combo box that serves as a grid cell's control. Keys reach OnKey by two ways, from
 * the combo's own WindowProc or from the hook on its edit field, and OnKey asks the parent before
 * a key may change the text and hands Enter to the grid. Changes come back through OnWindowNotify,
 * which reports them to the parent unless settingValue_ shows that the code itself is writing the
 * value.
 */
#include "framework/gridwindows/pgridcombo2.h"

#include <memory>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/subclasswnd.h"
#include "platform/grid/gridwnd.h"
#include "platform/ui/input.h"

namespace {

EditKeyState CurrentKeys() {
  EditKeyState keys;
  keys.ctrlDown = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  keys.shiftDown = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  return keys;
}

bool ChangesText(bool keyDown, UINT key) {
  const int kind = ClassifyEditKey(CurrentKeys(), keyDown, key, true);
  return kind == kKeyChanging || kind == kKeyEditing;
}

}  // namespace

// The edit field of a drop-down combo takes the keys itself: this hook hands them to the combo's key handling
// first and keeps the dialog manager from taking Enter and the arrows.
class CComboEditKeys : public CSubclassWnd {
 public:
  explicit CComboEditKeys(CPGridCombo2* combo) : combo_(combo) {}
  ~CComboEditKeys() override { SetHookedWindow(nullptr); }
  LRESULT OnHookedMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message == WM_KEYDOWN || message == WM_CHAR) && combo_->OnKey(message, UINT(wParam), lParam)) return 0;
    const LRESULT answer = CSubclassWnd::OnHookedMessage(message, wParam, lParam);
    // The flag is added to the edit field's own answer, so its other dialog codes stay in force.
    return message == WM_GETDLGCODE ? (answer | DLGC_WANTALLKEYS) : answer;
  }

 private:
  CPGridCombo2* combo_;
};

CPGridCombo2::CPGridCombo2(CGridWnd* core, CBaseGrid2* owner)
    : CGridComboCell(core), owner_(owner), editKeys_(std::make_unique<CComboEditKeys>(this)) {}

// Unhooks the edit field before the base class destructors run.
CPGridCombo2::~CPGridCombo2() { editKeys_.reset(); }

// Ownership goes to the grid with the move into RegisterControl; the returned pointer is borrowed
// and must not be deleted.
CPGridCombo2* CPGridCombo2::MakeOn(CGridWnd* core, CBaseGrid2* owner, int controlId, bool dropDownList,
                                   bool fillFromChoices) {
  auto combo = std::make_unique<CPGridCombo2>(core, owner);
  CPGridCombo2* made = combo.get();
  made->CreateComboCell(controlId, dropDownList, fillFromChoices);
  core->RegisterControl(controlId, std::move(combo));
  return made;
}

bool CPGridCombo2::CreateComboCell(int controlId, bool dropDownList, bool fillFromChoices) {
  const bool created = CreateCell(controlId, dropDownList) != FALSE;
  if (created) fillFromChoiceList = fillFromChoices;
  // A drop-down list has no edit child, so nothing is hooked and its keys arrive in WindowProc.
  if (HWND edit = created ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr) editKeys_->SetHookedWindow(edit);
  controlId_ = controlId;
  return created;
}

void CPGridCombo2::SelectByText(const char* text) {
  if (!m_hWnd) return;
  ++settingValue_;
  if (HasEditField()) SetWindowText(text);
  SetCurSel(FindStringExact(-1, text));
  --settingValue_;
}

// Appends tab-separated items to those already there, skipping empty ones: "Red\t\tBlue" adds Red
// and Blue. A null text adds nothing.
void CPGridCombo2::SetChoices(const char* text) {
  const CString all(text ? text : "");
  for (int start = 0; start < all.GetLength();) {
    int end = all.Find('\t', start);
    if (end < 0) end = all.GetLength();
    const CString item = all.Mid(start, end - start);
    if (!item.IsEmpty()) InsertString(-1, item);
    start = end + 1;
  }
}

void CPGridCombo2::SetChoices(UINT stringId) {
  CString text;
  if (text.LoadString(stringId)) SetChoices(text);
}

// Typing "Ber" with "Berlin" in the list shows "Berlin" with "lin" selected, so the next character
// replaces the tail. The remembered length is the typed 3, not 6; deleting the tail gives 3 again,
// which is no growth, and nothing is completed.
void CPGridCombo2::CompleteTypedText() {
  CString typed;
  GetWindowText(typed);
  const int length = typed.GetLength();
  // Only a text that grew is completed, so that deleting the completed tail sticks.
  if (length > lastTypedLength_ && FindStringExact(-1, typed) < 0) {
    const int found = FindString(-1, typed);
    if (found >= 0) {
      CString item;
      GetLBText(found, item);
      ++settingValue_;
      SetWindowText(typed + item.Mid(length));
      SetEditSel(length, -1);
      --settingValue_;
    }
  }
  lastTypedLength_ = length;
}

bool CPGridCombo2::MayChange() {
  if (SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0)) return true;
  SendToParentCtrl(m_hWnd, PWM_CHANGE_REFUSED, 0);
  return false;
}

LRESULT CPGridCombo2::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
}

void CPGridCombo2::OnWindowNotify(WORD code) {
  const bool byUser = !settingValue_;
  CGridComboCell::OnWindowNotify(code);
  if (!byUser) return;
  const WPARAM id = WPARAM(UINT(controlId_) & 0xFFFF);
  const LPARAM self = reinterpret_cast<LPARAM>(m_hWnd);
  if (code == CBN_SELCHANGE) {
    // A pick from the list is reported as a change and then as a finished entry; typing below
    // reports only the change, after completion.
    SendToParent(PWM_CHANGED, id, self);
    SendToParent(PWM_KILLFOCUS, id, self);
  } else if (code == CBN_EDITCHANGE) {
    CompleteTypedText();
    SendToParent(PWM_CHANGED, id, self);
  }
}

// Returns true when the key is used up. A refused key stops here; for Enter the cell is scrolled
// into view before the grid processes the key.
bool CPGridCombo2::OnKey(UINT message, UINT key, LPARAM lParam) {
  if (ChangesText(message == WM_KEYDOWN, key) && !MayChange()) return true;
  if (message != WM_KEYDOWN || key != VK_RETURN) return false;
  Grid()->ScrollCellInView(row_, col_);
  Grid()->ProcessKeys(this, WM_KEYDOWN, VK_RETURN, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
  return true;
}

LRESULT CPGridCombo2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
      if (OnKey(message, UINT(wParam), lParam)) return 0;
      break;
    case PWM_QUERY_CHANGE:
    case PWM_REQUEST:
    case PWM_CHANGED:
      return SendToParent(message, wParam, lParam);
    default:
      break;
  }
  return CGridComboCell::WindowProc(message, wParam, lParam);
}
