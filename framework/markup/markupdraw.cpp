#include "framework/markup/markupdraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/markup/markupstatic.h"
#include "framework/messages/logsink.h"
#include "platform/appfw/wnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

constexpr char kTagLetters[] = "BFHLPUbcfiqu";

struct ColourLetter {
  char letter;
  COLORREF colour;
};
// COLORREF values are 0x00BBGGRR.
constexpr ColourLetter kColourLetters[] = {
    {'A', 0xC00000}, {'B', 0xFF0000}, {'C', 0xFFFF00}, {'D', 0x404040}, {'E', 0x008000}, {'G', 0x00FF00},
    {'K', 0x000000}, {'M', 0xFF00FF}, {'R', 0x0000FF}, {'W', 0xFFFFFF}, {'Y', 0x80FFFF},
};

struct FontCode {
  const char* code;
  const char* face;
  BYTE family;
};
constexpr FontCode kFontCodes[] = {
    {"s", "Times", 0x10}, {"ss", "Arial", 0x20}, {"vd", "Verdana", 0x20}, {"c", "Courier", 0x30}, {"m", "Marlett", 0},
};

// Far above any text a page shows; a line measures by its tallest piece, so a size from damaged markup must not
// make a text higher than the screen many times over.
constexpr int kMaxFontPoints = 1000;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

COLORREF WindowTextColour() { return GetSysColor(COLOR_WINDOWTEXT); }

void SetFace(LOGFONTA& font, const char* face) {
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
}

// Whether the "{" at text[open] opens a segment: its tags end in a ":" before any "}". A "{" whose "}" comes first
// ("{}" in a quoted file line) or that has neither is a plain character, and so is its "}".
bool OpensSegment(const CString& text, int open, int end) {
  if (text[open] != '{') return false;
  for (int i = open + 1; i < end; ++i) {
    if (text[i] == ':') return true;
    if (text[i] == '}') return false;
  }
  return false;
}

// The first "{" in [pos, end) that opens a segment, or end.
int NextSegment(const CString& text, int pos, int end) {
  for (int i = pos; i < end; ++i)
    if (OpensSegment(text, i, end)) return i;
  return end;
}

// The end of the segment that opens at text[open] (the index of its "}", or end when it is not closed). A plain
// "{...}" inside it is passed over whole.
int MatchingBrace(const CString& text, int open, int end) {
  int depth = 0;
  for (int i = open; i < end; ++i) {
    if (text[i] == '{' && !OpensSegment(text, i, end)) {
      while (i + 1 < end && text[i + 1] != '}') ++i;
      ++i;
      continue;
    }
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return end;
}

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

int CPDrawText::Draw(HWND window, HDC dc, const char* text, int length, RECT* rect, UINT format,
                     CTextActionArray* actions, bool redSymbols) {
  dc_ = dc;
  raw_ = text ? text : "";
  clean_.Empty();
  rawBegin_.clear();
  for (int i = 0; i < raw_.GetLength(); ++i) {
    const int begin = i;
    if (raw_[i] == '&' && i + 1 < raw_.GetLength()) ++i;
    else if (raw_[i] == '&') continue;
    clean_ += raw_[i];
    rawBegin_.push_back(begin);
  }
  rawBegin_.push_back(raw_.GetLength());
  removed_ = raw_.GetLength() - clean_.GetLength();
  const int drawLength = length < 0 ? clean_.GetLength() : std::min(length, clean_.GetLength());
  bounds_ = rect ? *rect : RECT{};
  format_ = format;
  actions_ = actions;
  redSymbols_ = redSymbols;
  lastGuardPos_ = -1;
  guardCount_ = 0;

  enabled_ = window == nullptr || IsWindowEnabled(window);
  if (actions_) actions_->clear();
  x_ = bounds_.left;
  y_ = bounds_.top;
  tallestOnLine_ = 0;

  style_ = CTextStyle{};
  ownFont_ = reinterpret_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
  GetObjectA(reinterpret_cast<HGDIOBJ>(ownFont_), sizeof style_.font, &style_.font);
  style_.colour = GetTextColor(dc_);
  if (const auto* owner = dynamic_cast<const CPText*>(CWnd::FromHandlePermanent(window)); owner && owner->IsInfoText())
    style_.colour = 0;
  lineHeight_ = std::abs(int(style_.font.lfHeight)) * 6 / 5;

  DrawSegments(0, drawLength);

  if ((format_ & DT_CALCRECT) && y_ == bounds_.top && rect) rect->right = x_;
  SelectObject(dc_, ownFont_);
  // The last line is as high as the tallest piece on it: a caption in a larger font than the context's measures
  // by its own font.
  return (y_ - bounds_.top) + (x_ > 0 ? std::max(lineHeight_, tallestOnLine_) : 0);
}

HFONT CPDrawText::SelectStyleFont() {
  const HFONT font = CreateFontIndirectA(&style_.font);
  SelectObject(dc_, font);
  lineHeight_ = std::abs(int(style_.font.lfHeight)) * 6 / 5;
  if (lineHeight_ == 0) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    lineHeight_ = metrics.tmHeight;
  }
  SetTextColor(dc_, style_.colour);
  return font;
}

