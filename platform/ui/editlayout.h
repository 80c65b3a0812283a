#pragma once
// What an edit shows: its text in lines (a multi-line edit breaks at CR LF and, unless it scrolls sideways, wraps
// at word ends to its width), the first line in view, the selection, and the caret with its blink. The edit (clicks,
// arrow keys) and its painting share it, and both measure the text as drawing measures it.

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The edit's line at the top of its client area.
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

namespace ui {

// Drawing plugs in how a control's text measures in its font: the extent after each character (count entries),
// and the height of a line. Without it every character is kCharWidth wide and a line kLineHeight high.
struct TextMeasure {
  void (*extents)(HWND control, const char* text, int count, int* extentAfter) = nullptr;
  int (*lineHeight)(HWND control) = nullptr;
};
void SetTextMeasure(const TextMeasure& measure);

// The extent after each character of the text, and the line height, as drawing measures them.
std::vector<int> MeasureExtents(HWND control, const std::string& text);
int MeasureLineHeight(HWND control);

// A shown line: text positions [start, end), without the line break. A line wrapped at a space keeps that space
// (softBreak): the caret stands before it, as a position at its end belongs to the next line.
struct EditLine {
  int start = 0;
  int end = 0;
  bool softBreak = false;
};

// Breaks the text into lines at CR LF and, when width > 0, wraps each line before the word that would pass width.
std::vector<EditLine> BreakEditLines(HWND control, const std::string& text, int width);
// The line that shows a text position: at a wrap, the position starts the next line.
int EditLineOf(const std::vector<EditLine>& lines, int position);

// How far a line of the given shown width stands in from the left of an area of the given width: right-aligned
// (ES_RIGHT) and centred (ES_CENTER) edits push the line over, a line wider than the area starts at its left.
int EditLineIndent(DWORD style, int lineWidth, int areaWidth);
// The width a line shows: a wrapped line's trailing space takes no room at a right or centred edge.
int EditLineShownWidth(const EditLine& line, const std::vector<int>& extentsOfLine);

// The inset of an edit's text from its client area's top-left corner, in pixels.
constexpr int kEditTextInset = 1;

struct EditView {
  std::vector<EditLine> lines;
  int firstLine = 0;   // the line at the top of the client area
  int lineHeight = 13;
  int selStart = 0;
  int selEnd = 0;
  int caret = 0;
  bool caretShown = false;  // the edit has the focus and its caret is in the shown half of its blink
};
// The view of a multi-line edit; a window of another kind shows no lines.
EditView GetEditView(HWND edit);
// Whether the edit's caret shows now: it has the focus and the caret is in the shown half of its blink.
bool IsEditCaretShown(HWND edit);

}  // namespace ui

// The caret's blink: shown and hidden for this long each, in milliseconds.
UINT GetCaretBlinkTime();
