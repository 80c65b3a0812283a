// The line printer's output operations: texts, cells, wrapped and marked-up texts, rules, page references and
// embedded pieces, each recorded on the current page after the page was opened.

#include <algorithm>
#include <string>

#include "framework/print/lineprint.h"
#include "framework/markup/mldc.h"
#include "framework/print/printcommand.h"
#include "framework/print/printdata.h"
#include "framework/print/printercompare.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/units.h"

namespace {

HGLOBAL Block(const void* block) { return static_cast<HGLOBAL>(const_cast<void*>(block)); }

constexpr int kCellInset = 25;
constexpr UINT kWrapFlags = 0x810;        // word break, no prefix processing
constexpr UINT kCellLineFlags = 0x920;    // single line, no clipping, no prefix processing
constexpr COLORREF kFrameColor = 0;
constexpr const char* kEllipsis = "...";
constexpr const char* kPageReferenceModel = "888(888)";

// A measuring context for "@" texts on the line printer's device, given back when it goes.
class LentMarkup {
 public:
  LentMarkup(CDC* dc, const char* faceName, int size, bool bold, bool italic, bool underline) {
    markup.LendContext(dc->m_hDC, dc->m_hAttribDC);
    markup.SetBaseFont(faceName, -size * 20, bold, italic, underline);
  }
  ~LentMarkup() { markup.ReturnContext(); }
  LentMarkup(const LentMarkup&) = delete;
  LentMarkup& operator=(const LentMarkup&) = delete;
  CMLDC markup;
};

}  // namespace

void CLinePrint::BreakOnce(int bottom) {
  if (bottom <= GetUsableLimit() || breaksSuppressed_) return;
  NewPage();
  Settle();
}

// A single-line text box at y: left, centred between left and right, or right-aligned at right.
void CLinePrint::SingleLine(const char* text, int left, int right, UINT format, int option, int xAfter) {
  Settle();
  if (text && *text) {
    const CSize size = Extent(text);
    int boxLeft = left;
    if (format == kFormatCentre) boxLeft = (left + right) / 2 - size.cx / 2;
    if (format == kFormatRight) boxLeft = right - size.cx;
    BreakOnce(y_ + size.cy);
    GetCurrentPageList()->AddDrawText(text, CRect(boxLeft, y_, boxLeft + size.cx, y_ + size.cy), format, -1);
    x_ = xAfter >= 0 ? xAfter : boxLeft + size.cx + 1;
  }
  if (option == 1) LineFeed(100);
}

// Each output opens a pending page first, so that its positions are those of the page it lands on.
void CLinePrint::PrintHere(const char* text, int option) {
  Settle();
  SingleLine(text, x_, x_, kFormatLeft, option, -1);
}

void CLinePrint::PrintValue(int position, const char* text, int option) {
  Settle();
  const int x = XFromPercent(position);
  SingleLine(text, x, x, kFormatLeft, option, -1);
}

void CLinePrint::PrintAtMm(int xMm, const char* text, int option) {
  Settle();
  const int x = MulDiv(xMm, 14400, 254);
  SingleLine(text, x, x, kFormatLeft, option, -1);
}

void CLinePrint::PrintCentred(int left, int right, const char* text, int option) {
  Settle();
  const int l = XFromPercent(left), r = XFromPercent(right);
  const int after = (l + r) / 2 + Extent(text ? text : "").cx + 1;
  SingleLine(text, l, r, kFormatCentre, option, after);
}

void CLinePrint::PrintRight(int position, const char* text, int option) {
  Settle();
  const int x = XFromPercent(position);
  SingleLine(text, x, x, kFormatRight, option, x + 1);
}

void CLinePrint::DrawRule(int left, int right, int option, COLORREF color) {
  Settle();  // before the positions are taken
  y_ = (y_ + 19) / 20 * 20;
  GetCurrentPageList()->AddFillRect(CRect(XFromPercent(left), y_, XFromPercent(right), y_), color);
  x_ = XFromPercent(right) + 1;
  if (option == 1) LineFeed(100);
}

