/*
 * Holds a page as a list of drawing commands that can be played back on a device context. The Add
 * functions of CPrintCommandList append commands while a page is laid out, and Replay plays them
 * in that order, so a font stays in force for the texts after it. Fonts are also applied while
 * recording. The font that a context had before the first CPCFont is kept in one shared record,
 * which Apply fills and RestoreEarlierFont empties; CEarlierFontAside puts that record away while
 * another context is in use.
 */
#include "framework/print/printcommand.h"

#include <algorithm>
#include <cstdlib>

#include "framework/print/lineprint.h"
#include "framework/markup/mldc.h"
#include "framework/print/printdata.h"
#include "framework/print/printstrings.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/intvalue.h"
#include "framework/values/timeofday.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"

namespace {

// The font a context had before the first CPCFont was applied to it; program-wide, as one page is recorded at
// a time.
struct EarlierFont {
  // A null font means that nothing is recorded; the record holds for this one context.
  HDC dc = nullptr;
  HFONT font = nullptr;
};

EarlierFont& Earlier() {
  static EarlierFont earlier;
  return earlier;
}

HFONT PrintcommandSelectFont(HDC hdc, HFONT font) { return ::SelectObject(hdc, font); }

}  // namespace

// Does nothing unless the record belongs to this context. The font is deleted after it has been
// selected out, since a font still in use by a context must not be deleted. Emptying the record
// makes a second call harmless, so of several CPCFont objects on one context the first one
// destroyed does the work.
void RestoreEarlierFont(HDC hdc) {
  EarlierFont& earlier = Earlier();
  if (!earlier.font || !hdc || hdc != earlier.dc) return;
  const HFONT replaced = PrintcommandSelectFont(hdc, earlier.font);
  if (replaced && replaced != earlier.font) ::DeleteObject(replaced);
  earlier = EarlierFont{};
}

CEarlierFontAside::CEarlierFontAside() {
  // Leaves an empty record, so a font applied to another context meanwhile starts its own instead
  // of overwriting this one.
  EarlierFont& earlier = Earlier();
  dc_ = earlier.dc, font_ = earlier.font;
  earlier = EarlierFont{};
}

// A record made meanwhile is dropped: each replay has already given its own context back.
CEarlierFontAside::~CEarlierFontAside() { Earlier() = EarlierFont{dc_, font_}; }

void SetPrintingOffset(HDC hdc, int xMm, int yMm) {
  if (hdc == reinterpret_cast<HDC>(intptr_t(-1))) return;
  ::SetViewportOrgEx(hdc, 0, 0, nullptr);
  // Tenths of a millimetre over 254 give inches, times the resolution gives pixels. A printer's
  // origin is the corner of its printable area, so the physical offset is taken off to measure
  // from the paper's edge: 10 mm at 600 dpi is 236 pixels, less an offset of 100 leaves 136.
  const int x = MulDiv(xMm * 10, ::GetDeviceCaps(hdc, LOGPIXELSX), 254) - ::GetDeviceCaps(hdc, PHYSICALOFFSETX);
  const int y = MulDiv(yMm * 10, ::GetDeviceCaps(hdc, LOGPIXELSY), 254) - ::GetDeviceCaps(hdc, PHYSICALOFFSETY);
  ::SetViewportOrgEx(hdc, x, y, nullptr);
}

// ---- CPCHeader ----

CPCHeader::CPCHeader(const CPCHeader& other) : CPrintCommand() { *this = other; }

// The copy constructor and Clear both go through this list, so a new field has to be added here or
// it will be neither copied nor reset.
CPCHeader& CPCHeader::operator=(const CPCHeader& other) {
  hasTexts = other.hasTexts;
  text1 = other.text1, text2 = other.text2, text3 = other.text3;
  showPageNumber = other.showPageNumber, showFooter = other.showFooter;
  owner = other.owner, pageNumber = other.pageNumber, document = other.document;
  option = other.option, context = other.context;
  return *this;
}

