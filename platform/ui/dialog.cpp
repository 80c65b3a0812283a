/*
 * Builds dialogs from templates, runs modal ones and steers them by keyboard. Creation hands the
 * class procedure a parameter block, from which it makes the per-window state; font, controls and
 * WM_INITDIALOG follow in that order. A message goes first to the dialog procedure and reaches the
 * default handling when that answers zero. The modal loop offers messages to the hooks, the filter
 * and then the dialog manager, which turns keys into focus moves or into messages such as
 * WM_COMMAND sent back to the dialog. EndDialog and the loop meet in the state: one marks it
 * ended, the other reads the mark and the result.
 */
#include "platform/ui/dialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <memory>
#include <strings.h>

#include "platform/base/codepage.h"
#include "platform/ui/controlimpl.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/windowimpl.h"

namespace {

// Lives on the stack of CreateDialogIndirectParam and travels as lpCreateParams, so WM_NCCREATE
// has to copy out what is needed later.
struct DialogCreateParams {
  DLGPROC proc = nullptr;
  DialogBaseUnits base;
};

// Attached to the window during WM_NCCREATE. A window that did not pass through DialogClassProc
// may have none, which is why users of StateOf test for null.
class CDialogState : public CWindowState {
 public:
  int defId = 0;  // 0: not set, the first default push button counts
  bool defIdFixed = false;  // defId was taken before the default frame first moved (0 then means none)
  INT_PTR result = 0;
  bool ended = false;
  // Can outlast the control it names, so OnActivate checks it before use.
  HWND savedFocus = nullptr;
  // The units the template was laid out with, kept so that MapDialogRect converts by the same
  // measure.
  DialogBaseUnits base;
};

// Returned by reference so that SetDialogFontProvider can assign through it; null until then.
DialogFontProvider& FontProvider() {
  static DialogFontProvider provider = nullptr;
  return provider;
}

CDialogState* StateOf(HWND dialog) { return ui::GetState<CDialogState>(dialog); }
DWORD DialogStyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }
// With a message the control is asked about that very key and may claim it; without one it just
// tells its general kind.
LRESULT DialogCodeOf(HWND hwnd, MSG* msg = nullptr) {
  return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, LPARAM(reinterpret_cast<intptr_t>(msg)));
}
bool CanTakeFocus(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }
LPARAM ParamOf(HWND hwnd) { return LPARAM(reinterpret_cast<intptr_t>(hwnd)); }

// The direct child of the dialog that holds the window (the control itself, or the combo box of an edit part).
HWND ControlOf(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  // Null when the climb runs out of parents, which is also the outcome for the dialog itself.
  return hwnd;
}

// Gives a control the focus as the keyboard does: an edit gets its whole text selected.
void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  // Noted before SetFocus, whose notifications can run handlers that depend on it or move the
  // focus again.
  if (CDialogState* state = StateOf(dialog)) state->savedFocus = control;
  SetFocus(control);
  // Handlers run by the focus change may have destroyed the control, hence the check. The range 0
  // to -1 selects the whole text.
  if (IsWindow(control) && (DialogCodeOf(control) & DLGC_HASSETSEL)) SendMessage(control, EM_SETSEL, 0, -1);
}

// Walks back to the nearest sibling with WS_GROUP, counting the control itself. When none has the
// style, the first sibling opens the group.
HWND GroupStart(HWND control) {
  HWND first = control;
  while (first && !(DialogStyleOf(first) & WS_GROUP)) {
    const HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  return first;
}

// Tabbing into a radio group lands on its checked button.
HWND CheckedRadioOfGroup(HWND control) {
  if (!(DialogCodeOf(control) & DLGC_RADIOBUTTON)) return control;
  const HWND first = GroupStart(control);
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // The next WS_GROUP opens another group. The first button is exempt because it normally
    // carries the style itself.
    if (sibling != first && (DialogStyleOf(sibling) & WS_GROUP)) break;
    if ((DialogCodeOf(sibling) & DLGC_RADIOBUTTON) && SendMessage(sibling, BM_GETCHECK, 0, 0) == BST_CHECKED &&
        CanTakeFocus(sibling))
      return sibling;
  }
  // With no checked button, or one that is hidden or disabled, the focus goes where Tab pointed.
  return control;
}

