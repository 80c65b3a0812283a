#include "framework/markup/mldc.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "framework/controls/colorscheme.h"
#include "framework/values/textutil.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/resourceexception.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"

IMPLEMENT_DYNAMIC(CMLDC, CDC)

namespace {

constexpr COLORREF kMarkupRed = 0x0000FF;
constexpr COLORREF kHeaderBoxFill = 0xC0C0C0;
constexpr char kEllipsis = '\x85';
constexpr const char* kFallbackFace = "MS Sans Serif";

bool g_drawing = false;  // a DrawMarkup runs; nested calls are refused
int g_pixelsPerInchY = 96;
int g_tenPointHeight = -13;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsRunEnd(char c) { return c == ' ' || c == '\0' || IsLineBreak(c) || c == '@'; }
bool MldcIsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// One call of DrawMarkup: the text, the style and the pen position.
class CMarkupLayout {
 public:
  CMarkupLayout(CMLDC& dc, int mode, std::string_view text, CRect rect, UINT format, bool draw)
      : dc_(dc), mode_(mode), text_(text), rect_(rect), format_(format), draw_(draw) {}

  int Run();

 private:
  char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  // count decimal digits from i; the text's end reads as 0 digits.
  int Digits(size_t i, int count) const;
  int PercentX(int percent) const { return rect_.left + MulDiv(rect_.Width(), percent, 100); }
  int Width(std::string_view run) const { return dc_.GetTextExtent(run.data(), int(run.size())).cx; }
  void SelectStyle();
  void ApplyTag(char tag);
  bool LineAt();
  size_t SkipBreak(size_t i) const;
  // Fits a run from pos into width: answers its length and sets next.
  size_t FitLine(size_t start, int width, bool breakInWord, size_t& next) const;
  std::string TruncateToWidth(std::string_view run, int width) const;
  void DrawRun(std::string_view run, int x);

  CMLDC& dc_;
  int mode_;
  std::string_view text_;
  CRect rect_;
  UINT format_;
  bool draw_;