CString CLinePrint::FitText(const char* text, int left, int right, int mode) {
  const CString given = text ? text : "";
  if (given.IsEmpty()) return given;
  const int room = XFromPercent(right) - XFromPercent(left);
  std::string fitted(given);
  const std::string dots(kEllipsis);
  while (Extent(fitted.c_str()).cx >= room) {
    if (mode == 2) {
      if (fitted.compare(0, dots.size(), dots) == 0) fitted.erase(0, dots.size());
      if (fitted.empty()) return given;
      fitted = dots + fitted.substr(1);
    } else {
      if (fitted.size() >= dots.size() && fitted.compare(fitted.size() - dots.size(), dots.size(), dots) == 0)
        fitted.erase(fitted.size() - dots.size());
      if (fitted.empty()) return given;
      fitted.pop_back();
      fitted += dots;
    }
  }
  return fitted.c_str();
}

void CLinePrint::PrintTextSimple(const char* text, int left, int right, UINT format, int inset) {
  Settle();
  const CRect box(XFromPercent(left) + inset, y_, XFromPercent(right) - inset, GetUsableLimit());
  CRect measured = box, measuredX = box;
  const int height = dc_->DrawText(text, -1, &measured, format | DT_CALCRECT | DT_NOPREFIX);
  const int heightX = dc_->DrawText("X", -1, &measuredX, format | DT_CALCRECT | DT_NOPREFIX);
  GetCurrentPageList()->AddDrawText(text, box, format | kWrapFlags, heightX ? height / heightX : 1);
  y_ += height;
  x_ = box.right + 1;
}

// A marked-up text laid out piece by piece: each page takes what fits between the cursor (or the body top) and
// the usable limit, and the page's command records which piece of the whole text it shows.
void CLinePrint::PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold,
                           bool italic, bool underline, int inset) {
  if (!dc_ || !text) return;
  LentMarkup lent(dc_, faceName, size, bold, italic, underline);
  Settle();
  const int firstTop = y_;
  const int columnLeft = XFromPercent(left) + inset, columnRight = XFromPercent(right) - inset;
  const char* rest = text;
  for (int piece = 0;; ++piece) {
    Settle();
    if (!settling_ && y_ < bodyTop_) y_ = bodyTop_;
    const CRect box(columnLeft, y_, columnRight, GetUsableLimit());
    const int height = lent.markup.DrawMarkup(kMarkupPrint, rest, -1, &box, 0, 0, DT_NOPREFIX, FALSE);
    const int taken = lent.markup.GetStopPosition();
    GetCurrentPageList()->AddMLDrawText(text, piece, firstTop, box, DT_NOPREFIX, faceName, -size * 20, bold, italic,
                                        underline);
    if (rest[taken] && taken > 0) {
      rest += taken;
      NewPage();
      continue;
    }
    y_ = box.top + height;
    break;
  }
  if (y_ >= GetUsableLimit()) NewPage();
}

int CLinePrint::CountWrappedLines(const char* text, const char* faceName, int size, int left, int right, bool bold,
                                  bool italic, bool underline, int inset) {
  if (!dc_) return 1;
  LentMarkup lent(dc_, faceName, size, bold, italic, underline);
  const int columnLeft = XFromPercent(left) + inset, columnRight = XFromPercent(right) - inset;
  const CRect first(columnLeft, y_, columnRight, GetUsableLimit());
  const int heightX = lent.markup.DrawMarkup(kMarkupPrint, "X", -1, &first, 0, 0, DT_NOPREFIX, FALSE);
  if (heightX <= 0) return 1;
  const char* rest = text && *text ? text : "X";
  int total = 0;
  for (CRect box = first;; box.top = margins_.top) {
    total += lent.markup.DrawMarkup(kMarkupPrint, rest, -1, &box, 0, 0, DT_NOPREFIX, FALSE);
    const int taken = lent.markup.GetStopPosition();
    if (!rest[taken] || taken <= 0) break;
    rest += taken;
  }
  return total / heightX;
}