// Whether both are radio buttons of one group.
bool IsRadioOfGroup(HWND radio, HWND other) {
  const bool radios = radio && other && (DialogCodeOf(radio) & DLGC_RADIOBUTTON) && (DialogCodeOf(other) & DLGC_RADIOBUTTON);
  // Two controls share a group exactly when the walk back from each ends at the same window.
  return radios && GroupStart(radio) == GroupStart(other);
}

int DefaultButtonId(HWND dialog) {
  const CDialogState* state = StateOf(dialog);
  // Once the id is fixed even 0 is an answer. Searching again would find whichever button wears
  // the frame at the moment, and MoveDefaultFrame shifts that with the focus.
  if (state && (state->defId || state->defIdFixed)) return state->defId;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (DialogCodeOf(child) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
  return 0;
}

// A missing button still yields the command, with a null lParam, so a dialog without an OK button
// hears IDOK on Enter. A disabled button yields a beep and no command.
void ClickButtonCommand(HWND dialog, int id, HWND button) {
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), ParamOf(button));
}

void OnEnter(HWND dialog, HWND focus) {
  const HWND control = ControlOf(dialog, focus);
  // A focused push button wins over the default one, whether or not it wears the default frame.
  if (control && (DialogCodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    ClickButtonCommand(dialog, GetDlgCtrlID(control), control);
    return;
  }
  // Asked by message rather than through DefaultButtonId, so that the dialog procedure can name a
  // default of its own.
  const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  // The high word tells a real answer from none: id 5 comes back as 0x534B0005, which passes the
  // test and gives 5, while a plain 0 falls back to IDOK.
  const int id = HIWORD(DWORD(def)) == DC_HASDEFID ? LOWORD(DWORD(def)) : IDOK;
  ClickButtonCommand(dialog, id, GetDlgItem(dialog, id));
}

// The position of the access key in a control's text ("&x"), or 0 when it has none.
char AccessKeyOf(HWND control) {
  char text[256];
  GetWindowText(control, text, sizeof text);
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    // A doubled ampersand stands for a literal one, so both are skipped: "Cut && &Paste" gives
    // 'P'.
    if (p[1] == '&') {
      ++p;
      continue;
    }
    // The answer is the capital letter itself, ready to compare with a key that was put through
    // ToUpperAnsi.
    return ToUpperAnsi(p[1]);
  }
  return 0;
}

// A hidden or disabled pane does not count. AddControlsInOrder then lists the pane itself, and its
// controls drop out of the tab order and the access keys.
bool IsControlParent(HWND hwnd) {
  return (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && CanTakeFocus(hwnd);
}

// The dialog's controls in tab order: a shown and enabled child that is a control parent (a settings pane inside
// the dialog) stands for its own controls, in its place.
void AddControlsInOrder(HWND parent, std::vector<HWND>& order) {
  // Children A, a pane holding P and Q, then B come out as A, P, Q, B. Hidden and disabled
  // controls are listed too, so callers have to filter.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsControlParent(child)) AddControlsInOrder(child, order);
    else order.push_back(child);
  }
}

std::vector<HWND> ControlsInOrder(HWND dialog) {
  std::vector<HWND> order;
  AddControlsInOrder(dialog, order);
  return order;
}

// The index in the order of the control that holds the window (the control itself, or the combo box of an edit
// part); the order's size when none does.
size_t PlaceInOrder(const std::vector<HWND>& order, HWND hwnd) {
  for (; hwnd; hwnd = GetParent(hwnd)) {
    const auto at = std::find(order.begin(), order.end(), hwnd);
    if (at != order.end()) return size_t(at - order.begin());
  }
  return order.size();
}

HWND FindAccessKey(HWND dialog, HWND from, char key) {
  key = ToUpperAnsi(key);
  const std::vector<HWND> order = ControlsInOrder(dialog);
  if (order.empty()) return nullptr;
  // The order's size serves as the mark for "no starting point", also when the given window lies
  // outside the order.
  const size_t start = from ? PlaceInOrder(order, from) : order.size();
  // From the control after the focus round to the focus itself; without a focus from the first control.
  for (size_t step = 1; step <= order.size(); ++step) {
    // With three controls and the focus at index 2, the steps probe 0, 1 and then 2. The focused
    // control comes last, so it is found when no other carries the key.
    const HWND candidate = start == order.size() ? order[step - 1] : order[(start + step) % order.size()];
    // A label with SS_NOPREFIX shows its ampersands as they are, so they mark no access key.
    const bool noPrefix = ui::HasClass(candidate, WC_STATIC) && (DialogStyleOf(candidate) & SS_NOPREFIX);
    if (IsWindowVisible(candidate) && IsWindowEnabled(candidate) && !noPrefix && AccessKeyOf(candidate) == key)
      return candidate;
  }
  return nullptr;
}