// Draws the segments and runs of [start, end); answers the position reached.
int CPDrawText::DrawSegments(int start, int end) {
  const int oldBkMode = SetBkMode(dc_, TRANSPARENT);
  const COLORREF oldColour = GetTextColor(dc_);
  const CTextStyle enclosing = style_;
  const HFONT enclosingFont = reinterpret_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
  const int enclosingLineHeight = lineHeight_;
  int pos = start;
  while (pos < end) {
    int contentStart = pos;
    int contentEnd = 0;
    int next = 0;
    if (OpensSegment(clean_, pos, end)) {
      const int close = MatchingBrace(clean_, pos, end);
      contentStart = ParseTag(pos + 1, close);
      contentEnd = close;
      next = std::min(close + 1, end);
    } else {
      contentEnd = NextSegment(clean_, pos, end);
      next = contentEnd;
    }
    const HFONT font = SelectStyleFont();
    if (style_.kind == '0') DrawPlain(contentStart, contentEnd);
    else DrawActionPieces(contentStart, contentEnd);
    style_ = enclosing;
    SelectObject(dc_, enclosingFont);
    DeleteObject(font);
    lineHeight_ = enclosingLineHeight;
    SetTextColor(dc_, enclosing.colour);
    pos = next;
  }
  SetTextColor(dc_, oldColour);
  SetBkMode(dc_, oldBkMode);
  return pos;
}

// Reads the tag letters from start up to ":" (or end) into the style; answers the position after the ":".
int CPDrawText::ParseTag(int start, int end) {
  style_.argument.Empty();
  style_.helpFile.Empty();
  style_.kind = '0';
  style_.marked = 0;
  int pos = start;
  const auto argumentUpToColon = [&] {
    CString argument;
    while (pos < end && clean_[pos] != ':') argument += clean_[pos++];
    return argument;
  };
  while (pos < end && clean_[pos] != ':') {
    const char letter = clean_[pos++];
    switch (letter) {
      case 'b': style_.font.lfWeight = FW_BOLD; break;
      case 'i': style_.font.lfItalic = 1; break;
      case 'u': style_.font.lfUnderline = 1; break;
      case 'U': style_.marked = 1; break;
      case 'c':
        if (pos < end && ParseColourLetter(clean_[pos])) ++pos;
        break;
      case 'q':
        if (pos < end && clean_[pos++] == 'h') style_.colour = 0x404040;
        break;
      case 'f':
        if (pos < end && GetPresetFont(clean_[pos], style_)) ++pos;
        else ParseFontSpec(clean_, pos, end, style_);
        break;
      case 'P':
        if (pos < end) ApplyPlainLook(clean_[pos]);  // the letter is read again as a tag letter
        break;
      case 'A':
      case 'B':
        style_.kind = 'B';
        style_.argument = argumentUpToColon();
        if (style_.argument.IsEmpty()) style_.argument = "0";
        break;
      case 'H':
        style_.kind = 'H';
        if (pos < end && clean_[pos] == '(') {
          ++pos;
          while (pos < end && clean_[pos] != ')' && clean_[pos] != ':') style_.helpFile += clean_[pos++];
          if (pos < end && clean_[pos] == ')') ++pos;
        }
        style_.argument = argumentUpToColon();
        break;
      case 'L':
        style_.kind = 'L';
        style_.argument = argumentUpToColon();
        break;
      default: break;  // any other letter is ignored
    }
  }
  return pos < end ? pos + 1 : end;
}