// Null texts are stored as empty ones, which DrawBandText then skips.
void CPCHeader::Set(CLinePrint* lineprint, bool texts, const char* t1, const char* t2, const char* t3,
                    int32_t pageNo, int32_t footer, CPrintData* doc, int32_t opt, CPrintInfoStruct* ctx,
                    int32_t number) {
  owner = lineprint;
  hasTexts = texts;
  text1 = t1 ? t1 : "", text2 = t2 ? t2 : "", text3 = t3 ? t3 : "";
  showPageNumber = pageNo, showFooter = footer;
  document = doc, option = opt, context = ctx, pageNumber = number;
}

void CPCHeader::Clear() { *this = CPCHeader(); }

namespace {

constexpr int kHeaderLineHeight = 160;  // 8 points in twips
constexpr UINT kHeaderLeft = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kHeaderRight = DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kHeaderCentre = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

// How far the header reaches into the side margins: nothing for narrow margins, what lies beyond half an inch
// for middling ones, half the margin for wide ones.
int MarginOverhang(int margin) {
  // In twips, 1440 to the inch: a margin of 600 gives 0, 1000 gives 280 and 2000 gives 1000. The
  // steps meet at 720 and 1440, so the header does not jump as a margin grows.
  if (margin < 720) return 0;
  if (margin < 1440) return margin - 720;
  return margin / 2;
}

// An empty text draws nothing and records nothing.
void DrawBandText(CDC* dc, const CString& text, const CRect& band, UINT format) {
  if (text.IsEmpty()) return;
  CRect box = band;
  dc->DrawText(text, &box, format);
}

void RuleKeepingPosition(CDC* dc, int left, int right, int y) {
  // Drawing the line moves the context's current position, so it is put back for commands that
  // draw from it.
  const CPoint position = dc->GetCurrentPosition();
  dc->MoveTo(left, y);
  dc->LineTo(right, y);
  dc->MoveTo(position);
}

}  // namespace

int HeaderMarginOverhang(int leftMargin, int rightMargin) {
  // The narrower margin decides for both sides, so the header reaches out equally far left and
  // right.
  return MarginOverhang(std::min(leftMargin, rightMargin));
}

void CPCHeader::Play(CDC* dc, int) {
  if (!owner) return;
  RegisterPrintStrings();
  CFont font;
  if (!font.CreateFont(-kHeaderLineHeight, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0,
                       CPrintData::defaultPitchAndFamily, CPrintData::defaultFace))
    return;
  CFont* old = dc->SelectObject(&font);
  const int lh = kHeaderLineHeight;
  const RECT margins = owner->GetMarginsTwips();
  const int e = HeaderMarginOverhang(margins.left, margins.right);
  CRect band(margins.left - e, 0, owner->GetPageWidth() - margins.right + e, 0);
  // Orientation 2 puts the header two lines above the body, otherwise it starts a quarter down the
  // top margin: a margin of 1000 gives 680 or 250. The next line keeps it at least half a line,
  // 80, from the top, which catches a small margin such as 200, where the first formula gives
  // -120.
  band.top = owner->GetOrientation() == 2 ? margins.top - 2 * lh : margins.top / 4;
  band.top = std::max(band.top, LONG(lh / 2));
  band.bottom = band.top + lh;

  DrawBandText(dc, text1, band, kHeaderLeft);
  if (showPageNumber) DrawBandText(dc, FormatRes(IDS_PAGE_NUMBER, int(pageNumber)), band, kHeaderRight);
  RuleKeepingPosition(dc, band.left, band.right, band.bottom + lh / 4);

  if (showFooter) {
    CRect foot(band.left, 0, band.right, owner->GetPageHeight());
    // The footer starts one and a half lines, 240 twips, below the body, but not below the
    // printable bottom. From there the centred text, the rule 200 further down and the last text
    // line another 40 down follow by offsets, so moving the start moves them all.
    foot.top = owner->GetPageHeight() - margins.bottom + lh / 4 + lh + lh / 4;
    foot.top = std::min(foot.top, LONG(owner->GetPrintableBottom()));
    DrawBandText(dc, text3, foot, kHeaderCentre);
    foot.OffsetRect(0, lh + lh / 4);
    RuleKeepingPosition(dc, foot.left, foot.right, foot.top);
    foot.OffsetRect(0, lh / 4);
    DrawBandText(dc, text2, foot, kHeaderLeft);
    // The date and time are taken when the page is played, not when it was recorded, so two
    // replays can differ.
    DrawBandText(dc, CPDate::Today().GetText(2, '-') + " " + CPTime::Now().GetText(3, '.'), foot, kHeaderRight);
  }
  // The local font must be out of the context before its destructor runs.
  dc->SelectObject(old);
}