constexpr LRESULT kAccessButtonCodes = DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

// A button, check box or radio button: what an access key activates.
bool IsAccessButton(HWND control) { return (DialogCodeOf(control) & kAccessButtonCodes) != 0; }

// Expects the key in capitals already; unlike FindAccessKey it does not convert it.
bool AnotherButtonCarries(HWND dialog, HWND control, char key) {
  for (const HWND child : ControlsInOrder(dialog))
    if (child != control && IsWindowVisible(child) && IsWindowEnabled(child) && IsAccessButton(child) &&
        AccessKeyOf(child) == key)
      return true;
  return false;
}

// A label's access key moves to the next control that can take the focus.
void ActivateAccessKey(HWND dialog, HWND control) {
  const LRESULT code = DialogCodeOf(control);
  // Tested before DLGC_BUTTON, because a push button may report that code as well. It gets its
  // command without taking the focus.
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    ClickButtonCommand(GetParent(control), GetDlgCtrlID(control), control);  // a pane's button is its pane's
  } else if (code & DLGC_BUTTON) {
    // Check boxes and radio buttons take the focus first and are then clicked, so they change
    // state as under the mouse.
    FocusControl(dialog, control);
    SendMessage(control, BM_CLICK, 0, 0);
  } else if (code & DLGC_STATIC) {
    // Walks the label's later siblings, passing over hidden or disabled controls and further
    // labels. If none is left, the focus stays where it is.
    for (HWND next = GetWindow(control, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
      if (CanTakeFocus(next) && !(DialogCodeOf(next) & DLGC_STATIC)) {
        FocusControl(dialog, CheckedRadioOfGroup(next));
        return;
      }
    }
  } else {
    FocusControl(dialog, control);
  }
}

// True means the key is used up; on false IsDialogMessage translates and dispatches it to the
// focused control.
bool OnKeyDown(HWND dialog, MSG* msg) {
  const HWND focus = GetFocus();
  const LRESULT code = focus ? DialogCodeOf(focus, msg) : 0;
  // Tested ahead of the switch, so such a control receives even Enter and Escape.
  if (code & DLGC_WANTALLKEYS) return false;
  const bool shift = ui::IsKeyPressed(VK_SHIFT);
  switch (msg->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      // Sent as a message, so the dialog procedure can handle the step itself before OnNextControl
      // does.
      SendMessage(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      // Without a focused control this passes null, and the answer is then the first or last tab
      // stop.
      const HWND next = GetNextDlgGroupItem(dialog, ControlOf(dialog, focus), back);
      // A group with no other usable control gives back the same one. Nothing moves, yet the key
      // is still used up.
      if (next && next != ControlOf(dialog, focus)) FocusControl(dialog, next);
      return true;
    }
    case VK_RETURN:
      OnEnter(dialog, focus);
      return true;
    case VK_ESCAPE: {
      // As with Enter, a missing Cancel button still sends the command, while a disabled one
      // blocks it with a beep.
      const HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return true;
      }
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), ParamOf(cancel));
      return true;
    }
    default:
      return false;
  }
}