  size_t pos_ = 0;
  int x_ = 0;
  int startColumn_ = 0;
  int lineTop_ = 0;
  int lineHeight_ = 0;
  int advance_ = -1;  // a part of a line chosen by @r, -1 for a whole line
  int shift_ = 0;
  int percent_ = 100;
  bool symbol_ = false;
  int savedBase_ = 0;  // the base height before @H
  bool rightAligned_ = false;  // @h
  bool unwrapped_ = false;     // @j
  bool afterRun_ = false;      // an @h or @j run was placed: its closing "@" and digits follow
  bool stop_ = false;          // @p in print mode
  bool endLine_ = false;
  HFONT original_ = nullptr;
};

int CMarkupLayout::Digits(size_t i, int count) const {
  int value = 0;
  for (int k = 0; k < count; ++k) value = value * 10 + (i + size_t(k) < text_.size() ? At(i + size_t(k)) - '0' : 0);
  return value;
}

void CMarkupLayout::SelectStyle() {
  CFont* previous = dc_.CreateMarkupFont(symbol_, percent_, dc_.m_bold, dc_.m_italic, dc_.m_underline);
  if (previous && previous->m_hObject != reinterpret_cast<HGDIOBJ>(original_)) ::DeleteObject(previous->m_hObject);
  lineHeight_ = dc_.GetLineHeight();
}

size_t CMarkupLayout::SkipBreak(size_t i) const {
  const char c = At(i);
  const char d = At(i + 1);
  if ((c == '\r' && d == '\n') || (c == '\n' && d == '\r')) return i + 2;
  return i + 1;
}

void CMarkupLayout::ApplyTag(char tag) {
  size_t next = pos_ + 2;
  switch (tag) {
    case 'A':
      if (mode_ != kMarkupPrint) dc_.SetTextColor(kMarkupRed);
      break;
    case 'F':
      percent_ = Digits(next, 3);
      next += 3;
      SelectStyle();
      break;
    case 'H':
      if (!draw_ || mode_ == kMarkupPrint) break;
      if (!savedBase_) savedBase_ = dc_.m_baseHeight;
      dc_.m_baseHeight = -MulDiv(13, g_pixelsPerInchY, 72);
      dc_.m_bold = 1;
      SelectStyle();
      {
        const CRect box(rect_.left + 3, lineTop_ + shift_ + 3, rect_.right - 3, lineTop_ + lineHeight_ + 13);
        CBrush frame(RGB(0, 0, 0));
        dc_.FillSolidRect(box, kHeaderBoxFill);
        dc_.FrameRect(box, &frame);
      }
      x_ = rect_.left + 8;
      lineTop_ += 6;
      rect_.bottom += 10;
      break;
    case 'R':
      startColumn_ = rect_.left;
      endLine_ = true;
      break;
    case 'S':
      symbol_ = true;
      SelectStyle();
      break;
    case 'U':
      dc_.m_underline = 1;
      SelectStyle();
      break;
    case 'd':
    case 'u':
      percent_ = 60;
      shift_ = (tag == 'd' ? -dc_.m_baseHeight : dc_.m_baseHeight) / 7;
      SelectStyle();
      break;
    case 'f':
      dc_.m_bold = 1;
      SelectStyle();
      break;
    case 'k':
      dc_.m_italic = 1;
      SelectStyle();
      break;
    case 'h':
      rightAligned_ = true;
      break;
    case 'j':
      x_ = startColumn_ = PercentX(Digits(next, 2));
      next += 2;
      unwrapped_ = true;
      break;
    case 'v':
      x_ = startColumn_ = PercentX(Digits(next, 2));
      next += 2;
      break;
    case 'l': {
      const int from = PercentX(Digits(next, 3));
      const int to = PercentX(Digits(next + 4, 3));
      next += 7;
      if (draw_) {
        const int y = lineTop_ + shift_ + lineHeight_ / 2;
        dc_.MoveTo(from, y);
        dc_.LineTo(to, y);
      }
      break;
    }
    case 'n':
      if (savedBase_) dc_.m_baseHeight = savedBase_;
      savedBase_ = 0;
      dc_.m_bold = dc_.m_italic = dc_.m_underline = 0;
      percent_ = 100;
      symbol_ = false;
      shift_ = 0;
      startColumn_ = rect_.left;
      if (mode_ != kMarkupPrint) dc_.SetTextColor(SchemeColor(COLOR_WINDOWTEXT));
      SelectStyle();
      break;
    case 'p':
      if (mode_ == kMarkupPrint) stop_ = true;
      break;
    case 'r':
      advance_ = MulDiv(lineHeight_, Digits(next, 2), 100);
      next += 2;
      endLine_ = true;
      break;
    default:
      break;
  }
  pos_ = std::min(next, text_.size());
}

size_t CMarkupLayout::FitLine(size_t start, int width, bool breakInWord, size_t& next) const {
  next = start;
  if (start >= text_.size()) return 0;
  if (IsLineBreak(At(start))) {
    next = SkipBreak(start);
    return 0;
  }
  size_t fitted = start;  // the end of the last word that fitted
  bool anyFitted = false;
  size_t i = start;
  while (true) {
    size_t end = i;
    while (!IsRunEnd(At(end))) ++end;
    if (Width(text_.substr(start, end - start)) > width) break;
    fitted = end;
    anyFitted = true;
    const char stop = At(end);
    if (stop == ' ') {
      i = end + 1;
      continue;
    }
    next = IsLineBreak(stop) ? SkipBreak(end) : end;
    return end - start;
  }
  if (anyFitted) {
    next = fitted + 1;  // past the space after the last word that fitted
    return fitted - start;
  }
  if (!breakInWord) return 0;
  // The first word alone is too wide: as many of its characters as fit, at least one.
  size_t end = start;
  while (!IsRunEnd(At(end))) ++end;
  size_t low = 1, high = end - start;
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (Width(text_.substr(start, middle)) <= width) low = middle;
    else high = middle - 1;
  }
  next = start + low;
  return low;
}