bool CPDrawText::ParseColourLetter(char letter) {
  for (const ColourLetter& entry : kColourLetters)
    if (entry.letter == letter) {
      style_.colour = entry.colour;
      return true;
    }
  return false;
}

void CPDrawText::ApplyPlainLook(char letter) {
  if (letter == 'A' || letter == 'B') {
    style_.font.lfUnderline = 1;
    style_.colour = 0xC00000;
  } else if (letter == 'H') {
    style_.colour = 0x00A400;
  } else if (letter == 'L') {
    style_.font.lfUnderline = 1;
    style_.colour = 0xFF0000;
  }
}

bool CPDrawText::GetPresetFont(char letter, CTextStyle& style) {
  if (letter != 'H' && letter != 'h') return false;
  LOGFONTA font{};
  font.lfHeight = -MulDiv(letter == 'H' ? 20 : 5, GetDeviceCaps(dc_, LOGPIXELSY), 72);
  font.lfWeight = 400;
  font.lfCharSet = 0;
  font.lfOutPrecision = 2;
  font.lfClipPrecision = 1;
  font.lfPitchAndFamily = letter == 'H' ? 0x20 : 0x30;
  SetFace(font, letter == 'H' ? "Arial" : "Courier");
  style.font = font;
  style.colour = letter == 'H' ? WindowTextColour() : 0xFF0000;
  return true;
}

bool CPDrawText::ParseFontSpec(const CString& text, int& pos, int end, CTextStyle& style) {
  int cursor = pos;
  CString code;
  while (cursor < end && IsLetter(text[cursor])) code += text[cursor++];
  const FontCode* known = nullptr;
  for (const FontCode& entry : kFontCodes)
    if (code.CompareNoCase(entry.code) == 0) known = &entry;
  if (!known) return false;  // the letters are read again as tag letters
  int size = 0;
  // Sizes beyond any font stop growing, so that a long run of digits cannot overflow.
  while (cursor < end && IsDigit(text[cursor])) size = std::min(size * 10 + (text[cursor++] - '0'), kMaxFontPoints);
  if (size == 0) size = 8;
  style.font.lfHeight = -MulDiv(size, GetDeviceCaps(dc_, LOGPIXELSY), 72);
  style.font.lfWidth = 0;
  style.font.lfEscapement = 0;
  style.font.lfOrientation = 0;
  style.font.lfStrikeOut = 0;
  const bool marlett = std::strcmp(known->face, "Marlett") == 0;
  style.font.lfCharSet = marlett ? 1 : 0;
  style.font.lfOutPrecision = 2;
  style.font.lfClipPrecision = 1;
  style.font.lfQuality = 0;
  style.font.lfPitchAndFamily = known->family;
  if (marlett) style.font.lfUnderline = 0;
  SetFace(style.font, known->face);
  style.colour = marlett && redSymbols_ ? 0x0000FF : WindowTextColour();
  pos = cursor;
  return true;
}

// A plain segment's content: runs, line breaks and nested segments.
void CPDrawText::DrawPlain(int start, int end) {
  int pos = start;
  while (pos < end) {
    if (!GuardAgainstStall(pos, end)) continue;
    const char c = clean_[pos];
    if (OpensSegment(clean_, pos, end)) {
      pos = DrawSegments(pos, std::min(MatchingBrace(clean_, pos, end) + 1, end));
      continue;
    }
    if (c == '\n') {
      NewLine();
      ++pos;
      continue;
    }
    if (c == '\r') {
      ++pos;
      continue;
    }
    int last = pos;
    while (last < end && !OpensSegment(clean_, last, end) && !IsBreak(clean_[last])) ++last;
    const Fit fit = FitRun(pos, last);
    if (fit.count > 0) DrawRun(pos, fit.count);
    pos += fit.count;
    if ((fit.count == 0 && pos < last) || fit.wrap) {
      NewLine();
      SkipSpaces(pos, end);
    }
  }
}