bool OnAccessChar(HWND dialog, MSG* msg, bool system) {
  const HWND focus = GetFocus();
  // A plain character belongs to a control that wants characters, such as an edit. With Alt held
  // the key counts as an access key whatever the focused control claims.
  if (!system && focus && (DialogCodeOf(focus, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return false;
  const char key = char(msg->wParam);
  // Control characters such as Tab (9) or Enter (13) also arrive as WM_CHAR and are no access
  // keys. The BYTE cast keeps letters above 127 from counting as negative where char is signed.
  if (BYTE(key) < 32) return false;
  const HWND control = FindAccessKey(dialog, focus, key);
  if (!control) return false;
  // A key that more than one button carries moves the focus to the next of them and activates none, as desktop
  // dialogs do: each press reaches the next, and no button is pressed nor radio button chosen on the way. A label's
  // key only moves the focus and needs no such care.
  if (IsAccessButton(control) && AnotherButtonCarries(dialog, control, ToUpperAnsi(key))) {
    // Has to live across the FocusControl call, since its scope is what covers the focus change.
    const ui::CQuietRadioFocus quiet;
    FocusControl(dialog, control);
    return true;
  }
  ActivateAccessKey(dialog, control);
  return true;
}

void OnNextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  // A nonzero low word of lParam makes wParam the control to focus; otherwise wParam is the
  // direction, nonzero meaning backwards.
  if (LOWORD(DWORD(lParam))) {
    FocusControl(dialog, reinterpret_cast<HWND>(wParam));
    return;
  }
  const std::vector<HWND> order = ControlsInOrder(dialog);
  const size_t place = PlaceInOrder(order, GetFocus());
  // The edit part of a combo box is replaced by the combo box here. A focus outside the order
  // counts as none, so the search begins at an end of the tab order.
  const HWND focus = place < order.size() ? order[place] : nullptr;
  HWND next = GetNextDlgTabItem(dialog, focus, wParam != 0);
  // Tab leaves a group of radio buttons whole, even when each of them is a tab stop.
  while (next && next != focus && IsRadioOfGroup(focus, next)) next = GetNextDlgTabItem(dialog, next, wParam != 0);
  // When the walk comes round to the focused control, the focus stays there. Looking up the
  // checked button in that case could jump to another button of the same group.
  if (next) FocusControl(dialog, next == focus ? next : CheckedRadioOfGroup(next));
}

void OnSetDefId(HWND dialog, CDialogState& state, int id) {
  // Has to be read before defId changes, or it would already name the new button.
  const HWND previous = GetDlgItem(dialog, DefaultButtonId(dialog));
  // The low four bits of the style are the kind of button, and the mask 0xFFF0 keeps the other
  // button styles: 0x50010301 leaves 0x0300, to which the new kind is added.
  if (previous && (DialogCodeOf(previous) & DLGC_DEFPUSHBUTTON))
    SendMessage(previous, BM_SETSTYLE, (DialogStyleOf(previous) & 0xFFF0) | BS_PUSHBUTTON, TRUE);
  // Stored even when no such control exists, and then returned by DefaultButtonId without a search
  // unless it is 0.
  state.defId = id;
  const HWND next = GetDlgItem(dialog, id);
  if (next && (DialogCodeOf(next) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(next, BM_SETSTYLE, (DialogStyleOf(next) & 0xFFF0) | BS_DEFPUSHBUTTON, TRUE);
}

// Leaves out check boxes, radio buttons and other kinds, whose four kind bits MoveDefaultFrame
// would otherwise overwrite.
bool IsPlainPushButton(HWND hwnd) {
  const DWORD kind = DialogStyleOf(hwnd) & 0xF;
  return ui::HasClass(hwnd, WC_BUTTON) && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

void SetDefaultLook(HWND button, bool isDefault) {
  const DWORD kind = DialogStyleOf(button) & 0xF;
  const DWORD wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // Sent just when the kind changes, so buttons that already look right are not redrawn.
  if (kind != wanted) SendMessage(button, BM_SETSTYLE, (DialogStyleOf(button) & 0xFFF0) | wanted, TRUE);
}

void OnActivate(HWND dialog, CDialogState& state, bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) state.savedFocus = focus;
    return;
  }
  // The remembered control may have been destroyed or moved out of the dialog since; the first tab
  // stop then takes its place.
  HWND target = IsWindow(state.savedFocus) && IsChild(dialog, state.savedFocus) ? state.savedFocus : nullptr;
  if (!target) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // If the target is missing, or was hidden or disabled meanwhile, the dialog itself takes the
  // focus, unless one of its children already holds it.
  if (target && CanTakeFocus(target)) {
    SetFocus(target);
  } else if (!IsChild(dialog, GetFocus())) {
    SetFocus(dialog);
  }
}

// The dialog's own answer to WM_CTLCOLORDLG colours its background; without one, the button face.
LRESULT EraseDialogBackground(HWND dialog, HDC dc) {
  const LRESULT answer = SendMessage(dialog, WM_CTLCOLORDLG, WPARAM(reinterpret_cast<uintptr_t>(dc)), ParamOf(dialog));
  constexpr uintptr_t kButtonFaceBrush = 15 + 1;  // the system colour of button faces, as a class brush gives it
  const HBRUSH brush = answer ? reinterpret_cast<HBRUSH>(answer) : reinterpret_cast<HBRUSH>(kButtonFaceBrush);
  return FillBackground(dialog, dc, brush) ? 1 : 0;
}

LRESULT DefaultDialogMessage(HWND dialog, CDialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DM_GETDEFID: {
      const int id = DefaultButtonId(dialog);
      // Packs the id with the DC_HASDEFID mark that OnEnter looks for; 0 stands for no default.
      return id ? LRESULT(MAKELONG(WORD(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
      OnSetDefId(dialog, state, int(wParam));
      return TRUE;
    case WM_NEXTDLGCTL:
      OnNextControl(dialog, wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      OnActivate(dialog, state, LOWORD(DWORD(wParam)) != WA_INACTIVE);
      return 0;
    case WM_CLOSE: {
      const HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Closing is turned into a Cancel command and destroys nothing here; ending the dialog is up
      // to the dialog procedure. Posting lets the handling of WM_CLOSE finish before that command
      // arrives.
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), ParamOf(cancel));
      return 0;
    }
    case WM_GETDLGCODE:
      // The dialog claims no keys for itself, so they still steer it when the dialog window has
      // the focus.
      return 0;
    case WM_INITDIALOG:
      return TRUE;
    case WM_ERASEBKGND:
      return EraseDialogBackground(dialog, reinterpret_cast<HDC>(wParam));
    default:
      return ui::ControlDefault(dialog, message, wParam, lParam);
  }
}

// Messages whose answer is the dialog procedure's own return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // The range test covers the colour messages, whose answer is a brush. That is how a brush
  // returned for WM_CTLCOLORDLG reaches EraseDialogBackground.
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
         message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_INITDIALOG;
}

RECT DialogWindowRect(const DialogTemplate& dialogTemplate, const DialogBaseUnits& base, HWND parent) {
  RECT rect = DialogUnitsToPixels(
      RECT{dialogTemplate.x, dialogTemplate.y, dialogTemplate.x + dialogTemplate.cx, dialogTemplate.y + dialogTemplate.cy},
      base);
  const DWORD style = dialogTemplate.style;
  DWORD exStyle = dialogTemplate.exStyle;
  // CreateDialogIndirectParam gives the window the same extra style. The two must agree, or the
  // client area would differ from the size in the template.
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  // The template measures the client area, so the rectangle is grown by the frame and caption.
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  // A child keeps coordinates relative to its parent; what follows concerns positions on the
  // screen.
  if (style & WS_CHILD) return rect;
  if (style & DS_CENTER) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Replaces the template's position altogether: on a screen 1024 wide, a dialog 300 wide starts
    // at 362.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return RECT{left, top, left + width, top + height};
  }
  // The template's position counts from the client area of the parent's top-level window. With
  // DS_ABSALIGN or no parent it is taken as a screen position.
  if (!(style & DS_ABSALIGN) && parent) {
    POINT origin{0, 0};
    ClientToScreen(GetAncestor(parent, GA_ROOT), &origin);
    OffsetRect(&rect, origin.x, origin.y);
  }
  return rect;
}

// Dialogs have the 3-D look: a template's plain border on an edit or a list box becomes the sunken client edge.
void GiveClientEdge(const char* className, DWORD& style, DWORD& exStyle) {
  if (!(style & WS_BORDER) || !className) return;
  if (strcasecmp(className, WC_EDIT) != 0 && strcasecmp(className, WC_LISTBOX) != 0) return;
  // The plain border has to go as well, or the control would wear both edges.
  style &= ~WS_BORDER;
  exStyle |= WS_EX_CLIENTEDGE;
}

bool CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, const DialogBaseUnits& base, HINSTANCE module) {
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    // Edges are converted rather than sizes, so that neighbours meet without gap or overlap. With
    // a horizontal base of 6, an item at 1 with width 1 runs from pixel 2 to pixel 3, where an
    // item at 2 begins; its width scaled alone would be 2.
    const RECT rect = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
    DWORD style = item.style | WS_CHILD, exStyle = item.exStyle;
    GiveClientEdge(item.className, style, exStyle);
    // For a child window the menu argument carries the control id. Just its low 16 bits are kept,
    // so -1 becomes 65535.
    const HWND control = CreateWindowEx(exStyle, item.className, item.text, style, rect.left,
                                        rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                                        reinterpret_cast<HMENU>(uintptr_t(WORD(item.id))), module, nullptr);
    // Leaves the controls made so far in place; the caller destroys the dialog together with them.
    if (!control) return false;
    // Asks the dialog for its font, so the dialog must have received it before the controls are
    // made.
    SendMessage(control, WM_SETFONT, SendMessage(dialog, WM_GETFONT, 0, 0), FALSE);
  }
  return true;
}

INT_PTR EndModal(HWND dialog, HWND owner, bool ownerWasEnabled, INT_PTR result) {
  // The owner has to be enabled before the dialog goes. Otherwise the system would find it
  // disabled and could activate some other window instead.
  if (owner && ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  // Checked again because handlers run by the destruction may have destroyed the owner too.
  if (owner && IsWindow(owner) && ownerWasEnabled) SetActiveWindow(owner);
  return result;
}

}  // namespace

namespace ui {

// Lets the default frame follow the focus onto a push button; with null it returns to the dialog's
// real default button.
void MoveDefaultFrame(HWND dialog, HWND focusedButton) {
  CDialogState* state = StateOf(dialog);
  if (!state) return;
  // The real default must be noted before the first move, because afterwards a search by frame
  // would find the focused button.
  if (!state->defId && !state->defIdFixed) {
    state->defId = DefaultButtonId(dialog);
    state->defIdFixed = true;
  }
  const HWND wearer = focusedButton ? focusedButton : GetDlgItem(dialog, state->defId);
  // Goes over all direct children, so the previous wearer loses the frame in the same pass that
  // gives it to the new one.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsPlainPushButton(child)) SetDefaultLook(child, child == wearer);
}

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<CDialogState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Whoever creates a window of this class must pass a DialogCreateParams or null, since the
    // pointer is cast without a check.
    if (const auto* params = cs ? static_cast<const DialogCreateParams*>(cs->lpCreateParams) : nullptr) {
      state->base = params->base;
      // Set before the call below, so the dialog procedure already receives WM_NCCREATE itself.
      SetWindowLongPtr(hwnd, DWLP_DLGPROC, LONG_PTR(reinterpret_cast<intptr_t>(params->proc)));
    }
    SetState(hwnd, std::move(state));
  }
  return DefDlgProc(hwnd, message, wParam, lParam);
}

}  // namespace ui

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC))) {
    // Cleared first, so that a procedure that returns nonzero without setting a result answers 0
    // and not the leftover of an earlier message.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) return AnswersDirectly(message) ? LRESULT(handled) : GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    // The procedure may have destroyed the dialog, and its state must not be used after that.
    if (!IsWindow(dialog)) return 0;
  }
  CDialogState* state = StateOf(dialog);
  // A window without dialog state is treated as an ordinary one.
  if (!state) return DefWindowProc(dialog, message, wParam, lParam);
  return DefaultDialogMessage(dialog, *state, message, wParam, lParam);
}