std::string CMarkupLayout::TruncateToWidth(std::string_view run, int width) const {
  size_t taken = 0;
  while (taken < run.size() && Width(run.substr(0, taken)) < width) ++taken;
  std::string cut(run.substr(0, taken));
  if (taken == run.size() || cut.empty()) return cut;
  cut.back() = kEllipsis;
  while (cut.size() > 1 && Width(cut) > width) {
    cut.pop_back();
    cut.back() = kEllipsis;
  }
  return cut;
}

void CMarkupLayout::DrawRun(std::string_view run, int x) {
  if (!draw_ || run.empty()) return;
  CRect box(x, lineTop_ + shift_, std::max(int(rect_.right), x + Width(run)), lineTop_ + shift_ + lineHeight_);
  dc_.DrawText(run.data(), int(run.size()), &box, (format_ & ~DT_WORDBREAK) | DT_SINGLELINE | DT_NOCLIP);
}

// One line: runs, tags and literal "@" until the line is full or ends. False when the call is to stop.
bool CMarkupLayout::LineAt() {
  x_ = startColumn_;
  endLine_ = false;
  advance_ = -1;
  bool firstRun = true;
  while (!endLine_ && !stop_) {
    if (afterRun_) {
      afterRun_ = false;
      pos_ = std::min(pos_ + 3, text_.size());
      if (At(pos_) == '\r') {
        pos_ = std::min(pos_ + 2, text_.size());
        break;
      }
    }
    if (pos_ >= text_.size()) break;
    bool drewAt = false;
    if (At(pos_) == '@' && At(pos_ + 1) != '@') {
      const size_t tagAt = pos_;
      ApplyTag(At(pos_ + 1));
      if (stop_) {
        pos_ = std::min(tagAt + 2, text_.size());
        return false;
      }
      if (endLine_) break;
      continue;  // the text after a tag belongs to the line
    } else if (At(pos_) == '@') {
      DrawRun("@", x_);
      x_ += Width("@");
      pos_ += 2;
      drewAt = true;
    } else {
      const bool special = rightAligned_ || unwrapped_;
      size_t next = pos_;
      const int room = special ? 1 << 30 : int(rect_.right) - x_;
      const size_t length = FitLine(pos_, room, firstRun, next);
      if (length == 0) {
        pos_ = next;
        break;
      }
      std::string run(text_.substr(pos_, length));
      const bool brokeLine = IsLineBreak(At(pos_ + length));
      const bool closing = At(pos_ + length) == '@' && MldcIsDigit(At(pos_ + length + 1));
      const int closingPercent = closing ? Digits(pos_ + length + 1, 2) : -1;
      int runX = x_;
      int after = x_ + Width(run);
      if (rightAligned_) {
        runX = closing ? PercentX(closingPercent) - Width(run) : rect_.left;
        after = runX + Width(run);
      } else if (unwrapped_ && closing) {
        run = TruncateToWidth(run, PercentX(closingPercent) - x_);
        after = PercentX(closingPercent);
      }
      DrawRun(run, runX);
      x_ = after;
      pos_ = next;
      if (special) {
        afterRun_ = closing;
        rightAligned_ = unwrapped_ = false;
      }
      firstRun = false;
      if (brokeLine) break;
    }
    if (!(At(pos_) == '@' || drewAt || afterRun_)) break;
  }
  return true;
}

int CMarkupLayout::Run() {
  original_ = reinterpret_cast<HFONT>(dc_.GetCurrentFont()->m_hObject);
  SelectStyle();
  lineTop_ = rect_.top;
  startColumn_ = rect_.left;
  int lastBottom = rect_.top;
  for (int line = 0; pos_ < text_.size(); ++line) {
    const int bottom = lineTop_ + lineHeight_;
    if (line > 0 && bottom > rect_.bottom && !(format_ & DT_NOCLIP)) break;
    if (IsLineBreak(At(pos_))) startColumn_ = rect_.left;
    const size_t lineStart = pos_;
    if (!LineAt()) {
      if (pos_ > lineStart + 2) lastBottom = lineTop_ + lineHeight_;
      break;
    }
    lastBottom = lineTop_ + lineHeight_;
    lineTop_ += advance_ >= 0 ? advance_ : lineHeight_;
  }
  const HGDIOBJ last = dc_.SelectObject(reinterpret_cast<HGDIOBJ>(original_));
  if (last && last != reinterpret_cast<HGDIOBJ>(original_)) ::DeleteObject(last);
  dc_.m_stopPosition = int(pos_);
  return lastBottom - rect_.top;
}

