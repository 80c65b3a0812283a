// The rich-edit control's window procedure: its content, selection, keys, mouse, clipboard, undo, formats and
// streams. The lines are laid out again whenever they are needed, which texts of a few pages afford.

#include "platform/richedit/richedit.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/windowdc.h"
#include "platform/richedit/richeditview.h"
#include "platform/richedit/richtext.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controlimpl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace {

// Runs a rich-edit window on one CRichEditState, with the read-only flag kept in the window style.
// Messages enter through RichEditProc, and OnRichMessage either answers them from the state or
// hands them to a helper. Typing, pasting and deleting meet in ReplaceSelection, which keeps the
// undo snapshot, changes the content, moves the caret and then tells the parent. SetSelection is
// the shared way to move the caret: it clamps, picks the typing format, scrolls and repaints.
// Positions are character indexes; line numbers come from a fresh layout, so one taken before an
// edit or a resize may no longer fit.
constexpr LONG kStreamChunk = 4096;  // the stream-out callback gets the content in pieces of at most this

// What one undo step restores from. The typing format, scroll position and modified flag are not
// part of it.
struct CRichSnapshot {
  richtext::Content content;
  int anchor = 0;
  int caret = 0;
};

class CRichEditState : public CWindowState {
 public:
  // Text and formats run in parallel, one format byte per character; a '\r' separates paragraphs
  // and counts as one position.
  richtext::Content content;
  // The end of the selection that stays put while shift or a drag moves the caret. It may lie
  // after the caret, so code that needs an ordered range uses SelStart and SelEnd.
  int anchor = 0;
  int caret = 0;
  uint8_t typingFormat = 0;  // the format typed text gets: the one before the caret, or as set on an empty selection
  // Zero until the owner sets ENM_CHANGE, so no EN_CHANGE is sent before that.
  DWORD eventMask = 0;
  bool wrap = true;
  bool modified = false;
  bool canUndo = false;
  // Holds a usable snapshot only while canUndo is true.
  CRichSnapshot undo;
  // Index of the top visible line among the laid out lines, not a paragraph number. ScrollTo keeps
  // it within range when the text or the window shrinks.
  int firstLine = 0;
  bool dragging = false;
  bool hasScrollBar = false;  // made with a vertical bar, which then shows while the lines pass the height
  richedit::CRichFonts fonts;

  int SelStart() const { return std::min(anchor, caret); }
  int SelEnd() const { return std::max(anchor, caret); }
};