// A table cell between two positions, from y to y + a line: fill, text on the line's bottom edge (or a wrapped
// text written upwards so that its last line starts there) and a frame with the four edge styles.
void CLinePrint::PrintCell(int left, int right, int frameLeft, int frameTop, int frameRight, int frameBottom,
                           UINT format, const char* text, COLORREF fill, int lines, bool wrap) {
  const CPCFont* font = GetCurrentPageList()->currentFont;
  Settle();
  if (!font) return;
  const CPCFont model(nullptr, *font);
  const int l = XFromPercent(left), r = XFromPercent(right);
  const int lineHeight = LineHeight();
  int count = CountWrappedLines(text, model.faceName, model.size, left, right, model.bold, model.italic,
                                model.underline, kCellInset);
  if (lines > 1) count = lines;
  if (fill != kNoFill) GetCurrentPageList()->AddFillRect(CRect(l, y_, r, y_ + lineHeight), fill);
  int cellTop = y_;
  if (count != 1 && wrap) {
    TEXTMETRICA metrics;
    Metrics(&metrics);
    const int y0 = y_;
    y_ = y0 + lineHeight - (count - 1) * metrics.tmHeight;
    cellTop = y_;
    if (format & 0x3)
      PrintTextSimple(text, left, right, format | kWrapFlags, kCellInset);
    else
      PrintText(text, model.faceName, model.size, left, right, model.bold, model.italic, model.underline,
                kCellInset);
    if (y_ > y0) y_ = y0;
  } else if (text && *text) {
    BreakOnce(y_ + lineHeight);
    // The line is drawn inside the cell, aligned in it as the format asks (top when it names no alignment): a box
    // of no height on the bottom edge put a top-aligned text below its own cell.
    GetCurrentPageList()->AddDrawText(text, CRect(l + kCellInset, y_, r - kCellInset, y_ + lineHeight),
                                      format | kCellLineFlags, -1);
    x_ = r - kCellInset + 1;
  }
  const int top = lines > 1 ? cellTop : y_;
  GetCurrentPageList()->AddRect(CRect(l, top, r, y_ + lineHeight), kFrameColor, false, frameLeft, frameTop,
                                frameRight, frameBottom);
}

void CLinePrint::PrintFullPage(CPrintCommandEx* command) {
  command->rect = CRect(margins_.left, margins_.top, margins_.left + pageWidth_, margins_.top + pageHeight_);
  NeedsNewPage(100);
  Settle();
  GetCurrentPageList()->Add(command);
  NewPage();
}

void CLinePrint::PrintFormPage(CPrintData* form, int page, int option) {
  NeedsNewPage(100);
  Settle();
  const int runFirst = std::max(runStart_, 0);
  const bool backSide = (currentPage_ - runFirst) % 2 == 1;
  if (form && page == 1 && backSide && currentPage_ != 0 && currentPage_ != runFirst &&
      IsDuplexPrinter(Block(form->GetDevNames()), Block(form->GetDevMode()))) {
    NewPage();
    NeedsNewPage(100);
    Settle();
  }
  GetCurrentPageList()->AddFormPage(form, page, option);
  NewPage();
  const CPoint offset = CPrintData::printing ? CPrintData::printing->GetPrintingOffset() : CPoint(0, 0);
  if (dc_) SetPrintingOffset(dc_->m_hAttribDC ? dc_->m_hAttribDC : dc_->m_hDC, offset.x, offset.y);
}

void CLinePrint::PrintEmbeddedPages(CPrintData* document, uint32_t option) {
  const CRect box(margins_.left, margins_.top, pageWidth_ - margins_.right, GetUsableLimit());
  int offset = 0;
  for (int piece = 0;; ++piece) {
    int next = 0;
    if (!document->NextEmbeddedSlice(option, box, piece, offset, &next)) break;
    NeedsNewPage(100);
    Settle();
    GetCurrentPageList()->AddObject(document, int(option), box, piece, offset);
    offset = next;
    y_ += 1;
    NewPage();
    if (next <= 0) break;
  }
}

void CLinePrint::PrintPageReference(int x, int pageNumber, bool percent, bool hideWhenSingle) {
  Settle();
  const int right = percent ? XFromPercent(x) : MulDiv(x, 14400, 254);
  const CSize room = Extent(kPageReferenceModel);
  const int32_t* total = sectionCount_ < kMaxSections ? &sections_[sectionCount_] : nullptr;
  if (total && firstPageAwaitingTotal_ < 0) firstPageAwaitingTotal_ = currentPage_;
  GetCurrentPageList()->AddPageNumber(pageNumber, CRect(right - room.cx, y_, right, y_ + room.cy),
                                      DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX, total, hideWhenSingle);
  x_ = right + 1;
}

void CLinePrint::AddPlaceholder(CPlaceHolderPrintCommand* command, const char* text) {
  Settle();
  GetCurrentPageList()->AddPlaceholder(command, y_, text);
}