// ---- CMLDC ----

CMLDC::CMLDC(HWND window, BOOL fromPaint) : m_fromPaint(fromPaint ? 1 : 0), m_ownership(1), m_window(window) {
  const HDC hdc = fromPaint ? ::BeginPaint(window, &m_paint) : ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!Attach(hdc)) AfxThrowResourceException();
  SetResolution();
}

CMLDC::CMLDC() = default;

CMLDC::~CMLDC() {
  if (m_ownership != 1) {
    // A lent context stays its owner's.
    m_hDC = m_hAttribDC = nullptr;
    return;
  }
  const HDC hdc = Detach();
  if (m_fromPaint) ::EndPaint(m_window, &m_paint);
  else ::DeleteDC(hdc);
}

void CMLDC::SetResolution() {
  g_pixelsPerInchY = GetDeviceCaps(LOGPIXELSY);
  g_tenPointHeight = -MulDiv(10, g_pixelsPerInchY, 72);
  m_baseHeight = g_tenPointHeight;
}

void CMLDC::LendContext(HDC output, HDC attribute) {
  m_ownership = 2;
  m_hDC = output;
  m_hAttribDC = attribute ? attribute : output;
}

void CMLDC::ReturnContext() { m_hDC = m_hAttribDC = nullptr; }

void CMLDC::SetBaseFont(const char* faceName, int height, bool bold, bool italic, bool underline) {
  StrCopyN(m_faceName, faceName ? faceName : "Arial", int(sizeof m_faceName));
  m_baseHeight = height;
  m_bold = bold, m_italic = italic, m_underline = underline;
}

int CMLDC::GetLineHeight() const {
  TEXTMETRICA metrics;
  GetTextMetrics(&metrics);
  return metrics.tmHeight;
}

CFont* CMLDC::CreateMarkupFont(bool symbol, int percent, bool bold, bool italic, bool underline) {
  LOGFONTA font;
  font.lfHeight = m_baseHeight;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  font.lfPitchAndFamily = symbol ? DEFAULT_PITCH : BYTE(VARIABLE_PITCH | FF_SWISS) & 0xF0;
  StrCopyN(font.lfFaceName, symbol ? "Symbol" : m_faceName, LF_FACESIZE);
  if (percent != 100) font.lfHeight = -MulDiv(-font.lfHeight, percent, 100);
  HFONT created = ::CreateFontIndirectA(&font);
  if (!created) return nullptr;
  HGDIOBJ previous = SelectObject(reinterpret_cast<HGDIOBJ>(created));
  CString face;
  GetTextFace(face);
  if (face.CompareNoCase(font.lfFaceName) != 0 && std::strcmp(font.lfFaceName, kFallbackFace) != 0) {
    SelectObject(previous);
    ::DeleteObject(created);
    StrCopyN(font.lfFaceName, kFallbackFace, LF_FACESIZE);
    created = ::CreateFontIndirectA(&font);
    if (!created) return nullptr;
    previous = SelectObject(reinterpret_cast<HGDIOBJ>(created));
  }
  return CFont::FromHandle(reinterpret_cast<HFONT>(previous));
}

int CMLDC::DrawMarkup(int mode, const char* text, int length, const RECT* rect, int dx, int dy, UINT format,
                      BOOL draw) {
  if (g_drawing || !text || !rect || !m_hDC) return 0;
  g_drawing = true;
  const size_t available = std::strlen(text);
  const size_t used = length < 0 ? available : std::min(available, size_t(length));
  CRect moved(*rect);
  moved.OffsetRect(dx, dy);
  CMarkupLayout layout(*this, mode, std::string_view(text, used), moved, format, draw != FALSE);
  const int height = layout.Run();
  g_drawing = false;
  return height;
}