DWORD RichStyleOf(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool IsRichReadOnly(HWND hwnd) { return (RichStyleOf(hwnd) & ES_READONLY) != 0; }
bool IsRichCtrlDown() { return (GetKeyState(int(VK_CONTROL)) & 0x8000) != 0; }
bool IsRichShiftDown() { return (GetKeyState(int(VK_SHIFT)) & 0x8000) != 0; }

// A device context for measuring, given back when it leaves scope.
class CMeasureDC {
 public:
  explicit CMeasureDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~CMeasureDC() { ReleaseDC(hwnd_, dc_); }
  // A copy would release the same device context twice.
  CMeasureDC(const CMeasureDC&) = delete;
  CMeasureDC& operator=(const CMeasureDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// The wrap width in pixels, less the inset on both sides. Zero tells LayOutLines not to wrap, so a
// window narrower than its insets gets 1 instead, which still wraps at one character a line.
int WrapWidthOf(HWND hwnd, const CRichEditState& state) {
  if (!state.wrap) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  return std::max(1, int(client.right) - 2 * richedit::kInsetX);
}

// The result has at least one line, even for empty text, which is why callers can index it without
// a check. The state is not const because measuring fills the font cache.
std::vector<richedit::RichLine> LinesOf(HWND hwnd, CRichEditState& state) {
  CMeasureDC dc(hwnd);
  return richedit::LayOutLines(dc.Get(), state.fonts, state.content, WrapWidthOf(hwnd, state));
}

int LineHeightOf(HWND hwnd, CRichEditState& state) {
  CMeasureDC dc(hwnd);
  return state.fonts.LineHeight(dc.Get());
}

// Counts whole rows only and gives at least 1, so paging moves and the caret has a row to be
// scrolled to. LineHeightOf is at least 1, which keeps the division valid.
int VisibleRows(HWND hwnd, CRichEditState& state) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return std::max(1, (int(client.bottom) - richedit::kInsetY) / LineHeightOf(hwnd, state));
}

void UpdateScrollBar(HWND hwnd, CRichEditState& state, int lineCount) {
  if (!state.hasScrollBar) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range is inclusive. With 40 lines and 10 visible rows it is 0 to 39 with a page of 10, so
  // the thumb stops at 30, the same limit that ScrollTo computes as 40 - 10.
  info.nMax = std::max(0, lineCount - 1);
  info.nPage = UINT(VisibleRows(hwnd, state));
  info.nPos = state.firstLine;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void ScrollTo(HWND hwnd, CRichEditState& state, int firstLine) {
  const int lineCount = int(LinesOf(hwnd, state).size());
  const int last = std::max(0, lineCount - VisibleRows(hwnd, state));
  const int clamped = std::clamp(firstLine, 0, last);
  if (clamped != state.firstLine) {
    state.firstLine = clamped;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  // Done even when the position did not move, since the line count or the page size may have
  // changed.
  UpdateScrollBar(hwnd, state, lineCount);
}

void ScrollToCaret(HWND hwnd, CRichEditState& state) {
  const auto lines = LinesOf(hwnd, state);
  const int line = richedit::LineOf(lines, state.caret);
  const int rows = VisibleRows(hwnd, state);
  int first = state.firstLine;
  if (line < first) first = line;
  if (line >= first + rows) first = line - rows + 1;
  ScrollTo(hwnd, state, first);
}

// Takes the character before the caret, or the one after it at the start of a paragraph, so text
// typed there matches its own paragraph and not the one above. An empty paragraph gives plain
// text.
uint8_t FormatAtCaret(const CRichEditState& state) {
  const auto& content = state.content;
  const size_t caret = size_t(state.caret);
  if (caret > 0 && content.text[caret - 1] != '\r') return content.formats[caret - 1];
  if (caret < content.Size() && content.text[caret] != '\r') return content.formats[caret];
  return 0;
}

void SetSelection(HWND hwnd, CRichEditState& state, int anchor, int caret) {
  const int size = int(state.content.Size());
  // -1 as the start selects nothing at the end; -1 as the end reaches the end.
  if (anchor < 0) anchor = caret = size;
  // This makes (0, -1) select the whole text.
  if (caret < 0) caret = size;
  state.anchor = std::clamp(anchor, 0, size);
  state.caret = std::clamp(caret, 0, size);
  // Any move of the caret drops a format that was set on an empty selection; TypeText puts it back
  // after its own edit.
  state.typingFormat = FormatAtCaret(state);
  ScrollToCaret(hwnd, state);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void NotifyChanged(HWND hwnd, const CRichEditState& state) {
  if (state.eventMask & ENM_CHANGE) ui::NotifyParent(hwnd, EN_CHANGE);
}

// Must run before the content or the selection changes. It overwrites the previous snapshot, so
// there is a single level.
void KeepUndo(CRichEditState& state) {
  state.undo = CRichSnapshot{state.content, state.anchor, state.caret};
  state.canUndo = true;
}

// Replaces the selection by the piece; the caret ends after it.
void ReplaceSelection(HWND hwnd, CRichEditState& state, const richtext::Content& piece, bool undoable) {
  if (undoable) KeepUndo(state);
  // Read before the replacement, because the caret is placed from it: replacing 2 to 5 by four
  // characters leaves the caret at 6. Read-only is not checked here, so EM_REPLACESEL and
  // EM_SETTEXTEX also work on a read-only control; the user's edits are checked by the callers.
  const int start = state.SelStart();
  state.content.Replace(size_t(start), size_t(state.SelEnd()), piece);
  state.modified = true;
  const int after = start + int(piece.Size());
  SetSelection(hwnd, state, after, after);
  // Sent last, so a parent that reads the control in its EN_CHANGE handler finds the new text and
  // selection.
  NotifyChanged(hwnd, state);
}

// The format is saved first because ReplaceSelection ends in SetSelection, which picks a new one
// from the neighbouring text. Without the restore, bold would be lost after typing Enter into an
// empty paragraph.
void TypeText(HWND hwnd, CRichEditState& state, const std::string& text) {
  const uint8_t format = state.typingFormat;
  richtext::Content piece;
  piece.Replace(0, 0, text, format);
  ReplaceSelection(hwnd, state, piece, true);
  state.typingFormat = format;
}

void CopySelection(HWND hwnd, const CRichEditState& state) {
  // An empty selection leaves the clipboard's present content alone.
  if (state.SelStart() == state.SelEnd()) return;
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  SetClipboardText(state.content.TextWithLineBreaks(size_t(state.SelStart()), size_t(state.SelEnd())).c_str());
  CloseClipboard();
}

void DeleteSelection(HWND hwnd, CRichEditState& state) {
  // Without this check an empty delete would use up the one undo level and mark the text modified.
  if (state.SelStart() == state.SelEnd()) return;
  ReplaceSelection(hwnd, state, richtext::Content{}, true);
}

void Paste(HWND hwnd, CRichEditState& state) {
  CString text;
  if (!OpenClipboard(hwnd)) return;
  const bool got = GetClipboardText(text);
  // Closed before the edit, so the clipboard is not held open while the parent handles EN_CHANGE.
  CloseClipboard();
  if (!got || text.IsEmpty()) return;
  ReplaceSelection(hwnd, state, richtext::FromPlainText(text, state.typingFormat), true);
}

void Undo(HWND hwnd, CRichEditState& state) {
  if (!state.canUndo) return;
  // One level: undoing again brings the change back, as the edit does.
  CRichSnapshot current{state.content, state.anchor, state.caret};
  // The current content was copied above, so the two contents trade places and canUndo stays true
  // for the way back.
  state.content = std::move(state.undo.content);
  state.undo = std::move(current);
  state.modified = true;
  SetSelection(hwnd, state, state.undo.anchor, state.undo.caret);
  NotifyChanged(hwnd, state);
}

// Erases the selection, or the character before (backward) or after the caret.
void EraseCharacter(HWND hwnd, CRichEditState& state, bool backward) {
  if (state.SelStart() == state.SelEnd()) {
    const int size = int(state.content.Size());
    if (backward && state.caret == 0) return;
    if (!backward && state.caret >= size) return;
    // Stretches the empty selection over the neighbouring character, then deletes it like any
    // selection. The guards above stop at both ends of the text.
    state.anchor = backward ? state.caret - 1 : state.caret + 1;
  }
  DeleteSelection(hwnd, state);
}

bool IsWordCharacter(char c) { return c != ' ' && c != '\t' && c != '\r'; }

// Backward goes to the start of the word, forward to the start of the next one. In "ab  cd", a
// step forward from 0 passes "ab" and both blanks to 4, and a step back from 4 returns to 0.
// Paragraph marks count as blanks.
int WordStep(const CRichEditState& state, int from, int step) {
  const auto& text = state.content.text;
  const int size = int(text.size());
  int at = from;
  if (step < 0) {
    while (at > 0 && !IsWordCharacter(text[size_t(at - 1)])) --at;
    while (at > 0 && IsWordCharacter(text[size_t(at - 1)])) --at;
  } else {
    while (at < size && IsWordCharacter(text[size_t(at)])) ++at;
    while (at < size && !IsWordCharacter(text[size_t(at)])) ++at;
  }
  return at;
}

// The position a navigation key moves the caret to.
int NavigationTarget(HWND hwnd, CRichEditState& state, UINT key, bool ctrl) {
  const auto lines = LinesOf(hwnd, state);
  const int line = richedit::LineOf(lines, state.caret);
  const auto& here = lines[size_t(line)];
  // The caret's pixel offset within its line. Up, down and paging look for the position nearest to
  // it on the target line; onLine clamps the line number, so paging past an end lands on the first
  // or last line.
  const int x = here.x[size_t(state.caret - here.start)];
  const int size = int(state.content.Size());
  const int rows = VisibleRows(hwnd, state);
  auto onLine = [&](int n) {
    const auto& target = lines[size_t(std::clamp(n, 0, int(lines.size()) - 1))];
    return richedit::PositionAt(target, x);
  };
  switch (key) {
    case VK_LEFT: return ctrl ? WordStep(state, state.caret, -1) : std::max(0, state.caret - 1);
    case VK_RIGHT: return ctrl ? WordStep(state, state.caret, 1) : std::min(size, state.caret + 1);
    case VK_UP: return line == 0 ? state.caret : onLine(line - 1);
    case VK_DOWN: return line + 1 >= int(lines.size()) ? state.caret : onLine(line + 1);
    case VK_PRIOR: return onLine(line - rows);
    case VK_NEXT: return onLine(line + rows);
    case VK_HOME: return ctrl ? 0 : here.start;
    case VK_END: return ctrl ? size : here.end;
    default: return -1;
  }
}

void OnKeyDown(HWND hwnd, CRichEditState& state, UINT key) {
  const bool ctrl = IsRichCtrlDown();
  const bool shift = IsRichShiftDown();
  const bool writable = !IsRichReadOnly(hwnd);
  // Gives -1 for a key that does not navigate, which then falls through to the editing keys.
  const int target = NavigationTarget(hwnd, state, key, ctrl);
  if (target >= 0) {
    SetSelection(hwnd, state, shift ? state.anchor : target, target);
    return;
  }
  // Clipboard and undo keys go through messages, so the read-only checks in OnRichMessage hold for
  // them too. Only the plain delete key is checked here.
  if (key == VK_DELETE && shift) SendMessage(hwnd, WM_CUT, 0, 0);
  else if (key == VK_DELETE && writable) EraseCharacter(hwnd, state, false);
  else if (key == VK_INSERT && ctrl) SendMessage(hwnd, WM_COPY, 0, 0);
  else if (key == VK_INSERT && shift) SendMessage(hwnd, WM_PASTE, 0, 0);
  else if (!ctrl) return;
  else if (key == 'C') SendMessage(hwnd, WM_COPY, 0, 0);
  else if (key == 'X') SendMessage(hwnd, WM_CUT, 0, 0);
  else if (key == 'V') SendMessage(hwnd, WM_PASTE, 0, 0);
  else if (key == 'Z') SendMessage(hwnd, WM_UNDO, 0, 0);
  else if (key == 'A') SetSelection(hwnd, state, 0, int(state.content.Size()));
}

void OnChar(HWND hwnd, CRichEditState& state, char c) {
  if (IsRichReadOnly(hwnd)) return;
  if (c == '\b') {
    EraseCharacter(hwnd, state, true);
    return;
  }
  // Unsigned, because characters above 0x7F may be negative as char and would be dropped as
  // control codes. The test drops the codes that Ctrl with a letter produces, such as 3 for
  // Ctrl+C, which OnKeyDown has already handled.
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\n' || c == 0x7F || (byte < 0x20 && c != '\t' && c != '\r')) return;
  if (c == '\r' && !(RichStyleOf(hwnd) & ES_MULTILINE)) return;
  TypeText(hwnd, state, std::string(1, c));
}

int HitTest(HWND hwnd, CRichEditState& state, LPARAM lParam) {
  const auto lines = LinesOf(hwnd, state);
  const int row = (GET_Y_LPARAM(lParam) - richedit::kInsetY) / LineHeightOf(hwnd, state);
  // A point in the top inset counts as the first visible row, and one below the text as the last
  // line. Coordinates are signed, since a captured mouse may be left of or above the window.
  const int line = std::clamp(state.firstLine + std::max(0, row), 0, int(lines.size()) - 1);
  return richedit::PositionAt(lines[size_t(line)], GET_X_LPARAM(lParam) - richedit::kInsetX);
}

void OnButtonDown(HWND hwnd, CRichEditState& state, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  const int at = HitTest(hwnd, state, lParam);
  SetSelection(hwnd, state, IsRichShiftDown() ? state.anchor : at, at);
  state.dragging = true;
  // The capture keeps moves and the release coming while the mouse is outside the window;
  // WM_LBUTTONUP or WM_CAPTURECHANGED ends the drag.
  SetCapture(hwnd);
}

// Grows from the hit position both ways and leaves out the blanks that WordStep passes over. In
// "ab cd" a hit at 1 selects 0 to 2; a hit with blanks on both sides selects nothing.
void SelectWordAt(HWND hwnd, CRichEditState& state, LPARAM lParam) {
  const int at = HitTest(hwnd, state, lParam);
  int start = at;
  int end = at;
  const auto& text = state.content.text;
  while (start > 0 && IsWordCharacter(text[size_t(start - 1)])) --start;
  while (end < int(text.size()) && IsWordCharacter(text[size_t(end)])) ++end;
  SetSelection(hwnd, state, start, end);
}

// The selection's format: the effects of its first character, the mask without the effects that vary in it.
LRESULT GetCharFormat(const CRichEditState& state, WPARAM which, CHARFORMAT2A* format) {
  if (!format) return 0;
  constexpr DWORD kEffectMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SUPERSCRIPT;
  // Face and size stay in the mask whatever the selection, because the whole text shares them.
  DWORD mask = kEffectMask | CFM_FACE | CFM_SIZE;
  uint8_t first = 0;
  if (which == SCF_SELECTION) {
    first = state.typingFormat;
    const int start = state.SelStart();
    const int end = state.SelEnd();
    if (end > start) first = state.content.formats[size_t(start)];
    for (int i = start; i < end; ++i) {
      // The XOR leaves the bits in which this character departs from the first. With a bold
      // character followed by a bold italic one, only italic differs: CFM_ITALIC leaves the mask
      // and CFE_BOLD is reported.
      const uint8_t differs = state.content.formats[size_t(i)] ^ first;
      if (differs & richtext::kBold) mask &= ~CFM_BOLD;
      if (differs & richtext::kItalic) mask &= ~CFM_ITALIC;
      if (differs & richtext::kUnderline) mask &= ~CFM_UNDERLINE;
      if (differs & richtext::kSuperscript) mask &= ~CFM_SUPERSCRIPT;
    }
  }
  format->dwMask = mask;
  format->dwEffects = ((first & richtext::kBold) ? CFE_BOLD : 0) | ((first & richtext::kItalic) ? CFE_ITALIC : 0) |
                      ((first & richtext::kUnderline) ? CFE_UNDERLINE : 0) |
                      ((first & richtext::kSuperscript) ? CFE_SUPERSCRIPT : 0);
  format->yHeight = state.fonts.Twips();
  std::strncpy(format->szFaceName, state.fonts.Face().c_str(), sizeof(format->szFaceName) - 1);
  return LRESULT(mask);
}

// Changes only the effects named in the mask. A mask of bold and italic with only the bold effect
// sets bold, clears italic and leaves underline as it was.
uint8_t ApplyEffects(uint8_t format, const CHARFORMAT2A& change) {
  const struct {
    DWORD mask;
    DWORD effect;
    uint8_t bit;
  } kEffects[] = {
      {CFM_BOLD, CFE_BOLD, richtext::kBold},
      {CFM_ITALIC, CFE_ITALIC, richtext::kItalic},
      {CFM_UNDERLINE, CFE_UNDERLINE, richtext::kUnderline},
      {CFM_SUPERSCRIPT, CFE_SUPERSCRIPT, richtext::kSuperscript},
  };
  for (const auto& effect : kEffects) {
    if (!(change.dwMask & effect.mask)) continue;
    format = (change.dwEffects & effect.effect) ? uint8_t(format | effect.bit) : uint8_t(format & ~effect.bit);
  }
  return format;
}

LRESULT SetCharFormat(HWND hwnd, CRichEditState& state, WPARAM which, const CHARFORMAT2A* change) {
  if (!change) return FALSE;
  // The default format changes the shared face and size only; its effects are ignored. It touches
  // no content, so there is no undo step, modified flag or notification.
  if (which == SCF_DEFAULT) {
    std::string face = state.fonts.Face();
    if ((change->dwMask & CFM_FACE) && change->szFaceName[0])
      face.assign(change->szFaceName, strnlen(change->szFaceName, sizeof(change->szFaceName)));
    const LONG twips = (change->dwMask & CFM_SIZE) ? change->yHeight : state.fonts.Twips();
    state.fonts.SetFace(face, twips);
    // A new font changes both line breaks and line height, so the caret's line may have moved out
    // of view.
    ScrollToCaret(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
  }
  const int start = state.SelStart();
  const int end = state.SelEnd();
  // With nothing selected the change waits in typingFormat for the next typed text. This works on
  // a read-only control too, as no content changes.
  if (start == end) {
    state.typingFormat = ApplyEffects(state.typingFormat, *change);
    return TRUE;
  }
  if (IsRichReadOnly(hwnd)) return FALSE;
  KeepUndo(state);
  for (int i = start; i < end; ++i) state.content.formats[size_t(i)] = ApplyEffects(state.content.formats[size_t(i)], *change);
  state.modified = true;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyChanged(hwnd, state);
  return TRUE;
}

void LoadText(HWND hwnd, CRichEditState& state, const SETTEXTEX* how, const char* text) {
  richtext::Content piece = richtext::FromRtfOrText(text);
  // Without ST_SELECTION the whole text is replaced as a fresh document: no undo, not modified,
  // scrolled to the top. WM_SETTEXT passes no flags and takes this path.
  if (!how || !(how->flags & ST_SELECTION)) {
    state.content = std::move(piece);
    state.canUndo = false;
    state.modified = false;
    state.firstLine = 0;
    SetSelection(hwnd, state, 0, 0);
    NotifyChanged(hwnd, state);
    return;
  }
  ReplaceSelection(hwnd, state, piece, (how->flags & ST_KEEPUNDO) != 0);
}

LRESULT StreamOut(const CRichEditState& state, WPARAM format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  const bool selectionOnly = (format & SFF_SELECTION) != 0;
  const size_t start = selectionOnly ? size_t(state.SelStart()) : 0;
  const size_t end = selectionOnly ? size_t(state.SelEnd()) : state.content.Size();
  // Twips divided by 10 are half-points: 240 twips give 24, a 12 point font.
  const std::string bytes =
      (format & SF_RTF) ? richtext::ToRtf(state.content.Slice(start, end), state.fonts.Face(), int(state.fonts.Twips() / 10))
                        : state.content.TextWithLineBreaks(start, end);
  stream->dwError = 0;
  LONG sent = 0;
  // Advances by what the callback reports as written, so a partly taken chunk is offered again
  // from there. With full acceptance 10000 bytes go out as 4096, 4096 and 1808. An error or no
  // progress ends the loop, and the return value is the number of bytes taken.
  while (sent < LONG(bytes.size())) {
    std::string chunk = bytes.substr(size_t(sent), size_t(kStreamChunk));
    LONG written = 0;
    stream->dwError = stream->pfnCallback(stream->dwCookie, reinterpret_cast<BYTE*>(chunk.data()), LONG(chunk.size()),
                                          &written);
    if (stream->dwError != 0 || written <= 0) break;
    sent += written;
  }
  return sent;
}

// The capacity includes the terminator: a capacity of 5 copies four characters of a longer text
// and returns 4.
LRESULT CopyText(const std::string& text, WPARAM capacity, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || capacity == 0) return 0;
  const size_t count = std::min(text.size(), size_t(capacity) - 1);
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return LRESULT(count);
}

void Paint(HWND hwnd, CRichEditState& state) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd, &paint);
  if (dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const auto lines = richedit::LayOutLines(dc, state.fonts, state.content, WrapWidthOf(hwnd, state));
    richedit::RichPaint view;
    view.content = &state.content;
    view.lines = &lines;
    view.firstLine = state.firstLine;
    view.selStart = state.SelStart();
    view.selEnd = state.SelEnd();
    // -1 lies on no line, so the caret is drawn only while the window has the focus.
    view.caret = GetFocus() == hwnd ? state.caret : -1;
    richedit::PaintRichText(dc, state.fonts, client, view);
  }
  EndPaint(hwnd, &paint);
}

void OnScroll(HWND hwnd, CRichEditState& state, WORD code) {
  const int rows = VisibleRows(hwnd, state);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  switch (code) {
    case SB_LINEUP: ScrollTo(hwnd, state, state.firstLine - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, state, state.firstLine + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, state, state.firstLine - rows); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, state, state.firstLine + rows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The track position is read in full because the scroll message carries just 16 bits of it.
      if (GetScrollInfo(hwnd, SB_VERT, &info)) ScrollTo(hwnd, state, info.nTrackPos);
      break;
    default: break;
  }
}

bool MayChange(HWND hwnd) { return !IsRichReadOnly(hwnd); }

LRESULT OnRichMessage(HWND hwnd, CRichEditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      if (const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam))
        state.hasScrollBar = (create->style & WS_VSCROLL) != 0;
      return ui::ControlDefault(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Lets Enter and Tab reach a multi-line control instead of the dialog's own handling.
      if (RichStyleOf(hwnd) & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT: LoadText(hwnd, state, nullptr, reinterpret_cast<const char*>(lParam)); return TRUE;
    case EM_SETTEXTEX:
      LoadText(hwnd, state, reinterpret_cast<const SETTEXTEX*>(wParam), reinterpret_cast<const char*>(lParam));
      return 1;
    case WM_GETTEXT: return CopyText(state.content.TextWithLineBreaks(0, state.content.Size()), wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(state.content.TextWithLineBreaks(0, state.content.Size()).size());
    case EM_GETSELTEXT:
      // Raw text with one character per paragraph mark, so its length equals the selection's. The
      // message has no size argument: the caller must provide that length plus one.
      return CopyText(state.content.Slice(size_t(state.SelStart()), size_t(state.SelEnd())).text, size_t(-1) / 2, lParam);
    case EM_STREAMOUT: return StreamOut(state, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(state.SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(state.SelEnd());
      // The packed result holds 16 bits for each end; the pointers receive the full values.
      return MAKELRESULT(WORD(state.SelStart()), WORD(state.SelEnd()));
    case EM_SETSEL: SetSelection(hwnd, state, int(intptr_t(wParam)), int(lParam)); return 0;
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) *range = CHARRANGE{state.SelStart(), state.SelEnd()};
      return 0;
    case EM_EXSETSEL:
      if (auto* range = reinterpret_cast<const CHARRANGE*>(lParam)) SetSelection(hwnd, state, range->cpMin, range->cpMax);
      return state.SelEnd();
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, state, richtext::FromPlainText(reinterpret_cast<const char*>(lParam), state.typingFormat),
                       wParam != 0);
      return 0;
    case EM_GETCHARFORMAT: return GetCharFormat(state, wParam, reinterpret_cast<CHARFORMAT2A*>(lParam));
    case EM_SETCHARFORMAT: return SetCharFormat(hwnd, state, wParam, reinterpret_cast<const CHARFORMAT2A*>(lParam));
    case EM_GETEVENTMASK: return LRESULT(state.eventMask);
    case EM_SETEVENTMASK: {
      const DWORD previous = state.eventMask;
      state.eventMask = DWORD(lParam);
      return LRESULT(previous);
    }
    case EM_SETTARGETDEVICE:
      // Only the line width matters: zero wraps at the window's width, anything else turns
      // wrapping off.
      state.wrap = lParam == 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case EM_SETREADONLY: {
      const DWORD style = RichStyleOf(hwnd);
      SetWindowLongPtr(hwnd, GWL_STYLE, LONG_PTR(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    }
    case EM_CANUNDO: return state.canUndo && MayChange(hwnd);
    case EM_EMPTYUNDOBUFFER: state.canUndo = false; return 0;
    case EM_GETMODIFY: return state.modified;
    case EM_SETMODIFY: state.modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return LRESULT(LinesOf(hwnd, state).size());
    case EM_GETFIRSTVISIBLELINE: return state.firstLine;
    case EM_SCROLLCARET: ScrollToCaret(hwnd, state); return 0;
    case EM_UNDO:
    case WM_UNDO:
      if (!MayChange(hwnd) || !state.canUndo) return FALSE;
      Undo(hwnd, state);
      return TRUE;
    case WM_COPY: CopySelection(hwnd, state); return 0;
    case WM_CUT:
      if (!MayChange(hwnd)) return 0;
      CopySelection(hwnd, state);
      DeleteSelection(hwnd, state);
      return 0;
    case WM_CLEAR:
      if (MayChange(hwnd)) DeleteSelection(hwnd, state);
      return 0;
    case WM_PASTE:
      if (MayChange(hwnd)) Paste(hwnd, state);
      return 0;
    case WM_CHAR: OnChar(hwnd, state, char(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, state, UINT(wParam)); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, state, lParam); return 0;
    case WM_LBUTTONDBLCLK: SelectWordAt(hwnd, state, lParam); return 0;
    case WM_MOUSEMOVE:
      if (state.dragging) SetSelection(hwnd, state, state.anchor, HitTest(hwnd, state, lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      state.dragging = false;
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      ui::NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      ui::NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_VSCROLL: OnScroll(hwnd, state, LOWORD(DWORD(wParam))); return 0;
    // Multiplies before dividing so that small wheel steps count: a delta of 120 scrolls three
    // lines up, and 40 still scrolls one.
    case WM_MOUSEWHEEL: ScrollTo(hwnd, state, state.firstLine - 3 * int(SHORT(HIWORD(DWORD(wParam)))) / WHEEL_DELTA); return 0;
    case WM_SIZE: ScrollTo(hwnd, state, state.firstLine); return ui::ControlDefault(hwnd, message, wParam, lParam);
    // Paint fills the whole client area itself, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, state); return 0;
    default: return ui::ControlDefault(hwnd, message, wParam, lParam);
  }
}

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ui::RunControlProc<CRichEditState>(hwnd, message, wParam, lParam, OnRichMessage);
}

}  // namespace

bool RegisterRichEditClass() {
  WNDCLASS existing;
  // Makes repeated calls harmless, as each CRichEditCtrl constructor makes one.
  if (GetClassInfo(nullptr, RICHEDIT_CLASS, &existing)) return true;
  WNDCLASS wc{};
  // CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK, on which word selection depends.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = RichEditProc;
  wc.lpszClassName = RICHEDIT_CLASS;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  return RegisterClass(&wc) != 0;
}
