// The edit control: single- and multi-line text with a selection, a text limit, read-only mode, one level of
// undo, the clipboard keys, and EN_UPDATE and EN_CHANGE for every change the user or EM_REPLACESEL makes.
// WM_SETTEXT notifies on a single-line edit only. The caret follows clicks, drags and keys, blinks while the edit has
// the focus, and a multi-line edit scrolls its lines to keep it in view.

#include <algorithm>
#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controlimpl.h"
#include "platform/ui/dialog.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kDefaultLimit = 0x7FFFFFFE;
constexpr UINT_PTR kBlinkTimer = 0xED17;  // repaints the caret's blink on a screen

class CEditState : public CWindowState {
 public:
  std::string text;
  int anchor = 0;
  int caret = 0;
  int limit = kDefaultLimit;
  bool modified = false;
  bool canUndo = false;
  std::string undoText;
  int undoCaret = 0;
  char passwordChar = 0;
  int firstLine = 0;       // of a multi-line edit: the line shown at the top
  DWORD blinkStart = 0;    // when the caret last moved: it shows for a blink time from then, then hides, and so on
  bool dragging = false;   // the left button went down in the edit and the selection follows the mouse

  int SelStart() const { return std::min(anchor, caret); }
  int SelEnd() const { return std::max(anchor, caret); }
  void Collapse(int position) { anchor = caret = std::clamp(position, 0, int(text.size())); }
};

DWORD EditStyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool IsMultiLine(HWND hwnd) { return (EditStyleOf(hwnd) & ES_MULTILINE) != 0; }
bool IsReadOnly(HWND hwnd) { return (EditStyleOf(hwnd) & ES_READONLY) != 0; }

int TextAreaWidth(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, int(client.right) - 2 * ui::kEditTextInset);
}

// A multi-line edit wraps its lines at its width unless it scrolls sideways.
int WrapWidth(HWND hwnd) { return (EditStyleOf(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL)) ? 0 : TextAreaWidth(hwnd); }

std::vector<ui::EditLine> LinesOf(HWND hwnd, const CEditState& state) {
  if (!IsMultiLine(hwnd)) return {ui::EditLine{0, int(state.text.size()), false}};
  return ui::BreakEditLines(hwnd, state.text, WrapWidth(hwnd));
}

int VisibleRows(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, (int(client.bottom) - ui::kEditTextInset) / ui::MeasureLineHeight(hwnd));
}

// The caret's line comes into view: the lines scroll by as few as they must.
void ScrollToCaret(HWND hwnd, CEditState& state) {
  if (!IsMultiLine(hwnd)) return;
  const auto lines = LinesOf(hwnd, state);
  const int line = ui::EditLineOf(lines, state.caret);
  const int rows = VisibleRows(hwnd);
  const int before = state.firstLine;
  if (line < state.firstLine) state.firstLine = line;
  if (line >= state.firstLine + rows) state.firstLine = line - rows + 1;
  state.firstLine = std::clamp(state.firstLine, 0, std::max(0, int(lines.size()) - 1));
  if (state.firstLine != before) InvalidateRect(hwnd, nullptr, TRUE);
}