// ---- CPCFont ----

CPCFont::CPCFont(CDC* dc, const char* face, uint8_t pitch, int points, bool b, bool i, bool u)
    : faceName(face ? face : ""), pitchAndFamily(pitch), size(points), bold(b), italic(i), underline(u) {
  // The handle is kept for AddFont, which applies the font to it, and for the destructor, which
  // restores that context's earlier font.
  appliedTo_ = dc ? dc->m_hDC : nullptr;
}

// Takes the look of the model but belongs to the context given here.
CPCFont::CPCFont(CDC* dc, const CPCFont& model)
    : CPCFont(dc, model.faceName, model.pitchAndFamily, model.size, model.bold, model.italic, model.underline) {}

CPCFont::~CPCFont() { RestoreEarlierFont(appliedTo_); }

void CPCFont::Apply(CDC* dc) {
  if (!dc) return;
  // Points become twips, 10 points giving -200; the minus sign asks for the character height
  // without internal leading.
  const HFONT font = ::CreateFontA(-MulDiv(size, 1440, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline,
                                   0, ANSI_CHARSET, 0, 0, 0, pitchAndFamily, faceName);
  if (!font) return;
  const HDC attribute = dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC;
  HFONT replaced = PrintcommandSelectFont(attribute, font);
  // With separate contexts for measuring and output, both get the same font, and the one replaced
  // in the output context is the one handled below.
  if (dc->m_hDC && dc->m_hDC != attribute) replaced = PrintcommandSelectFont(dc->m_hDC, font);
  EarlierFont& earlier = Earlier();
  // With a record for this context, the replaced font came from an earlier Apply and is deleted,
  // unless it is the recorded font itself. Otherwise this is the first font here, and the replaced
  // one is recorded for restoring.
  if (earlier.font && earlier.dc == dc->m_hDC) {
    if (replaced && replaced != earlier.font) ::DeleteObject(replaced);
  } else {
    earlier = EarlierFont{dc->m_hDC, replaced};
  }
}

// ---- Texts ----

CPCDrawText::CPCDrawText(const char* t, const RECT& r, UINT f, int lines)
    : CRectPrintCommand(r), text(t ? t : ""), format(f), maxLines(lines) {}

namespace {

// The rectangle is passed by value because DT_CALCRECT changes it; the caller's stays as it was.
int MeasuredHeight(CDC* dc, const char* text, RECT rect, UINT format) {
  dc->DrawText(text, -1, &rect, format | DT_CALCRECT | DT_NOCLIP);
  return rect.bottom - rect.top;
}

}  // namespace

// A text that needs more lines than it was laid out for gets its rectangle widened to the left, a unit at a
// time up to ten, and keeps the widening for later replays.
void CPCDrawText::Play(CDC* dc, int) {
  if (text.IsEmpty()) return;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  if (maxLines > 0) {
    const int lineHeight = MeasuredHeight(dc, "X", rect, format);
    // Lines are the text's height over that of one letter: 600 over 200 is 3, which is too many
    // for a maxLines of 2. A letter height of 0 counts as no lines, which avoids dividing by zero
    // and leaves the rectangle alone.
    auto linesAt = [&](const RECT& r) { return lineHeight ? MeasuredHeight(dc, text, r, format) / lineHeight : 0; };
    int widening = 0;
    while (linesAt(CRect(rect.left - widening, rect.top, rect.right, rect.bottom)) > maxLines && widening < 10)
      ++widening;
    rect.left -= widening;
  }
  CRect box = rect;
  dc->DrawText(text, &box, format | DT_NOCLIP);
  dc->SetBkMode(oldMode);
}

// The page count is kept as a pointer and read at replay, so it may still change after recording,
// but it must outlive the command.
CPCPrintPageNum::CPCPrintPageNum(int number, const RECT& r, UINT f, bool hide, const int32_t* count)
    : CRectPrintCommand(r), pageNumber(number), format(f), hideWhenSingle(hide), total(count) {}

CString CPCPrintPageNum::Text() const {
  const CString number = CInt(pageNumber).GetText();
  // Page 3 of 12 reads 3(12), and without a count just 3. Hiding a single page needs the count, so
  // without one the flag has no effect.
  if (!total) return number;
  if (hideWhenSingle && *total == 1) return CString();
  return number + "(" + CInt(*total).GetText() + ")";
}

void CPCPrintPageNum::Play(CDC* dc, int) {
  const CString text = Text();
  if (text.IsEmpty()) return;
  CRect box = rect;
  dc->DrawText(text, &box, format);
}

CPCMLDrawText::CPCMLDrawText(const char* t, int p, int top, const RECT& r, UINT f, const char* face, int h, bool b,
                             bool i, bool u)
    : CRectPrintCommand(r), text(t ? t : ""), piece(p), firstTop(top), format(f), faceName(face ? face : ""),
      height(h), bold(b), italic(i), underline(u) {}

// The pieces before this one are laid out again in this page's rectangle to find where this piece starts, so
// the page shows the characters the layout put on it.
void CPCMLDrawText::Play(CDC* dc, int) {
  CMLDC markup;
  // The context is only lent, and ReturnContext must be reached on every way out of the loop,
  // which is why the loop leaves by break.
  markup.LendContext(dc->m_hDC, dc->m_hAttribDC);
  markup.SetBaseFont(faceName, height, bold, italic, underline);
  const char* rest = text;
  for (int i = 0; i <= piece && *rest; ++i) {
    CRect box = rect;
    // The first piece began part-way down its page, at firstTop; the following ones start at the
    // top of the rectangle.
    if (i == 0) box.top = firstTop;
    markup.DrawMarkup(kMarkupPrint, rest, -1, &box, 0, 0, DT_NOPREFIX, i == piece);
    const int taken = markup.GetStopPosition();
    // Without progress the same text would be laid out again, so the loop stops.
    if (taken <= 0) break;
    rest += taken;
  }
  markup.ReturnContext();
}

// ---- Boxes ----

void CSetPrintingOffSet::Play(CDC* dc, int) {
  // The offset goes to the measuring context and, where that is a different one, to the output
  // context too, so that both agree.
  SetPrintingOffset(dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC, x, y);
  if (dc->m_hDC && dc->m_hDC != dc->m_hAttribDC && dc->m_hAttribDC) SetPrintingOffset(dc->m_hDC, x, y);
}

namespace {

// The pen an edge style draws with: solid in the frame's colour, or dotted in black; none for kEdgeNone.
enum class EdgePen { kNone, kSolid, kDotted };
EdgePen PenOfEdge(int style) {
  if (style == kEdgeNone) return EdgePen::kNone;
  return style == 0 ? EdgePen::kSolid : EdgePen::kDotted;
}

}  // namespace

CPCRect::CPCRect(const RECT& r, COLORREF c, bool fill, int left, int top, int right, int bottom)
    : CRectPrintCommand(r), color(c), filled(fill), edges{left, top, right, bottom} {}

CPCRect::~CPCRect() = default;

void CPCRect::Play(CDC* dc, int) {
  // Corner n is where edge n starts and corner n + 1 where it ends, counted round modulo 4; the
  // order has to match that of edges.
  const POINT corners[4] = {{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top},
                            {rect.right, rect.bottom}};
  // Left from bottom to top, top from left to right, right from top to bottom, bottom from right to left. Edges of
  // one pen that meet are one line, so that a frame of one style is one stroke on paper and in a PDF file (drawn
  // edge by edge, or dotted dot by dot, a page of frames was large in a PDF file and slow to convert).
  const auto pen = [this](int edge) { return PenOfEdge(edges[edge % 4]); };
  // Looks for an edge whose pen differs from the one before it, first + 3 being first - 1 modulo
  // 4. With left, top and bottom solid and right dotted it stops at 2: the right edge is one line,
  // and bottom, left and top make a second line of four points.
  int first = 0;  // an edge where a run of one pen begins; any edge when all four share one
  while (first < 4 && pen(first) == pen(first + 3)) ++first;
  if (first == 4) first = 0;
  for (int done = 0; done < 4;) {
    const EdgePen kind = pen(first + done);
    // Four edges of one pen need five points, the last equal to the first, which closes the frame.
    POINT line[5] = {corners[(first + done) % 4]};
    int count = 1;
    for (; done < 4 && pen(first + done) == kind; ++done) line[count++] = corners[(first + done + 1) % 4];
    // The inner loop has already moved done past these edges, so skipping the drawing cannot hang.
    if (kind == EdgePen::kNone) continue;
    CPen drawn(kind == EdgePen::kSolid ? PS_SOLID : PS_DOT, 0, kind == EdgePen::kSolid ? color : RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&drawn);
    dc->Polyline(line, count);
    dc->SelectObject(old);
  }
  if (filled) {
    CBrush brush(color);
    dc->FillRect(&rect, &brush);
  }
}

void CPCFillRect::Play(CDC* dc, int) {
  // FillRect paints nothing in a rectangle without height, so a flat one is drawn as a line.
  if (rect.top == rect.bottom) {
    CPen pen(PS_SOLID, 0, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(old);
    return;
  }
  CBrush brush(color);
  dc->FillRect(&rect, &brush);
}

void CPCBlkPage::Play(CDC* dc, int) {
  if (form) form->DrawFormPage(dc, page, option);
}

void CPCObject::Play(CDC* dc, int) {
  if (document) document->DrawEmbedded(dc, option, box, piece, offset);
}

// ---- The page list ----

CPrintCommandList::~CPrintCommandList() { commands_.clear(); }

void CPrintCommandList::Replay(CDC* dc, int replayMode) {
  // The order counts: fonts and offsets act on what follows, and later fills cover earlier
  // drawing.
  for (const auto& command : commands_) command->Play(dc, replayMode);
}

// Takes over the command and returns its position, which stays valid as long as commands are added
// at the end.
int CPrintCommandList::Add(CPrintCommand* command) {
  commands_.emplace_back(command);
  return int(commands_.size()) - 1;
}

void CPrintCommandList::AddFont(CPCFont* font) {
  // Applied at once so that measuring during the layout uses the same font that the replay will
  // select. currentFont keeps it for AddLineBreak.
  font->Apply(CDC::FromHandle(font->AppliedTo()));
  currentFont = font;
  Add(font);
}

void CPrintCommandList::AddDrawText(const char* text, const RECT& rect, UINT format, int maxLines) {
  Add(new CPCDrawText(text, rect, format, maxLines));
}

void CPrintCommandList::AddPageNumber(int pageNumber, const RECT& rect, UINT format, const int32_t* total,
                                      bool hideWhenSingle) {
  Add(new CPCPrintPageNum(pageNumber, rect, format, hideWhenSingle, total));
}

void CPrintCommandList::AddMLDrawText(const char* text, int piece, int firstTop, const RECT& rect, UINT format,
                                      const char* faceName, int height, bool bold, bool italic, bool underline) {
  Add(new CPCMLDrawText(text, piece, firstTop, rect, format, faceName, height, bold, italic, underline));
}

void CPrintCommandList::AddRect(const RECT& rect, COLORREF color, bool filled, int left, int top, int right,
                                int bottom) {
  Add(new CPCRect(rect, color, filled, left, top, right, bottom));
}

void CPrintCommandList::AddFillRect(const RECT& rect, COLORREF color) { Add(new CPCFillRect(rect, color)); }

void CPrintCommandList::AddFormPage(CPrintData* form, int page, int option) {
  Add(new CPCBlkPage(form, page, option));
}

void CPrintCommandList::AddObject(CPrintData* document, int option, const RECT& box, int piece, int offset) {
  Add(new CPCObject(document, option, box, piece, offset));
}

// The caller creates the placeholder; its position and text are filled in here before it joins the
// list.
void CPrintCommandList::AddPlaceholder(CPlaceHolderPrintCommand* command, int y, const char* text) {
  command->y = y;
  command->text = text ? text : "";
  Add(command);
}

void CPrintCommandList::AddLineBreak(int y) {
  // The break remembers the font in force and its own place in the list.
  auto* command = new CPCCtrlLineBreak(y, currentFont);
  command->index = Add(command);
}

void CPrintCommandList::AddBodyStart(int y) {
  auto* command = new CPCCtrlBody(y);
  command->index = Add(command);
}
