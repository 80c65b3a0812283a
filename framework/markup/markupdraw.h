#pragma once
// The framework's short-text markup and its drawing. A text is plain runs and segments "{tags:content}"; the tag
// letters switch the segment's font, colour and look, or make the segment a clickable action (a button "B"/"A",
// a help topic "H", a link "L") that is not drawn but reported as a CTextAction for the owner to lay a link
// button over. A "{" whose "}" comes before any ":" ("{}" in a quoted file line) is plain text with its "}". "&" is
// a mnemonic prefix ("&&" a literal "&"), "\n" breaks a line and "\r" is skipped.

#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/handles.h"

// One placed piece of an action segment, in the device context's coordinates.
struct CTextAction {
  RECT rect{};
  char kind = '0';  // 'B' button, 'H' help, 'L' link
  CString argument;
  CString helpFile;
  LOGFONTA font{};
  COLORREF colour = 0;
  CString text;  // the piece's raw text, then the rest of the segment from its first line feed
  BYTE marked = 0;
};
using CTextActionArray = std::vector<CTextAction>;

// The style carried from segment to segment.
struct CTextStyle {
  LOGFONTA font{};
  COLORREF colour = 0;
  CString argument;
  CString helpFile;
  char kind = '0';
  BYTE marked = 0;
};

class CPDrawText {
 public:
  CPDrawText() = default;
  virtual ~CPDrawText() = default;
  CPDrawText(const CPDrawText&) = delete;
  CPDrawText& operator=(const CPDrawText&) = delete;

  // Draws text (length -1: all of it) in rect, or with DT_CALCRECT only measures it (a one-line text narrows the
  // rectangle to its width). The actions are cleared and receive the action pieces; window, when given, greys the
  // text while it is disabled. Answers the height used.
  int Draw(HWND window, HDC dc, const char* text, int length, RECT* rect, UINT format, CTextActionArray* actions,
           bool redSymbols);

 protected:
  // The "fH" and "fh" preset fonts; false for another letter.
  virtual bool GetPresetFont(char letter, CTextStyle& style);
  // The "f" name code and size at text[pos]; moves pos past what was read and answers whether the code was known.
  virtual bool ParseFontSpec(const CString& text, int& pos, int end, CTextStyle& style);

 private:
  struct Fit {
    int count = 0;
    bool wrap = false;
  };

  int DrawSegments(int start, int end);
  int ParseTag(int start, int end);
  bool ParseColourLetter(char letter);
  void ApplyPlainLook(char letter);
  void DrawPlain(int start, int end);
  void DrawActionPieces(int start, int end);
  void DrawRun(int start, int count);
  Fit FitRun(int start, int last) const;
  Fit FitAction(int start, int last) const;
  int CleanExtent(int start, int count) const;
  int MeasureMarkup(const CString& raw) const;
  CString RawOf(int cleanStart, int cleanEnd) const;
  void NewLine();
  void SkipSpaces(int& pos, int end) const;
  bool GuardAgainstStall(int& pos, int end);
  void AppendAction(int width, const CString& text);
  HFONT SelectStyleFont();

  HDC dc_ = nullptr;
  CString clean_;
  CString raw_;
  std::vector<int> rawBegin_;  // raw index where each clean character's source begins, plus the end
  int removed_ = 0;
  RECT bounds_{};
  UINT format_ = 0;
  CTextActionArray* actions_ = nullptr;
  int lineHeight_ = 0;
  int tallestOnLine_ = 0;  // the line height of the tallest piece placed on the current line
  bool redSymbols_ = false;
  int x_ = 0;
  int y_ = 0;
  CTextStyle style_;
  HFONT ownFont_ = nullptr;  // the context's font before the first segment
  bool enabled_ = true;
  int lastGuardPos_ = -1;
  int guardCount_ = 0;
};

// Whether the text holds a tag "{X...:" whose letter X is one of B F H L P U b c f i q u.
bool ContainsMarkup(const char* text);
inline bool HasTextMarkup(const char* text) { return ContainsMarkup(text); }
// The text without every "{tags:" and every "}" when it holds markup; otherwise unchanged.
CString StripMarkup(const char* text);

// Whether text begins with prefix, letter case ignored (the framework's text comparison).
bool HasPrefixNoCase(const char* text, const char* prefix);
// Removes every occurrence of what, letter case ignored.
void RemoveAllNoCase(CString& text, const char* what);
