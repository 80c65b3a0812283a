/*
 * Builds a dialog template in memory from the type bits and the size of the text, runs it modally
 * and answers the id of the chosen button. ButtonsOf turns the type into an ordered list, which
 * MessageBox uses for the width and for the items, and which BoxProc reaches through the BoxState
 * pointer that arrives with WM_INITDIALOG. That state lives on MessageBox's stack, so it must
 * outlast the dialog, as it does while DialogBoxIndirectParam runs.
 */
#include "platform/ui/messagebox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

// The order here is the order on screen from the left, and the one the default index counts in. An
// unknown type gets the single OK button, so the list is not empty.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Avbryt"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Avbryt"}, {IDRETRY, "&Försök igen"}, {IDIGNORE, "&Ignorera"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Ja"}, {IDNO, "&Nej"}, {IDCANCEL, "Avbryt"}};
    case MB_YESNO: return {{IDYES, "&Ja"}, {IDNO, "&Nej"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Försök igen"}, {IDCANCEL, "Avbryt"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Avbryt"}, {IDTRYAGAIN, "&Försök igen"}, {IDCONTINUE, "&Fortsätt"}};
    default: return {{IDOK, "OK"}};
  }
}

// The answer Escape (IDCANCEL from the dialog manager) gives: Cancel where the box has it, OK in a box with only
// OK, else none (0).
int EscapeAnswer(const std::vector<ButtonSpec>& buttons) {
  for (const ButtonSpec& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  if (buttons.size() == 1 && buttons[0].id == IDOK) return IDOK;
  return 0;
}

// BoxProc indexes buttons with defaultIndex unchecked, so whoever fills this in must keep it
// within the list.
struct BoxState {
  std::vector<ButtonSpec> buttons;
  int defaultIndex = 0;
};

INT_PTR BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState* state = reinterpret_cast<BoxState*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      // Kept in the dialog itself, so that later messages find the state at the top of this
      // procedure.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<BoxState*>(lParam);
      int defId = state->buttons[size_t(state->defaultIndex)].id;
      SendMessage(dialog, DM_SETDEFID, WPARAM(defId), 0);
      SetFocus(GetDlgItem(dialog, defId));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      int id = LOWORD(DWORD(wParam));
      // A nonzero high word is a notification other than a plain click and must not close the box.
      if (HIWORD(DWORD(wParam)) != 0) return FALSE;
      // IDCANCEL without a Cancel button comes from Escape: a box with OK alone answers IDOK,
      // while a Yes/No box gets 0 and stays open.
      if (id == IDCANCEL && !GetDlgItem(dialog, IDCANCEL)) {
        int answer = EscapeAnswer(state->buttons);
        if (answer) EndDialog(dialog, answer);
        return TRUE;
      }
      for (const ButtonSpec& b : state->buttons)
        if (b.id == id) EndDialog(dialog, id);
      return TRUE;
    }
    case WM_CLOSE: {
      int answer = EscapeAnswer(state->buttons);
      if (answer) EndDialog(dialog, answer);
      return TRUE;
    }
  }
  return FALSE;
}

// The longest line and the number of lines of the text, for the box's size in dialog units.
void MeasureText(const char* text, int& longestLine, int& lines) {
  longestLine = 0;
  lines = 1;
  int current = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      ++lines;
      current = 0;
    } else if (*p != '\r') {
      // Carriage returns are left out, so both kinds of line ending measure alike. The count is of
      // bytes.
      longestLine = std::max(longestLine, ++current);
    }
  }
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!text) text = "";
  BoxState state;
  state.buttons = ButtonsOf(type);
  int defaultIndex = int((type & MB_DEFMASK) >> 8);
  // MB_YESNOCANCEL with MB_DEFBUTTON2 gives 0x0100 >> 8 = 1, the No button; an index past the last
  // button falls back to the first.
  state.defaultIndex = defaultIndex < int(state.buttons.size()) ? defaultIndex : 0;

  int longestLine = 0;
  int lines = 0;
  MeasureText(text, longestLine, lines);
  constexpr int kButtonWidth = 50, kButtonHeight = 14, kGap = 6, kMargin = 7;
  // Three buttons take 3 * 56 - 6 = 162 units, as no gap follows the last.
  int buttonsWidth = int(state.buttons.size()) * (kButtonWidth + kGap) - kGap;
  int textWidth = std::clamp(longestLine * 4, 60, 320);
  // A single line of 100 bytes is reckoned as 400 units: the text stays 320 wide, and 400 / 320 =
  // 1 adds one row, so the height is 16.
  int textHeight = lines * 8 + (longestLine * 4 > 320 ? (longestLine * 4 / 320) * 8 * lines : 0);
  int width = std::max(textWidth, buttonsWidth) + 2 * kMargin;
  int height = kMargin + textHeight + kGap + kButtonHeight + kMargin;

  std::vector<DialogItemTemplate> items;
  items.push_back({"STATIC", text, -1, kMargin, kMargin, width - 2 * kMargin, textHeight, WS_VISIBLE | SS_LEFT, 0});
  int x = (width - buttonsWidth) / 2;
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    DWORD style = WS_VISIBLE | WS_TABSTOP | (int(i) == state.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    items.push_back({"BUTTON", state.buttons[i].text, state.buttons[i].id, x, height - kMargin - kButtonHeight,
                     kButtonWidth, kButtonHeight, style, 0});
    x += kButtonWidth + kGap;
  }
  DialogTemplate box;
  box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  box.cx = width;
  box.cy = height;
  box.caption = caption ? caption : kMessageBoxCaptionDefault;
  box.items = items;
  MessageBeep(type & MB_ICONMASK);
  INT_PTR answer = DialogBoxIndirectParam(nullptr, &box, owner, BoxProc, LPARAM(&state));
  // A negative result becomes 0, which is no button's id.
  return answer < 0 ? 0 : int(answer);
}