HWND CreateDialogIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM param) {
  if (!dialogTemplate) return nullptr;
  DialogCreateParams params{proc, BaseUnitsOfFont(dialogTemplate->fontName, dialogTemplate->pointSize)};
  const RECT rect = DialogWindowRect(*dialogTemplate, params.base, parent);
  DWORD exStyle = dialogTemplate->exStyle | ((dialogTemplate->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  const char* windowClass = dialogTemplate->windowClass ? dialogTemplate->windowClass : WC_DIALOG;
  // Made hidden even when the template asks for WS_VISIBLE, so that the controls and WM_INITDIALOG
  // are done before anything shows.
  const HWND dialog = CreateWindowEx(exStyle, windowClass, dialogTemplate->caption, dialogTemplate->style & ~WS_VISIBLE,
                                     rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                     nullptr, module, &params);
  if (!dialog) return nullptr;
  // Must come before CreateControls, which reads the font back from the dialog for each control.
  if (FontProvider()) {
    const HFONT font = FontProvider()(dialogTemplate->fontName, dialogTemplate->pointSize);
    SendMessage(dialog, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(font)), FALSE);
  }
  if (!CreateControls(dialog, *dialogTemplate, params.base, module)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  const HWND firstTab = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, WPARAM(reinterpret_cast<uintptr_t>(firstTab)), param);
  // The dialog procedure may have destroyed the dialog while handling WM_INITDIALOG.
  if (!IsWindow(dialog)) return nullptr;
  if (dialogTemplate->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  if (setFocus && IsWindow(dialog)) {
    // Looked up again, as WM_INITDIALOG and the showing may have hidden, enabled or added controls
    // since firstTab was found.
    const HWND target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target) FocusControl(dialog, target);
  }
  // Showing and focusing run handlers too, so the handle is checked once more before it is given
  // out.
  return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialogParam(HINSTANCE module, int templateId, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateDialogIndirectParam(module, FindDialogTemplate(module, templateId), parent, proc, param);
}

INT_PTR RunDialogModalLoop(HWND dialog) {
  MSG msg;
  // Also stops when the dialog is destroyed without EndDialog; with no state left the answer is
  // then -1.
  while (IsWindow(dialog) && !IsDialogEnded(dialog)) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == -1) return -1;
    if (got == 0) {
      // The quit message is taken out of the queue here, so it is posted again for the loop
      // outside to see.
      PostQuitMessage(int(msg.wParam));
      return 0;
    }
    if (CallHooks(WH_MSGFILTER, MSGF_DIALOGBOX, 0, LPARAM(reinterpret_cast<intptr_t>(&msg)))) continue;
    // IsDialogMessage dispatches what belongs to the dialog by itself, so the two calls below
    // serve messages for other windows.
    if (FilterMessage(&msg) || IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  const CDialogState* state = StateOf(dialog);
  return state ? state->result : -1;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param) {
  // The caller may pass a control or a pane; it is the whole top-level window that gets disabled.
  owner = GetAncestor(owner, GA_ROOT);
  // Remembered so that an owner that was already disabled, for instance by another modal dialog,
  // is not enabled at the end.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  // Works on a copy because the template is const. Without WS_VISIBLE, a dialog that ends itself
  // in WM_INITDIALOG is not shown at all.
  DialogTemplate hidden = dialogTemplate ? *dialogTemplate : DialogTemplate{};
  hidden.style &= ~WS_VISIBLE;
  const HWND dialog = dialogTemplate ? CreateDialogIndirectParam(module, &hidden, owner, proc, param) : nullptr;
  if (!dialog) {
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    return -1;
  }
  if (!IsDialogEnded(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  const INT_PTR result = RunDialogModalLoop(dialog);
  return EndModal(dialog, owner, ownerWasEnabled, result);
}

INT_PTR DialogBoxParam(HINSTANCE module, int templateId, HWND owner, DLGPROC proc, LPARAM param) {
  return DialogBoxIndirectParam(module, FindDialogTemplate(module, templateId), owner, proc, param);
}

void SetDialogFontProvider(DialogFontProvider provider) { FontProvider() = provider; }

BOOL EndDialog(HWND dialog, INT_PTR result) {
  CDialogState* state = StateOf(dialog);
  if (!state) return FALSE;
  // Marks the state and leaves the window alive, as this may be called from inside the dialog
  // procedure. DialogBoxIndirectParam destroys it after the loop; the owner of a modeless dialog
  // has to do so itself. A second call overwrites the result.
  state->ended = true;
  state->result = result;
  PostMessage(nullptr, WM_NULL, 0, 0);  // wakes a modal loop that waits for input
  return TRUE;
}

bool IsDialogEnded(HWND dialog) {
  const CDialogState* state = StateOf(dialog);
  return state && state->ended;
}

namespace {

// A dialog inside another (a settings pane) leaves the Alt keys it carries on none of its controls to the dialog
// around it, whose buttons they are. A pane that is a control parent inside a dialog leaves Tab to that dialog
// too, whose tab order runs through the pane.
bool LeavesKeyToItsParent(HWND dialog, const MSG& msg) {
  // A dialog that is no child window has no dialog around it and keeps its keys.
  if (!(GetWindowLongPtr(dialog, GWL_STYLE) & WS_CHILD)) return false;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB)
    return (GetWindowLongPtr(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && StateOf(GetParent(dialog)) != nullptr;
  if (msg.message != WM_SYSCHAR) return false;
  const char key = char(msg.wParam);
  // Searches the whole pane, starting from no control. The message loop has to offer the key to
  // the surrounding dialog once IsDialogMessage answers FALSE.
  return BYTE(key) >= 32 && !FindAccessKey(dialog, nullptr, key);
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // Messages for windows outside the dialog are left to the caller.
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (LeavesKeyToItsParent(dialog, *msg)) return FALSE;
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN:
      handled = OnKeyDown(dialog, msg);
      break;
    case WM_CHAR:
      handled = OnAccessChar(dialog, msg, false);
      break;
    case WM_SYSCHAR:
      handled = OnAccessChar(dialog, msg, true);
      break;
    default:
      break;
  }
  // Dispatched here, so after TRUE the caller must not dispatch the message again. A handled
  // WM_KEYDOWN is not translated and therefore brings no WM_CHAR after it.
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> order = ControlsInOrder(dialog);
  std::vector<HWND> stops;
  for (const HWND child : order)
    if ((DialogStyleOf(child) & WS_TABSTOP) && CanTakeFocus(child)) stops.push_back(child);
  // With no stops the answer is the control that was passed in, which may be null.
  if (stops.empty()) return control;
  if (!control) return previous ? stops.back() : stops.front();
  // The stops around the control's place in the tab order, whether or not the control is a stop itself.
  const size_t index = PlaceInOrder(order, control);
  if (index == order.size()) return previous ? stops.back() : stops.front();
  // The last step comes back to the control itself, so a sole stop is its own successor.
  for (size_t step = 1; step <= order.size(); ++step) {
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero: from 0
    // of 5, one step back gives (0 + 5 - 1) % 5 = 4.
    const size_t probe = previous ? (index + order.size() - step) % order.size() : (index + step) % order.size();
    const HWND candidate = order[probe];
    if (std::find(stops.begin(), stops.end(), candidate) != stops.end()) return candidate;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  // A control that is not a direct child has no group here, so the first or last tab stop stands
  // in.
  if (!control || GetParent(control) != dialog) return GetNextDlgTabItem(dialog, nullptr, previous);
  std::vector<HWND> group;
  const HWND first = GroupStart(control);
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != first && (DialogStyleOf(sibling) & WS_GROUP)) break;
    group.push_back(sibling);
  }
  const auto at = std::find(group.begin(), group.end(), control);
  if (at == group.end()) return control;
  const size_t index = size_t(at - group.begin());
  // Wraps round within the group and stops short of the control itself, which is the answer when
  // no other can take the focus.
  for (size_t step = 1; step < group.size(); ++step) {
    const size_t probe = previous ? (index + group.size() - step) % group.size() : (index + step) % group.size();
    if (CanTakeFocus(group[probe])) return group[probe];
  }
  return control;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return FALSE;
  // Without dialog state the default units are used, so the rectangle is still converted.
  const CDialogState* state = StateOf(dialog);
  *rect = DialogUnitsToPixels(*rect, state ? state->base : DialogBaseUnits{});
  return TRUE;
}

// Fixed values, independent of any dialog's font: 8 across in the low word and 16 down in the high
// word, together 0x00100008.
LONG GetDialogBaseUnits() { return LONG(MAKELONG(8, 16)); }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferMax) {
  return UINT(GetWindowText(GetDlgItem(dialog, id), buffer, bufferMax));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Room for the longest result, "-2147483648", which takes 12 characters with its terminator.
  char text[16];
  if (isSigned)
    snprintf(text, sizeof text, "%d", int(value));
  else
    snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  // Read as 64 bits so that the whole unsigned range fits, 4294967295 included.
  const long long value = strtoll(text, &end, 10);
  while (end && *end == ' ') ++end;
  // At least one digit is needed, and nothing but spaces may follow: "42 " gives 42, while "42x"
  // and an empty text fail. "-3" passes just when isSigned is set.
  const bool ok = end != text && end && *end == '\0' && (isSigned || value >= 0);
  // Lets the caller tell an entered 0 from a failure, which also returns 0.
  if (translated) *translated = ok;
  return ok ? UINT(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
  // Tells whether the control exists; the outcome of the message is not reported.
  return GetDlgItem(dialog, id) != nullptr;
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Covers every id in the range, so the buttons need consecutive ids with no unrelated control
  // among them. A checkId outside the range clears them all.
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