void CPDrawText::DrawRun(int start, int count) {
  const int width = CleanExtent(start, count);
  if (!(format_ & DT_CALCRECT)) {
    const CString raw = RawOf(start, start + count);
    const UINT runFormat = (format_ & ~DT_WORDBREAK) | DT_SINGLELINE;
    RECT where{x_, y_, bounds_.right, bounds_.bottom};
    if (enabled_) {
      DrawTextA(dc_, raw, raw.GetLength(), &where, runFormat);
    } else {
      const COLORREF colour = GetTextColor(dc_);
      RECT shadow = where;
      OffsetRect(&shadow, 1, 1);
      SetTextColor(dc_, 0xE0E0E0);
      DrawTextA(dc_, raw, raw.GetLength(), &shadow, runFormat);
      SetTextColor(dc_, GetSysColor(COLOR_BTNSHADOW));
      DrawTextA(dc_, raw, raw.GetLength(), &where, runFormat);
      SetTextColor(dc_, colour);
    }
  }
  x_ += width;
  tallestOnLine_ = std::max(tallestOnLine_, lineHeight_);
}

// An action segment's content, placed piece by piece; nothing is drawn.
void CPDrawText::DrawActionPieces(int start, int end) {
  int pos = start;
  while (pos < end) {
    if (!GuardAgainstStall(pos, end)) continue;
    const int lineFeed = clean_.Find('\n', pos);
    const bool hasLineFeed = lineFeed >= 0 && lineFeed < end;
    const CString rest = hasLineFeed ? RawOf(lineFeed, end) : CString();
    const Fit fit = FitAction(pos, end);
    int pieceEnd = pos + fit.count;
    const bool endedAtLineFeed = hasLineFeed && pieceEnd >= lineFeed;
    if (endedAtLineFeed) pieceEnd = lineFeed;
    const CString piece = RawOf(pos, pieceEnd);
    AppendAction(MeasureMarkup(piece), piece + rest);
    if (endedAtLineFeed) return;
    pos += fit.count;
    if (pos < end) {
      NewLine();
      SkipSpaces(pos, end);
    }
  }
}

void CPDrawText::AppendAction(int width, const CString& text) {
  if (actions_) {
    CTextAction action;
    action.rect = RECT{x_, y_, x_ + width, y_ + lineHeight_};
    action.kind = style_.kind;
    action.argument = style_.argument;
    action.helpFile = style_.helpFile;
    action.font = style_.font;
    action.colour = style_.colour;
    action.text = text;
    action.marked = style_.marked;
    actions_->push_back(action);
  }
  x_ += width;
  tallestOnLine_ = std::max(tallestOnLine_, lineHeight_);
}

// The width of a marked-up piece, measured by a drawer of its own on the same context and scaled from 96 dpi.
int CPDrawText::MeasureMarkup(const CString& raw) const {
  CPDrawText nested;
  RECT measured = bounds_;
  CTextActionArray scratch;
  nested.Draw(nullptr, dc_, raw, -1, &measured, DT_CALCRECT, &scratch, false);
  return DpiScaleX(measured.right - measured.left);
}

int CPDrawText::CleanExtent(int start, int count) const {
  SIZE size{};
  if (count > 0) GetTextExtentPoint32A(dc_, clean_.c_str() + start, count, &size);
  return size.cx;
}

CString CPDrawText::RawOf(int cleanStart, int cleanEnd) const {
  const int begin = rawBegin_[size_t(cleanStart)];
  const int end = rawBegin_[size_t(cleanEnd)];
  return raw_.Mid(begin, end - begin);
}

// How many characters of [start, last) fit on the line; words end at spaces, a line break ends the run.
CPDrawText::Fit CPDrawText::FitRun(int start, int last) const {
  if (!(format_ & (DT_WORDBREAK | DT_CALCRECT))) return Fit{last - start, false};
  const int room = bounds_.right - x_;
  int fitted = start;
  int wordEnd = start;
  while (true) {
    while (wordEnd < last && clean_[wordEnd] != ' ' && !IsBreak(clean_[wordEnd])) ++wordEnd;
    while (wordEnd < last && clean_[wordEnd] == ' ') ++wordEnd;
    if (CleanExtent(start, wordEnd - start) <= room) {
      fitted = wordEnd;
      if (wordEnd >= last || IsBreak(clean_[wordEnd])) return Fit{fitted - start, false};
      continue;
    }
    // The trailing spaces of a word that reaches the edge do not push it to the next line.
    int trimmed = wordEnd;
    while (trimmed > start && clean_[trimmed - 1] == ' ') --trimmed;
    if (trimmed > fitted && CleanExtent(start, trimmed - start) <= room)
      return Fit{wordEnd - start, wordEnd < last};
    if (fitted > start) return Fit{fitted - start, true};
    if (x_ > bounds_.left) return Fit{0, false};
    int count = trimmed - start;
    while (count > 1 && CleanExtent(start, count) > room) --count;
    return Fit{std::max(count, 1), false};
  }
}