// A caret that moved shows at once and blinks from then on. Headless nobody watches it blink: the picture shows the
// blink's phase at the moment it is drawn, and only a screen needs the timer that repaints it.
void RestartBlink(HWND hwnd, CEditState& state) {
  state.blinkStart = GetTickCount();
  if (GetFocus() == hwnd && ui::HasScreen()) SetTimer(hwnd, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void CaretMoved(HWND hwnd, CEditState& state) {
  ScrollToCaret(hwnd, state);
  RestartBlink(hwnd, state);
  InvalidateRect(hwnd, nullptr, FALSE);
}

bool CaretShown(HWND hwnd, const CEditState& state) {
  if (GetFocus() != hwnd) return false;
  return ((GetTickCount() - state.blinkStart) / std::max<UINT>(1, GetCaretBlinkTime())) % 2 == 0;
}

void NotifyChange(HWND hwnd) {
  ui::NotifyParent(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) ui::NotifyParent(hwnd, EN_CHANGE);
}

// A single-line edit keeps one line: the text up to the first line break.
std::string FitToLines(HWND hwnd, std::string text) {
  if (IsMultiLine(hwnd)) return text;
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string::npos) text.erase(lineEnd);
  return text;
}

std::string ApplyCase(HWND hwnd, std::string text) {
  const DWORD style = EditStyleOf(hwnd);
  for (char& c : text) {
    if (style & ES_UPPERCASE) c = ToUpperAnsi(c);
    if (style & ES_LOWERCASE) c = ToLowerAnsi(c);
  }
  return text;
}

// Replaces the selection with text as the user does: limited, undoable, notified. False when nothing fitted.
bool ReplaceSelection(HWND hwnd, CEditState& state, std::string inserted, bool notify) {
  inserted = ApplyCase(hwnd, FitToLines(hwnd, std::move(inserted)));
  const int start = state.SelStart();
  const int end = state.SelEnd();
  const int room = state.limit - (int(state.text.size()) - (end - start));
  if (int(inserted.size()) > room) {
    inserted.resize(size_t(std::max(0, room)));
    ui::NotifyParent(hwnd, EN_MAXTEXT);
    if (inserted.empty() && start == end) return false;
  }
  state.undoText = state.text;
  state.undoCaret = state.caret;
  state.canUndo = true;
  state.text.replace(size_t(start), size_t(end - start), inserted);
  state.Collapse(start + int(inserted.size()));
  state.modified = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  CaretMoved(hwnd, state);
  if (notify) NotifyChange(hwnd);
  return true;
}

void Undo(HWND hwnd, CEditState& state) {
  if (!state.canUndo || IsReadOnly(hwnd)) return;
  std::swap(state.text, state.undoText);
  const int caret = state.undoCaret;
  state.undoCaret = state.caret;
  state.Collapse(caret);
  state.modified = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  CaretMoved(hwnd, state);
  NotifyChange(hwnd);
}

void Copy(HWND hwnd, const CEditState& state) {
  if (state.passwordChar || state.SelStart() == state.SelEnd()) return;
  (void)hwnd;
  SetClipboardText(state.text.substr(size_t(state.SelStart()), size_t(state.SelEnd() - state.SelStart())).c_str());
}

void Paste(HWND hwnd, CEditState& state) {
  CString clip;
  if (IsReadOnly(hwnd) || !GetClipboardText(clip)) return;
  ReplaceSelection(hwnd, state, clip.str(), true);
}

void Cut(HWND hwnd, CEditState& state) {
  if (IsReadOnly(hwnd) || state.passwordChar || state.SelStart() == state.SelEnd()) return;
  Copy(hwnd, state);
  ReplaceSelection(hwnd, state, "", true);
}

void Clear(HWND hwnd, CEditState& state) {
  if (IsReadOnly(hwnd) || state.SelStart() == state.SelEnd()) return;
  ReplaceSelection(hwnd, state, "", true);
}

// Starts of the lines of a multi-line text; lines end at CR LF.
std::vector<int> LineStarts(const std::string& text) {
  std::vector<int> starts{0};
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(int(i + 2));
  return starts;
}

int LineOf(const std::string& text, int position) {
  const auto starts = LineStarts(text);
  return int(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
}

int LineLength(const std::string& text, int line) {
  const auto starts = LineStarts(text);
  if (line < 0 || line >= int(starts.size())) return 0;
  const size_t end = text.find("\r\n", size_t(starts[size_t(line)]));
  return int((end == std::string::npos ? text.size() : end) - size_t(starts[size_t(line)]));
}

void MoveCaret(CEditState& state, int position, bool extend) {
  state.caret = std::clamp(position, 0, int(state.text.size()));
  if (!extend) state.anchor = state.caret;
}

// Where a position of a shown line lies from the text area's left edge, and the position of the line nearest to an
// x from that edge; a right-aligned or centred line stands in from the edge.
int LineIndent(HWND hwnd, const ui::EditLine& line, const std::vector<int>& extents) {
  return ui::EditLineIndent(EditStyleOf(hwnd), ui::EditLineShownWidth(line, extents), TextAreaWidth(hwnd));
}

int XOnLine(HWND hwnd, const CEditState& state, const ui::EditLine& line, int position) {
  const auto extents = ui::MeasureExtents(hwnd, state.text.substr(size_t(line.start), size_t(line.end - line.start)));
  const int indent = LineIndent(hwnd, line, extents);
  if (position <= line.start) return indent;
  return indent + extents[size_t(std::min(position, line.end) - line.start - 1)];
}

int PositionAtX(HWND hwnd, const CEditState& state, const ui::EditLine& line, int x) {
  const int last = line.softBreak ? line.end - 1 : line.end;  // the caret stands before the space of a wrap
  const auto extents = ui::MeasureExtents(hwnd, state.text.substr(size_t(line.start), size_t(line.end - line.start)));
  x -= LineIndent(hwnd, line, extents);
  int position = line.start, left = 0;
  for (; position < last; ++position) {
    const int right = extents[size_t(position - line.start)];
    if (x < (left + right + 1) / 2) break;  // nearer the boundary before the character than the one after it
    left = right;
  }
  return position;
}

int LineEndPosition(const ui::EditLine& line) { return line.softBreak ? line.end - 1 : line.end; }

// Home, End, Up, Down, Page Up and Page Down in a multi-line edit go by the lines it shows.
bool OnMultiLineMoveKey(HWND hwnd, CEditState& state, UINT key, bool extend) {
  const auto lines = LinesOf(hwnd, state);
  const int line = ui::EditLineOf(lines, state.caret);
  const ui::EditLine& current = lines[size_t(line)];
  int step = 0;
  switch (key) {
    case VK_HOME: MoveCaret(state, current.start, extend); return true;
    case VK_END: MoveCaret(state, LineEndPosition(current), extend); return true;
    case VK_UP: step = -1; break;
    case VK_DOWN: step = 1; break;
    case VK_PRIOR: step = -VisibleRows(hwnd); break;
    case VK_NEXT: step = VisibleRows(hwnd); break;
    default: return false;
  }
  const int target = std::clamp(line + step, 0, int(lines.size()) - 1);
  const int x = XOnLine(hwnd, state, current, state.caret);
  MoveCaret(state, PositionAtX(hwnd, state, lines[size_t(target)], x), extend);
  return true;
}

// A word is a run of letters and digits; a double click on one selects it, on anything else only places the caret.
bool IsWordCharacter(char c) {
  const BYTE b = BYTE(c);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
         (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

void SelectWordAt(CEditState& state, int position) {
  const std::string& text = state.text;
  const int size = int(text.size());
  int start = position, end = position;
  const bool onWord = (position < size && IsWordCharacter(text[size_t(position)])) ||
                      (position > 0 && IsWordCharacter(text[size_t(position - 1)]));
  if (onWord) {
    while (start > 0 && IsWordCharacter(text[size_t(start - 1)])) --start;
    while (end < size && IsWordCharacter(text[size_t(end)])) ++end;
  }
  state.anchor = start;
  state.caret = end;
}

void DeleteForward(HWND hwnd, CEditState& state) {
  if (state.SelStart() == state.SelEnd()) {
    if (state.caret >= int(state.text.size())) return;
    const bool lineBreak = state.text.compare(size_t(state.caret), 2, "\r\n") == 0;
    state.anchor = state.caret + (lineBreak ? 2 : 1);
  }
  ReplaceSelection(hwnd, state, "", true);
}

void DeleteBackward(HWND hwnd, CEditState& state) {
  if (state.SelStart() == state.SelEnd()) {
    if (state.caret == 0) return;
    const bool lineBreak = state.caret >= 2 && state.text.compare(size_t(state.caret - 2), 2, "\r\n") == 0;
    state.anchor = state.caret - (lineBreak ? 2 : 1);
  }
  ReplaceSelection(hwnd, state, "", true);
}

void SendToDialog(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SendMessage(GetParent(hwnd), message, wParam, lParam);
}

// A multi-line edit in a dialog takes every key; those the dialog would have used it hands back.
bool HandDialogKeyBack(HWND hwnd, UINT key) {
  const HWND parent = GetParent(hwnd);
  if (!IsMultiLine(hwnd) || !ui::IsDialogWindow(parent)) return false;
  if (key == VK_TAB && !ui::IsKeyPressed(VK_CONTROL)) {
    SendToDialog(hwnd, WM_NEXTDLGCTL, ui::IsKeyPressed(VK_SHIFT) ? 1 : 0, 0);
    return true;
  }
  if (key == VK_ESCAPE) {
    SendToDialog(hwnd, WM_COMMAND, IDCANCEL, LPARAM(reinterpret_cast<intptr_t>(GetDlgItem(parent, IDCANCEL))));
    return true;
  }
  if (key == VK_RETURN && !(EditStyleOf(hwnd) & ES_WANTRETURN) && !ui::IsKeyPressed(VK_CONTROL)) {
    const LRESULT def = SendMessage(parent, DM_GETDEFID, 0, 0);
    const int id = HIWORD(DWORD(def)) == DC_HASDEFID ? LOWORD(DWORD(def)) : IDOK;
    SendToDialog(hwnd, WM_COMMAND, MAKEWPARAM(WORD(id), 0), LPARAM(reinterpret_cast<intptr_t>(GetDlgItem(parent, id))));
    return true;
  }
  return false;
}

// The combo box that an edit is the edit part of, or null.
HWND ComboOf(HWND hwnd) {
  const HWND parent = GetParent(hwnd);
  return ui::HasClass(parent, WC_COMBOBOX) ? parent : nullptr;
}

// Whether the combo takes every key now: its list is dropped, or it edits a grid cell and moves on with Tab.
bool ComboWantsAllKeys(HWND combo) { return combo && (SendMessage(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS); }

// The edit part of a combo box leaves the keys of the list to the combo box, and Tab, Enter and Escape too while the
// combo takes every key.
bool PassToComboBox(HWND hwnd, UINT message, UINT key) {
  const HWND parent = ComboOf(hwnd);
  if (!parent) return false;
  const bool listKey = key == VK_UP || key == VK_DOWN || key == VK_F4 ||
                       ((key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && ComboWantsAllKeys(parent));
  if (!listKey) return false;
  SendMessage(parent, message, key, 0);
  return true;
}

// Ctrl with an arrow moves by words: left to the start of the word before the caret, right to the start of the
// next word; a word is a run of characters that are not blanks.
int EditWordStop(const std::string& text, int caret, bool forward) {
  const auto blank = [&](int i) { return text[size_t(i)] == ' ' || text[size_t(i)] == '\t' || text[size_t(i)] == '\n' ||
                                         text[size_t(i)] == '\r'; };
  const int size = int(text.size());
  int at = std::clamp(caret, 0, size);
  if (forward) {
    while (at < size && !blank(at)) ++at;
    while (at < size && blank(at)) ++at;
    return at;
  }
  while (at > 0 && blank(at - 1)) --at;
  while (at > 0 && !blank(at - 1)) --at;
  return at;
}

bool EditOnKeyDown(HWND hwnd, CEditState& state, UINT key) {
  if (PassToComboBox(hwnd, WM_KEYDOWN, key)) return true;
  const bool shift = ui::IsKeyPressed(VK_SHIFT);
  const bool control = ui::IsKeyPressed(VK_CONTROL);
  if (HandDialogKeyBack(hwnd, key)) return true;
  if (IsMultiLine(hwnd) && !control && OnMultiLineMoveKey(hwnd, state, key, shift)) return true;
  switch (key) {
    case VK_LEFT:
      MoveCaret(state, control ? EditWordStop(state.text, state.caret, false) : state.caret - 1, shift);
      return true;
    case VK_RIGHT:
      MoveCaret(state, control ? EditWordStop(state.text, state.caret, true) : state.caret + 1, shift);
      return true;
    case VK_HOME:
      MoveCaret(state, IsMultiLine(hwnd) && !control ? LineStarts(state.text)[size_t(LineOf(state.text, state.caret))] : 0, shift);
      return true;
    case VK_END: {
      if (!IsMultiLine(hwnd) || control) {
        MoveCaret(state, int(state.text.size()), shift);
        return true;
      }
      const int line = LineOf(state.text, state.caret);
      MoveCaret(state, LineStarts(state.text)[size_t(line)] + LineLength(state.text, line), shift);
      return true;
    }
    case VK_UP:
    case VK_DOWN: {
      if (!IsMultiLine(hwnd)) return true;
      const auto starts = LineStarts(state.text);
      const int line = LineOf(state.text, state.caret);
      const int column = state.caret - starts[size_t(line)];
      const int target = std::clamp(line + (key == VK_UP ? -1 : 1), 0, int(starts.size()) - 1);
      MoveCaret(state, starts[size_t(target)] + std::min(column, LineLength(state.text, target)), shift);
      return true;
    }
    case VK_DELETE:
      if (IsReadOnly(hwnd)) return true;
      if (shift)
        Cut(hwnd, state);
      else
        DeleteForward(hwnd, state);
      return true;
    case VK_INSERT:
      if (shift) Paste(hwnd, state);
      if (control) Copy(hwnd, state);
      return true;
    default:
      return false;
  }
}

void OnChar(HWND hwnd, CEditState& state, char ch) {
  const bool inDialog = ui::IsDialogWindow(GetParent(hwnd));
  switch (BYTE(ch)) {
    case 3:
      Copy(hwnd, state);
      return;
    case 22:
      Paste(hwnd, state);
      return;
    case 24:
      Cut(hwnd, state);
      return;
    case 26:
      Undo(hwnd, state);
      return;
    case 1:  // Ctrl+A selects the whole text
      state.anchor = 0;
      state.caret = int(state.text.size());
      CaretMoved(hwnd, state);
      return;
    default:
      break;
  }
  if (IsReadOnly(hwnd)) {
    MessageBeep(0);
    return;
  }
  if (ch == '\b') {
    DeleteBackward(hwnd, state);
    return;
  }
  std::string inserted(1, ch);
  if (ch == '\r' || ch == '\n') {
    if (!IsMultiLine(hwnd) || (inDialog && !(EditStyleOf(hwnd) & ES_WANTRETURN) && ch == '\r')) return;
    inserted = "\r\n";
  } else if (ch == '\t') {
    if (!IsMultiLine(hwnd) || (inDialog && !ui::IsKeyPressed(VK_CONTROL))) return;
  } else if (BYTE(ch) < 32) {
    return;
  } else if ((EditStyleOf(hwnd) & ES_NUMBER) && (ch < '0' || ch > '9')) {
    MessageBeep(0);
    return;
  }
  if (!ReplaceSelection(hwnd, state, inserted, true)) MessageBeep(0);
}

LRESULT OnCreate(HWND hwnd, CEditState& state, const CREATESTRUCT* cs) {
  if (cs && cs->lpszName) state.text = FitToLines(hwnd, cs->lpszName);
  if (EditStyleOf(hwnd) & ES_PASSWORD) state.passwordChar = '*';
  return TRUE;
}

LRESULT CopyOut(const std::string& text, WPARAM bufferMax, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || bufferMax == 0) return 0;
  const size_t count = std::min(text.size(), size_t(bufferMax) - 1);
  text.copy(out, count);
  out[count] = '\0';
  return LRESULT(count);
}

int CaretFromPoint(const CEditState& state, HWND hwnd, int x, int y) {
  if (!IsMultiLine(hwnd)) return PositionAtX(hwnd, state, ui::EditLine{0, int(state.text.size()), false}, x - ui::kEditTextInset);
  const auto lines = LinesOf(hwnd, state);
  const int row = y < ui::kEditTextInset ? -1 : (y - ui::kEditTextInset) / ui::MeasureLineHeight(hwnd);
  const int line = std::clamp(state.firstLine + row, 0, int(lines.size()) - 1);
  return PositionAtX(hwnd, state, lines[size_t(line)], x - ui::kEditTextInset);
}

// A press places the caret (Shift: extends the selection to it); while the button stays down the selection follows
// the mouse, which the edit captures.
void OnPress(HWND hwnd, CEditState& state, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  MoveCaret(state, CaretFromPoint(state, hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), ui::IsKeyPressed(VK_SHIFT));
  if (ui::IsKeyPressed(VK_LBUTTON)) {
    state.dragging = true;
    SetCapture(hwnd);
  }
  CaretMoved(hwnd, state);
}

void OnDrag(HWND hwnd, CEditState& state, LPARAM lParam) {
  if (!state.dragging || GetCapture() != hwnd) return;
  MoveCaret(state, CaretFromPoint(state, hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
  CaretMoved(hwnd, state);
}

void EndDrag(HWND hwnd, CEditState& state) {
  if (!state.dragging) return;
  state.dragging = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT OnEditMessage(HWND hwnd, CEditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return OnCreate(hwnd, state, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (IsMultiLine(hwnd) || ComboWantsAllKeys(ComboOf(hwnd))) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT:
      state.text = FitToLines(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "");
      state.Collapse(0);
      state.firstLine = 0;
      state.modified = false;
      state.canUndo = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (!IsMultiLine(hwnd)) NotifyChange(hwnd);
      return TRUE;
    case WM_GETTEXT:
      return CopyOut(state.text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return LRESULT(state.text.size());
    case WM_CHAR:
      OnChar(hwnd, state, char(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (!PassToComboBox(hwnd, WM_SYSKEYDOWN, UINT(wParam))) return ui::ControlDefault(hwnd, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      if (!EditOnKeyDown(hwnd, state, UINT(wParam))) return ui::ControlDefault(hwnd, message, wParam, lParam);
      if (IsWindow(hwnd)) CaretMoved(hwnd, state);  // the caret or the selection moved
      return 0;
    case WM_SETFOCUS:
      RestartBlink(hwnd, state);
      InvalidateRect(hwnd, nullptr, FALSE);
      ui::NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      KillTimer(hwnd, kBlinkTimer);
      EndDrag(hwnd, state);
      InvalidateRect(hwnd, nullptr, FALSE);
      ui::NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_TIMER:
      if (wParam != kBlinkTimer) return ui::ControlDefault(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(hwnd, state, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      SelectWordAt(state, CaretFromPoint(state, hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      CaretMoved(hwnd, state);
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(hwnd, state, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnDrag(hwnd, state, lParam);
      EndDrag(hwnd, state);
      return 0;
    case WM_CAPTURECHANGED:
      state.dragging = false;
      return 0;
    case WM_COPY:
      Copy(hwnd, state);
      return 0;
    case WM_CUT:
      Cut(hwnd, state);
      return 0;
    case WM_PASTE:
      Paste(hwnd, state);
      return 0;
    case WM_CLEAR:
      Clear(hwnd, state);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      Undo(hwnd, state);
      return state.canUndo;
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(state.SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(state.SelEnd());
      return LRESULT(MAKELONG(WORD(std::min(state.SelStart(), 0xFFFF)), WORD(std::min(state.SelEnd(), 0xFFFF))));
    case EM_SETSEL: {
      const int size = int(state.text.size());
      const int start = int(intptr_t(wParam));
      const int end = int(lParam);
      if (start == -1) {
        state.anchor = state.caret;
        return 0;
      }
      state.anchor = std::clamp(start, 0, size);
      state.caret = (end < 0 || end > size) ? size : end;
      CaretMoved(hwnd, state);
      return 0;
    }
    case EM_REPLACESEL:
      if (!ReplaceSelection(hwnd, state, lParam ? reinterpret_cast<const char*>(lParam) : "", true)) return 0;
      if (!wParam) state.canUndo = false;
      return 0;
    case EM_LIMITTEXT:
      state.limit = wParam ? int(std::min<WPARAM>(wParam, WPARAM(kDefaultLimit))) : kDefaultLimit;
      return 0;
    case EM_GETLIMITTEXT:
      return state.limit;
    case EM_GETMODIFY:
      return state.modified;
    case EM_SETMODIFY:
      state.modified = wParam != 0;
      return 0;
    case EM_CANUNDO:
      return state.canUndo;
    case EM_EMPTYUNDOBUFFER:
      state.canUndo = false;
      return 0;
    case EM_SETREADONLY: {
      const DWORD style = EditStyleOf(hwnd);
      SetWindowLongPtr(hwnd, GWL_STYLE, LONG_PTR(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      state.passwordChar = char(wParam);
      return 0;
    case EM_GETPASSWORDCHAR:
      return BYTE(state.passwordChar);
    case EM_GETLINECOUNT:
      return LRESULT(LineStarts(state.text).size());
    case EM_LINEINDEX: {
      const auto starts = LineStarts(state.text);
      const int line = int(intptr_t(wParam)) < 0 ? LineOf(state.text, state.caret) : int(wParam);
      return line < int(starts.size()) ? starts[size_t(line)] : -1;
    }
    case EM_LINEFROMCHAR:
      return LineOf(state.text, int(intptr_t(wParam)) < 0 ? state.caret : int(wParam));
    case EM_LINELENGTH:
      return LineLength(state.text, LineOf(state.text, int(intptr_t(wParam)) < 0 ? state.caret : int(wParam)));
    case EM_GETLINE: {
      const auto starts = LineStarts(state.text);
      if (!lParam || wParam >= starts.size()) return 0;
      char* out = reinterpret_cast<char*>(lParam);
      const WORD room = *reinterpret_cast<WORD*>(out);
      const int length = std::min<int>(LineLength(state.text, int(wParam)), room);
      state.text.copy(out, size_t(length), size_t(starts[wParam]));
      return length;
    }
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd, state);
      return TRUE;
    case EM_GETFIRSTVISIBLELINE:
      return state.firstLine;
    default:
      return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

}  // namespace

namespace ui {

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlProc<CEditState>(hwnd, message, wParam, lParam, OnEditMessage);
}

EditView GetEditView(HWND edit) {
  EditView view;
  const CEditState* state = GetState<CEditState>(edit);
  if (!state || !IsMultiLine(edit)) return view;
  view.lines = LinesOf(edit, *state);
  view.firstLine = std::min(state->firstLine, int(view.lines.size()) - 1);
  view.lineHeight = MeasureLineHeight(edit);
  view.selStart = state->SelStart();
  view.selEnd = state->SelEnd();
  // As a single-line edit does, an edit without the focus hides its selection unless its style keeps it shown.
  if (GetFocus() != edit && !(DWORD(GetWindowLong(edit, GWL_STYLE)) & ES_NOHIDESEL)) view.selEnd = view.selStart;
  view.caret = state->caret;
  view.caretShown = CaretShown(edit, *state);
  return view;
}

bool IsEditCaretShown(HWND edit) {
  const CEditState* state = GetState<CEditState>(edit);
  return state && CaretShown(edit, *state);
}

}  // namespace ui
