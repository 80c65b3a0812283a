#pragma once
// The private window messages through which framework controls and their dialogs talk. A message that a control
// sends to its dialog carries wParam = (code << 16) | control id and lParam = the control's window; the code is
// the control's notification code that caused it, or 0. Answers are the 32-bit results of SendMessage.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

constexpr UINT PWM_GRID_DBLCLK = 0x914;         // grid -> dialog (posted): unhandled double-click on a cell
constexpr UINT PWM_GRID_WIDTHS = 0x917;         // grid -> parent (posted): column widths laid out or stored
constexpr UINT PWM_CTRL_COMMAND = 0x91E;        // dialog -> control: reflected WM_COMMAND; -1 stops the routing
constexpr UINT PWM_QUERY_CHANGE = 0x91F;        // control -> dialog: may the value change? 0 refuses
constexpr UINT PWM_CHANGED = 0x920;             // control -> dialog: the value changed
constexpr UINT PWM_QUERY_COLORS = 0x921;        // dialog -> control: colour class (lParam 0), text (1), back (2)
constexpr UINT PWM_VALIDATE = 0x922;            // dialog -> control: 3 = invalid, 2 (or anything else) = valid
constexpr UINT PWM_SETFOCUS = 0x923;            // control -> dialog: the control got the focus
constexpr UINT PWM_KILLFOCUS = 0x924;           // control -> dialog: the control lost the focus
constexpr UINT PWM_REQUEST = 0x925;             // control -> dialog: code = a key the control refused; 0 = unused
constexpr UINT PWM_SPIN = 0x926;                // spin -> dialog -> buddy edit: code = step (+1 / -1)
constexpr UINT PWM_CHANGE_REFUSED = 0x927;      // control -> dialog: a change or key was refused
constexpr UINT PWM_COMMITTED = 0x929;           // control -> dialog: the value is final
constexpr UINT PWM_ENTER_TARGET = 0x92B;        // dialog -> edit: the control id Enter moves to, 0 = none
constexpr UINT PWM_QUERY_LOCKED = 0x92E;        // -> edit: 1 = locked against a change
constexpr UINT PWM_QUERY_LOCKED_OTHER = 0x92F;  // -> edit: the neighbouring query, answered 0
constexpr UINT PWM_VIEW_READY = 0x934;          // view -> itself (posted): the message loop runs, finish set-up
constexpr UINT PWM_COLLECT_MENU = 0x935;        // menu -> each parent: add your items; nonzero stops
constexpr UINT PWM_QUERY_CORNER_MARKS = 0x936;  // edit -> dialog: bit 1 green top-left, bit 2 red top-right
constexpr UINT PWM_GET_TOOLTIP = 0x938;         // tool-tip handling -> control: text into a 1001-char buffer
constexpr UINT PWM_QUERY_TOOLTIP = 0x939;       // control -> dialog: wParam id, lParam buffer
constexpr UINT PWM_RELAYOUT = 0x93F;            // dialog -> itself: lay out anchored controls
constexpr UINT PWM_GRID_SETCELL = 0x940;        // -> grid: move the current cell to (wParam row, lParam column)
constexpr UINT PWM_GET_BACKCOLOR = 0x942;       // any window -> dialog: the dialog's background colour
constexpr UINT PWM_GET_TEXTCOLOR = 0x943;       // any window -> dialog: the dialog's text colour
constexpr UINT PWM_TREE_SELECTED = 0x944;       // tree -> owner: the current node changed
constexpr UINT PWM_TREE_SELECTING = 0x945;      // tree -> owner: the current node is about to change
constexpr UINT PWM_TREE_EXPANDED = 0x946;       // tree -> owner: a node was expanded or collapsed
constexpr UINT PWM_TREE_QUERY_EXPAND = 0x947;   // tree -> owner: may a node be expanded or collapsed?
constexpr UINT PWM_QUERY_LEAVE = 0x966;         // page -> view: may the view be left? nonzero allows it
constexpr UINT PWM_MOUSE_LEFT = 0x967;          // flat look -> control: the mouse left, hot frame removed
constexpr UINT PWM_URN_LINK = 0x968;            // dialog -> itself (posted): a link action was chosen
constexpr UINT PWM_TREE_CHECK_TOGGLED = 0x96A;  // tree -> owner: a node's check box was toggled
constexpr UINT PWM_OPEN_FOLDER = 0x96C;         // folder opener -> main window (posted): open a folder now

// The wParam of a control's message to its dialog.
constexpr WPARAM MakeCtrlWParam(int code, int controlId) {
  return WPARAM((DWORD(WORD(code)) << 16) | DWORD(WORD(controlId)));
}

// Sends the message to the control's parent with wParam = (code << 16) | id and lParam = the control's window;
// the answer of the parent, 0 when the control has none.
LRESULT SendToParentCtrl(HWND control, UINT message, int code);
// The same with code 0.
LRESULT NotifyParentCtrl(HWND control, UINT message);

// The program-wide flag that a control sets when it performed a reflected command's action itself; the dialog
// clears it before each reflected command and treats the command as handled when it is set afterwards.
void SetCommandConsumed(bool consumed);
bool IsCommandConsumed();

// The command protocol of framework dialogs and views for a command from a control (lParam its window): a push
// button whose command comes while an edit keeps the focus first takes the focus and gives it back, so that the
// edit commits its input; then the control is asked with PWM_CTRL_COMMAND whether it carries the command out
// itself. Route: the window routes the command on; Refused: the control answered -1; Taken: the control did it,
// or the window (self) is gone.
enum class CtrlCommandOutcome { Route, Refused, Taken };
CtrlCommandOutcome ReflectControlCommand(HWND self, WPARAM wParam, LPARAM lParam);