// As FitRun for an action's content, which may hold nested markup: it is measured as markup, and only spaces
// outside nested segments end words.
CPDrawText::Fit CPDrawText::FitAction(int start, int last) const {
  int stop = start;
  while (stop < last && clean_[stop] != '\n') ++stop;
  if (!(format_ & (DT_WORDBREAK | DT_CALCRECT))) return Fit{stop - start, false};
  const int room = bounds_.right - x_;
  const auto width = [&](int end) { return MeasureMarkup(RawOf(start, end)); };
  if (width(stop) <= room) return Fit{stop - start, false};
  int fitted = start;
  int depth = 0;
  for (int i = start; i < stop; ++i) {
    if (clean_[i] == '{') ++depth;
    if (clean_[i] == '}' && depth > 0) --depth;
    if (clean_[i] != ' ' || depth > 0) continue;
    if (width(i) > room) break;
    fitted = i + 1;
  }
  if (fitted > start) return Fit{fitted - start, true};
  if (x_ > bounds_.left) return Fit{0, false};
  int count = stop - start;
  while (count > 1 && width(start + count) > room) --count;
  return Fit{std::max(count, 1), false};
}

void CPDrawText::NewLine() {
  y_ += lineHeight_;
  x_ = bounds_.left;
  tallestOnLine_ = 0;
}

void CPDrawText::SkipSpaces(int& pos, int end) const {
  while (pos < end && clean_[pos] == ' ') ++pos;
}

// A layout that does not advance is reported, then broken onto a new line, and at last skipped over, so that
// drawing always ends. False when the position was moved here.
bool CPDrawText::GuardAgainstStall(int& pos, int end) {
  if (pos != lastGuardPos_) {
    lastGuardPos_ = pos;
    guardCount_ = 1;
    return true;
  }
  ++guardCount_;
  if (guardCount_ >= 3) {
    const std::string line = "PDrawText warning (" + std::to_string(guardCount_) + ") Pos " + std::to_string(pos) +
                             " (last=" + std::to_string(end) + ") text '" + std::string(clean_.Mid(pos).view()) + "'";
    WriteLogSink(line.c_str());
  }
  if (guardCount_ == 4) {
    MessageBeep(UINT(-1));
    NewLine();
  }
  if (guardCount_ > 5) {
    MessageBeep(UINT(-1));
    ++pos;
    return false;
  }
  return true;
}

bool ContainsMarkup(const char* text) {
  if (!text) return false;
  for (const char* open = std::strchr(text, '{'); open; open = std::strchr(open + 1, '{')) {
    if (!std::strchr(open + 1, ':')) return false;
    if (open[1] != '\0' && std::strchr(kTagLetters, open[1])) return true;
  }
  return false;
}

CString StripMarkup(const char* text) {
  if (!ContainsMarkup(text)) return CString(text);
  CString stripped;
  for (const char* p = text; *p; ++p) {
    if (*p == '{') {
      const char* colon = std::strchr(p, ':');
      if (colon) {
        p = colon;
        continue;
      }
    }
    if (*p != '}') stripped += *p;
  }
  return stripped;
}

bool HasPrefixNoCase(const char* text, const char* prefix) {
  const int length = int(std::strlen(prefix));
  return text && CString(text).Left(length).CompareNoCase(prefix) == 0 && int(std::strlen(text)) >= length;
}

void RemoveAllNoCase(CString& text, const char* what) {
  const int length = int(std::strlen(what));
  if (length == 0) return;
  CString result;
  for (int i = 0; i < text.GetLength();) {
    if (HasPrefixNoCase(text.c_str() + i, what)) {
      i += length;
    } else {
      result += text[i];
      ++i;
    }
  }
  text = result;
}
