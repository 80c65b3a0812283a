/*
 * Builds the drawable pages of a form from its layout resources and answers questions about the
 * fields on them. The first Load sends each layout through LoadPage: parse, scale, drop bands,
 * expand repeats, let the form adjust, turn the rest into page items and measure the page for the
 * next layout. On screen all layouts stack on page 0; in print each new sheet gets a page, and
 * pages too large are loaded again smaller. Loads are counted, and the last Release frees the
 * pages. The field searches, steps and tab order read page 0 only.
 */
#include "closing/forms/engine/blkdescr.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "closing/forms/engine/layoutresources.h"
#include "framework/messages/appmessages.h"
#include "framework/print/pagedc.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/base/modulestate.h"
#include "platform/base/resourcedata.h"
#include "platform/gdi/units.h"

namespace {

// A page list such as {7, 8, -2, 7, -1} loads layouts 7 and 8 for form page 0 and layout 7 again
// for form page 1.
constexpr int kFormPageSeparator = -2;
constexpr int kListEnd = -1;
constexpr int32_t kFieldIdsPerFormPage = 100000;
constexpr const char* kOutOfResources = "Minnes- eller resursbrist!";

// The resource bytes of a layout: the program's resources, else the resource module's.
std::optional<std::string_view> FindLayout(int layoutId) {
  // The compiled layouts join the program's resources at the first look-up, unless the application added them.
  static const bool registered = (RegisterLayoutResources(), true);
  (void)registered;
  const std::string name = "#" + std::to_string(layoutId);
  const std::string type = "#" + std::to_string(kLayoutResourceType);
  if (auto bytes = FindCustomResource(GetProgramModule(), name.c_str(), type.c_str())) return bytes;
  return FindCustomResource(AfxGetResourceHandle(), name.c_str(), type.c_str());
}

bool Framed(uint16_t frame) {
  constexpr uint16_t kSolidOrDotted = 0x1 | 0x8 | 0x40 | 0x200 | 0x2 | 0x10 | 0x80 | 0x400;
  return frame & kSolidOrDotted;
}

// The resource's frame and style words as the item's bits.
void DecodeWords(const BlkLayoutItem& source, BlkItem& item) {
  using namespace BlkItemBits;
  const uint16_t f = source.frame, s = source.style;
  constexpr uint16_t kSolid[4] = {kLeftSolid, kTopSolid, kRightSolid, kBottomSolid};
  constexpr uint16_t kDotted[4] = {kLeftDotted, kTopDotted, kRightDotted, kBottomDotted};
  uint16_t flags = 0;
  for (int side = 0; side < 4; ++side) {
    if (f & (LayoutFrame::Side(side, 0) | LayoutFrame::Side(side, 2))) flags |= kSolid[side];
    if (f & LayoutFrame::Side(side, 1)) flags |= kDotted[side];
  }
  if (f & LayoutFrame::kRounded) flags |= kRounded;
  // The top three bits of the frame word move to bits 9 to 11: 0xA000 gives 5, stored as 0x0A00.
  flags |= uint16_t(((f >> 13) & 0x7) << 9);
  flags |= uint16_t((s & 0x7) << 12);
  if (s & LayoutStyle::kWrap) flags |= kWrap;
  item.flags = flags;
  item.extras = uint16_t((s >> 4) & 0x7);
}

// The text offsets stay unset: the source's offsets point into the layout's texts, and AppendText
// sets new ones once it has copied the texts to the page.
BlkItem FromSource(const BlkLayoutItem& source) {
  BlkItem item;
  item.x1 = source.x1, item.y1 = source.y1, item.x2 = source.x2, item.y2 = source.y2;
  item.band = source.band;
  item.kind = source.kind;
  item.fieldId = source.fieldId;
  item.fill = source.fill;
  item.subKind = source.subKind;
  item.font = source.font;
  DecodeWords(source, item);
  return item;
}

void Move(BlkItem& item, int dx, int dy) {
  item.x1 += dx, item.x2 += dx;
  item.y1 += dy, item.y2 += dy;
}

bool IsEntrySubKind(int32_t subKind) { return subKind == kSubEntryNotValuesOnly || subKind == kSubEntry; }

bool FieldEnabled(CBlkData* form, int32_t fieldId) {
  const CIDOTabEntry* entry = form ? form->FindField(fieldId) : nullptr;
  return !entry || (entry->state != CIDOTabEntry::kDisabled && entry->state != CIDOTabEntry::kHidden);
}

// Only entry fields are asked for their state in the form; shown texts, shown buttons and elements
// count as enterable whatever their field's state.
bool IsEnterable(const BlkItem& item, CBlkData* form) {
  if (item.kind == kItemText && IsEntrySubKind(item.subKind)) return FieldEnabled(form, item.fieldId);
  return (item.kind == kItemText && item.subKind == kSubShown) || (item.kind == kItemButton && item.subKind == kSubShown) ||
         item.kind == kItemElement;
}

// The measured height of a font's line and the width of a run on the loading device.
struct CRunMeasure {
  CDC& dc;
  const CBlkDescr& layout;
  // The former font goes back into the DC after each measurement. FitToSheet rebuilds the printer
  // fonts between loads on the same DC, and GDI does not delete a font that is still selected.
  int LineHeight(int font) const {
    CFont* old = dc.SelectObject(layout.GetFont(font));
    TEXTMETRICA metrics;
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight;
  }
  int Width(int font, std::string_view text) const {
    CFont* old = dc.SelectObject(layout.GetFont(font));
    const int width = dc.GetTextExtent(text.data(), int(text.size())).cx;
    dc.SelectObject(old);
    return width;
  }
};

}  // namespace

bool BlkItem::IsField() const {
  return fieldId != 0 && kind == kItemText &&
         (IsEntrySubKind(subKind) || subKind == kSubComputed || subKind == kSubShown);
}

const char* BlkPage::Text(int32_t offset) const {
  if (offset < 0 || size_t(offset) >= texts.size()) return texts.data();
  return texts.data() + offset;
}

int32_t BlkPage::AddText(std::string_view text) {
  if (text.empty()) return 0;
  const auto offset = int32_t(texts.size());
  texts.append(text);
  texts.push_back('\0');
  return offset;
}

// Print layouts own a font table at 1440 units to the inch, the twips that CreateLoadingDC sets
// up; screen layouts share the screen table, which the first Load creates if needed.
CBlkDescr::CBlkDescr(int printer) : printer_(printer ? 1 : 0) {
  if (!printer_) return;
  fonts_ = std::make_unique<BlkFontTable>();
  fonts_->Build(true, 1440);
}

CBlkDescr::~CBlkDescr() { FreePages(); }

CFont* CBlkDescr::GetFont(int index) const {
  const BlkFontTable* table = fonts_ ? fonts_.get() : GetScreenFontTable();
  return table ? table->GetFont(index) : nullptr;
}

const LOGFONTA* CBlkDescr::GetLogFont(int index) const {
  const BlkFontTable* table = fonts_ ? fonts_.get() : GetScreenFontTable();
  return table ? table->GetLogFont(index) : nullptr;
}

// Each successful Load needs one Release. While pages are loaded, a further call only raises the
// count and ignores its arguments, so other bands, zoom or form take effect only after the last
// Release. Returns the new count, or -1 with the count still 0.
int CBlkDescr::Load(const int* pageList, const int* bands, int zoomPercent, const int* offsets,
                    const void* /*printSetup*/, CBlkData* form, int printFlag) {
  if (refCount_ > 0) return ++refCount_;
  if (!printer_ && !GetScreenFontTable()) CreateScreenFontTable();
  CDC dc;
  if (!CreateLoadingDC(dc, printer_ != 0)) return -1;
  landscape_ = printer_ && form && form->IsLandscape();
  // An earlier fit left the fonts small. Only FitToSheet lowers the percent, and it runs for print
  // only, so fonts_ is set here.
  if (fitPercent_ != 100) {
    fitPercent_ = 100;
    fonts_->Build(true, 1440);
  }
  printZoom_ = zoomPercent;
  if (!LoadPages(dc, pageList, bands, zoomPercent, offsets, form, printFlag)) return -1;
  if (printer_ && !FitToSheet(dc, pageList, bands, zoomPercent, offsets, form, printFlag)) return -1;
  if (!printer_ && pages_[0]) {
    for (BlkItem& item : pages_[0]->items) {
      if (item.subKind != kSubTitle) continue;
      item.x1 = 0;
      item.x2 = 10000;
    }
    ComputeExtent(*pages_[0]);
  }
  return ++refCount_;
}

bool CBlkDescr::LoadPages(CDC& dc, const int* pageList, const int* bands, int zoomPercent, const int* offsets,
                          CBlkData* form, int printFlag) {
  int formPage = 0;
  bool offsetsEnded = offsets == nullptr;
  const int* bandList = bands;
  // The print zoom widens only, while the fit percent scales both directions. Zoom 110 with a fit
  // of 90 gives 99 across and 90 down.
  const int zoomX = MulDiv(zoomPercent, fitPercent_, 100);
  for (const int* entry = pageList; entry && *entry != kListEnd; ++entry) {
    if (*entry == kFormPageSeparator) {
      ++formPage;
      continue;
    }
    int xOffset = 0, yOffset = 0;
    // Once the end mark is met the list must not be read again, so the flag stays set and later
    // layouts get offset 0.
    if (!offsetsEnded && offsets[0] == kListEnd) offsetsEnded = true;
    if (!offsetsEnded) {
      xOffset = TenthsMmToTwips(offsets[0]);
      yOffset = TenthsMmToTwips(offsets[1]);
      offsets += 2;
    }
    if (entry == pageList) sideShift_ = xOffset;
    if (!LoadPage(dc, *entry, bandList, zoomX, fitPercent_, xOffset, yOffset, formPage, form, printFlag)) {
      FreePages();
      return false;
    }
    // Steps past this layout's group, up to and over its kBandRemoved. A group that starts with 0
    // is never passed, so all remaining layouts use it too.
    if (bandList && bandList[0] != 0) {
      while (*bandList != kBandRemoved) ++bandList;
      ++bandList;
    }
  }
  return true;
}

SIZE CBlkDescr::GetSheet() const {
  return landscape_ ? SIZE{kSheetHeight, kSheetWidth} : SIZE{kSheetWidth, kSheetHeight};
}

// The largest whole percent at which every page keeps inside the printable area; 100 when they fit. The print
// zoom and the sideways print offset are the user's own setting for the printer: they widen or move the pages
// without making them smaller.
int CBlkDescr::FitPercent() const {
  const SIZE sheet = GetSheet();
  const int64_t width = sheet.cx - 2 * kSheetBorder, height = sheet.cy - 2 * kSheetBorder;
  int percent = 100;
  for (const auto& page : pages_) {
    if (!page) continue;
    // Takes the user's zoom and shift back out: 12000 at zoom 120 is 10000, and a shift of 200 at
    // full scale leaves 9800. A negative shift changes nothing, and a zoom of 0 divides by 1.
    const int64_t pageWidth =
        int64_t(page->width) * 100 / std::max(1, printZoom_) - std::max(0, MulDiv(sideShift_, fitPercent_, 100));
    if (pageWidth > width) percent = std::min(percent, int(width * 100 / pageWidth));
    if (page->height > height) percent = std::min(percent, int(height * 100 / page->height));
  }
  return std::max(percent, 1);
}

// Pages too large for the sheet load again at a smaller scale with smaller fonts; the scale is the same on every
// page of the form, so that its sheets match. Fixed gaps that do not scale may need a second step down.
bool CBlkDescr::FitToSheet(CDC& dc, const int* pageList, const int* bands, int zoomPercent, const int* offsets,
                           CBlkData* form, int printFlag) {
  for (int percent = FitPercent(); percent < 100 && fitPercent_ > 1;) {
    // The percent is relative to the scale in use: 95 percent of 90 gives 86. Rounding could stand
    // still, as 99 percent of 40 is 40 again, so each round takes off at least one and the loop
    // ends.
    fitPercent_ = std::min(fitPercent_ - 1, MulDiv(fitPercent_, percent, 100));
    fonts_->Build(true, MulDiv(1440, fitPercent_, 100));
    // Also sets current_ back to -1, without which the second load would go on after the last
    // sheet.
    FreePages();
    if (!LoadPages(dc, pageList, bands, zoomPercent, offsets, form, printFlag)) return false;
    percent = FitPercent();
  }
  return true;
}

// Measuring runs on the device the pages are for: the display, or the reference printer that print jobs lay their
// pages out on, in twips.
bool CBlkDescr::CreateLoadingDC(CDC& dc, bool printer) {
  if (!printer) return dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (!CreateReferencePrinterDC(dc)) return false;
  // The mapping mode comes first: GDI ignores the extents in a mode with fixed units. At 600 dots
  // to the inch, 1440 logical units then cover 600 dots.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1440, 1440);
  dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
  return true;
}

int CBlkDescr::Release() {
  if (refCount_ == 0) return -1;
  if (--refCount_ == 0) FreePages();
  return refCount_;
}

BlkPage* CBlkDescr::CurrentPage() {
  if (current_ < 0 || current_ >= kMaxPages) return nullptr;
  if (!pages_[size_t(current_)]) pages_[size_t(current_)] = std::make_unique<BlkPage>();
  return pages_[size_t(current_)].get();
}

bool CBlkDescr::LoadPage(CDC& dc, int layoutId, const int* bands, int zoomX, int zoomY, int xOffset, int yOffset,
                         int formPage, CBlkData* form, int printFlag) {
  const auto bytes = FindLayout(layoutId);
  std::optional<BlkLayoutBuffer> layout = bytes ? ParseLayoutResource(*bytes) : std::nullopt;
  if (!layout) return false;
  if (!printer_) current_ = 0;
  else if (layout->head.newSheet || current_ < 0) ++current_;
  BlkPage* page = CurrentPage();
  if (!page) return false;

  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  if (dpiX == 0 || dpiY == 0) {
    ShowWarning(kOutOfResources);
    return false;
  }
  CLayoutScale scale{.printer = printer_ != 0,
                     .showEditFrames = form && form->ShowEditFrames() != 0,
                     .xOffset = xOffset,
                     .yOffset = yOffset,
                     .zoomX = zoomX,
                     .zoomY = zoomY,
                     .dpiX = dpiX,
                     .dpiY = dpiY};
  ScaleItems(layout->items, scale);
  if (bands) {
    // The group must hold a kBandRemoved, as nothing else stops this count.
    size_t length = 0;
    while (bands[length] != kBandRemoved) ++length;
    CollapseBands(layout->items, std::span<const int32_t>(bands, length));
  }
  if (!ExpandRepeats(*layout)) return false;
  if (form) {
    // The form sees the layout scaled and with its repeats expanded, but with field ids that do
    // not yet carry the form page. What it changes is what NormalizePage turns into items.
    form->OnLayoutPageLoaded(printFlag, layoutId, *layout);
    form->AdjustLayoutPage(*layout);
  }
  const size_t before = page->items.size();
  NormalizePage(dc, *layout, *page);
  if (formPage > 0) {
    // Only the items this layout added are renumbered. Field 25 on form page 2 becomes 200025; 0
    // stays 0 because it means no field.
    for (size_t i = before; i < page->items.size(); ++i)
      if (page->items[i].fieldId != 0) page->items[i].fieldId += formPage * kFieldIdsPerFormPage;
  }
  // Has to follow every layout: the next one takes page.height as the place to start.
  ComputeExtent(*page);
  return true;
}

// Appends the layout's items below what the page holds. One source item can become a frame
// followed by its text parts, only a frame, or nothing.
void CBlkDescr::NormalizePage(CDC& dc, const BlkLayoutBuffer& layout, BlkPage& page) const {
  const bool hasBreak = std::any_of(layout.items.begin(), layout.items.end(), [](const BlkLayoutItem& item) {
    return item.kind == kItemPageBreak && !item.Removed();
  });
  // A new sheet added to a page in use needs a break of its own, unless the layout brings one. In
  // print a new sheet starts on an empty page, so this happens on screen only.
  if (layout.head.newSheet && !page.items.empty() && !hasBreak) {
    BlkItem pageBreak;
    pageBreak.kind = kItemPageBreak;
    pageBreak.x1 = -1, pageBreak.x2 = 10000;
    pageBreak.y1 = pageBreak.y2 = page.height;
    page.items.push_back(pageBreak);
  }
  int32_t stackTop = page.items.empty() ? 0 : page.height;
  // A footer is placed from the start of its own sheet, the last break on the page or 0, not below
  // the body.
  if (layout.head.footer) {
    stackTop = 0;
    for (const BlkItem& item : page.items)
      if (item.kind == kItemPageBreak) stackTop = item.y1;
    if (printer_) stackTop = FooterTop(layout, page, stackTop);
  }
  for (const BlkLayoutItem& source : layout.items) {
    if (source.Removed()) continue;
    BlkItem item = FromSource(source);
    Move(item, 0, stackTop);
    const bool hasTexts = !layout.TextAt(source.label).empty() || !layout.TextAt(source.second).empty();
    const int32_t textKind = item.subKind == kSubTitle ? kItemPageBreak
                             : item.subKind == kSubGroupText ? kItemGroupText
                             : (item.kind == kItemButton || item.kind == kItemElement) ? item.kind
                                                                                       : kItemText;
    // With no lines and a fill of at most 1 the item gets no separate frame, and a bare frame
    // without texts is dropped.
    if (item.kind != kItemButton && item.kind != kItemElement && !Framed(source.frame) && item.fill <= 1) {
      if (item.kind == kItemFrame && !hasTexts) continue;
      item.kind = textKind;
      Move(item, 2, 2);
    } else {
      BlkItem frame = item;
      frame.kind = kItemFrame;
      frame.subKind = (item.subKind == kSubComputed || item.subKind == kSubTitle) ? item.subKind : 0;
      const bool plainLabel = item.kind == kItemText && item.subKind == kSubLabel && !hasTexts;
      // FindItem takes the first match and the frame comes before its text, so the frame gives up
      // the field id. A label without texts may leave no other item behind, so there the frame
      // keeps it.
      frame.fieldId = plainLabel ? item.fieldId : 0;
      frame.extras &= uint16_t(~BlkItemBits::kExtraCheckBox);
      page.items.push_back(frame);
      if (item.kind == kItemFrame && !hasTexts) continue;
      // The frame carries the lines; a text part moves off them, a field keeps the frame's rectangle.
      if (hasTexts) Move(item, (item.flags & BlkItemBits::kRounded) ? 6 : 2, 2);
      item.flags &= uint16_t(~(BlkItemBits::kAllSolid | BlkItemBits::kAllDotted | BlkItemBits::kRounded));
      item.kind = textKind;
    }
    if (item.kind == kItemPageBreak) item.x1 = -1, item.x2 = 10000;
    if (item.IsField() && !item.IsCheckBox()) {
      if (item.flags & BlkItemBits::kWrap)
        item.flags = uint16_t((item.flags & ~BlkItemBits::kVBottom) | BlkItemBits::kVTop);
      page.items.push_back(item);
      continue;
    }
    AppendText(dc, layout, source, item, page);
  }
}

// A footer keeps its place on the sheet, measured from the sheet's bottom on a turned sheet, unless the body
// above it reaches that far: then it follows the body a small gap below.
int32_t CBlkDescr::FooterTop(const BlkLayoutBuffer& layout, const BlkPage& page, int32_t sheetTop) const {
  constexpr int32_t kGapBelowBody = 227;  // 4 mm
  int32_t top = INT32_MAX;
  for (const BlkLayoutItem& item : layout.items)
    if (!item.Removed()) top = std::min(top, int32_t(item.y1));
  if (top == INT32_MAX) return sheetTop;
  // The layout's positions count from the top of an upright sheet; a turned one is shorter by this
  // difference, so the footer moves up by it.
  if (landscape_) sheetTop -= MulDiv(kSheetHeight - kSheetWidth, fitPercent_, 100);
  if (page.items.empty() || top + sheetTop >= page.height) return sheetTop;
  // At full scale, with a page height of 9000 and a footer whose first item is at 8000 on sheet
  // top 0, this gives 9000 + 227 - 8000 = 1227, and the footer starts at 9227.
  return page.height + MulDiv(kGapBelowBody, fitPercent_, 100) - top;
}

// Labels, titles, buttons and check boxes: the label in runs split at its escapes, then the second text, then a
// check box again on its own.
void CBlkDescr::AppendText(CDC& dc, const BlkLayoutBuffer& layout, const BlkLayoutItem& source, BlkItem item,
                           BlkPage& page) const {
  const std::string_view label = layout.TextAt(source.label), second = layout.TextAt(source.second);
  const CRunMeasure measure{dc, *this};
  BlkItem run = item;
  run.extras &= uint16_t(~BlkItemBits::kExtraCheckBox);
  const bool keepsItself = item.kind == kItemButton || item.kind == kItemElement;
  if (label.find('\\') == std::string_view::npos) {
    if (!label.empty() || keepsItself) {
      run.text = page.AddText(label);
      if (keepsItself) run.extras = item.extras;
      page.items.push_back(run);
    }
  } else {
    const int lineHeight = measure.LineHeight(item.font);
    int lines = 1;
    for (size_t at = label.find("\\n"); at != std::string_view::npos; at = label.find("\\n", at + 2)) ++lines;
    using namespace BlkItemBits;
    const bool bottom = !(item.flags & (kVTop | kVCentre));
    if (lines > 1 && (bottom || (item.flags & kVCentre))) {
      // Three lines of 200 that end at 1000 start at 400. The runs are then marked as top aligned,
      // since their place is already worked out; neither top nor centre set counts as bottom.
      const int top = bottom ? item.y2 - lines * lineHeight : (item.y1 + item.y2 - lines * lineHeight) / 2;
      run.flags = uint16_t((run.flags & ~(kVTop | kVCentre | kVBottom)) | kVTop);
      run.y1 = top;
      run.y2 = top + lineHeight;
    }
    const int lineStart = run.x1;
    // lastWidth is the width of the piece just placed, and the escape after it decides how far x
    // moves. It goes back to 0 after each escape, so two escapes in a row do not count it twice.
    int x = run.x1, font = item.font, lastWidth = 0;
    size_t at = 0;
    char escape = 0;
    while (at <= label.size()) {
      const size_t next = label.find('\\', at);
      const std::string_view text = label.substr(at, next == std::string_view::npos ? label.size() - at : next - at);
      if (!text.empty()) {
        BlkItem piece = run;
        piece.x1 = x;
        piece.font = font;
        piece.text = page.AddText(text);
        page.items.push_back(piece);
        lastWidth = measure.Width(font, text);
      }
      if (next == std::string_view::npos || next + 1 >= label.size()) break;
      escape = label[next + 1];
      at = next + 2;
      switch (escape) {
        case 'n':
          run.y1 += lineHeight, run.y2 += lineHeight;
          x = lineStart;
          break;
        case 'f':
          x += lastWidth;
          // Two digits pick the font, capped at the last one: \f05 gives font 5. Without two
          // digits the font stays and what follows is kept as text.
          if (at + 2 <= label.size() && std::isdigit(uint8_t(label[at])) && std::isdigit(uint8_t(label[at + 1]))) {
            font = std::min((label[at] - '0') * 10 + (label[at + 1] - '0'), kLayoutFontCount - 1);
            at += 2;
          }
          break;
        case 'a': x += lastWidth; break;
        case 'o': x = lineStart; break;
        // A piece 300 wide at 100 puts the next one at 700.
        case 't': x += 2 * lastWidth; break;
        default: x += lastWidth + 10; break;
      }
      lastWidth = 0;
    }
  }
  if (!second.empty()) {
    BlkItem secondItem = item;
    secondItem.extras &= uint16_t(~BlkItemBits::kExtraCheckBox);
    secondItem.text = 0;
    secondItem.second = page.AddText(second);
    page.items.push_back(secondItem);
    // A raised item moves up by its second text's height (second texts are drawn in font 0).
    if (item.extras & BlkItemBits::kExtraRaise) {
      const int raise = measure.LineHeight(0);
      page.items.back().y1 -= raise;
      page.items.back().y2 -= raise;
    }
  }
  if (item.IsCheckBox()) {
    // The box comes last, as an item without text; its flag was taken off the frame, the split
    // runs and the second text so that they do not carry a box too.
    item.text = 0;
    page.items.push_back(item);
  }
}

void CBlkDescr::ComputeExtent(BlkPage& page) {
  int32_t width = 0, widthAll = 0, height = 0;
  for (size_t i = 0; i < page.items.size(); ++i) {
    const BlkItem& item = page.items[i];
    widthAll = std::max(widthAll, item.x2);
    height = std::max(height, item.y2);
    // Breaks run to 10000 and a title's frame lies just before its break, stretched the same way
    // on screen; counting them would make the page that wide.
    const bool beforeBreak = i + 1 < page.items.size() && page.items[i + 1].kind == kItemPageBreak;
    if (item.kind != kItemPageBreak && !beforeBreak) width = std::max(width, item.x2);
  }
  page.width = (width > 0 ? width : widthAll) + 2;
  page.height = height + 10;
}

void CBlkDescr::FreePages() {
  for (auto& page : pages_) page.reset();
  current_ = -1;
}

const BlkPage* CBlkDescr::GetPage(int index) const {
  if (index < 0 || index >= kMaxPages) return nullptr;
  return pages_[size_t(index)].get();
}

int CBlkDescr::GetPageCount() const {
  if (printer_) return current_ + 1;
  const BlkPage* page = GetPage(0);
  if (!page) return 1;
  return 1 + int(std::count_if(page->items.begin(), page->items.end(),
                               [](const BlkItem& item) { return item.kind == kItemPageBreak; }));
}

int CBlkDescr::GetPageTop(int n) const {
  if (printer_ || n <= 1) return 0;
  const BlkPage* page = GetPage(0);
  int breaks = 0;
  for (const BlkItem& item : page ? page->items : std::vector<BlkItem>{}) {
    // n counts from 1, and page n starts one unit above break n - 1: a break at 5000 puts the top
    // of page 2 at 4999 and, through GetPageBottom, the end of page 1 at 4998.
    if (item.kind != kItemPageBreak || ++breaks != n - 1) continue;
    return std::max(item.y1 - 1, 0);
  }
  return 0;
}

int CBlkDescr::GetPageBottom(int n) const {
  if (!printer_ && n < GetPageCount()) return GetPageTop(n + 1) - 1;
  const BlkPage* page = GetPage(printer_ ? n - 1 : 0);
  int bottom = 0;
  if (page)
    for (const BlkItem& item : page->items) bottom = std::max(bottom, item.y2);
  return bottom;
}

// The index, like the pointer GetItem returns, holds only until the pages are loaded again or
// freed.
int CBlkDescr::FindItem(int fieldId) const {
  const BlkPage* page = GetPage(0);
  if (!page) return -1;
  for (size_t i = 0; i < page->items.size(); ++i)
    if (page->items[i].fieldId == fieldId) return int(i);
  return -1;
}

const BlkItem* CBlkDescr::GetItem(int fieldId) const {
  const int index = FindItem(fieldId);
  return index < 0 ? nullptr : &GetPage(0)->items[size_t(index)];
}

bool CBlkDescr::SetItemSubKind(int fieldId, int32_t subKind) {
  const int index = FindItem(fieldId);
  BlkPage* page = index < 0 ? nullptr : pages_[0].get();
  if (!page) return false;
  page->items[size_t(index)].subKind = subKind;
  return true;
}

int CBlkDescr::FieldAtPoint(int x, int y) const {
  const BlkPage* page = GetPage(0);
  if (!page) return -1;
  for (const BlkItem& item : page->items) {
    if (item.kind != kItemText || item.fieldId == 0) continue;
    if (!IsEntrySubKind(item.subKind) && item.subKind != kSubComputed && item.subKind != kSubShown) continue;
    if (x >= item.x1 && x < item.x2 && y >= item.y1 && y < item.y2) return item.fieldId;
  }
  return -1;
}

// Collects the accepted ids in item order and moves within them without wrapping: with 10, 20 and
// 30, the next after 30 is 30 and the one before 10 is 10. From an id not in the list, next gives
// the first and previous the last. Returns 0 when nothing is accepted.
template <class Accept>
int CBlkDescr::Step(int fieldId, int direction, Accept accept) const {
  const BlkPage* page = GetPage(0);
  if (!page) return 0;
  std::vector<int> ids;
  for (const BlkItem& item : page->items)
    if (item.fieldId != 0 && accept(item)) ids.push_back(item.fieldId);
  if (ids.empty()) return 0;
  if (direction == kStepFirst) return ids.front();
  if (direction == kStepLast) return ids.back();
  const auto at = std::find(ids.begin(), ids.end(), fieldId);
  if (at == ids.end()) return direction == kStepNext ? ids.front() : ids.back();
  if (direction == kStepNext) return at + 1 != ids.end() ? *(at + 1) : fieldId;
  return at != ids.begin() ? *(at - 1) : fieldId;
}

int CBlkDescr::StepField(int fieldId, int direction) const {
  return Step(fieldId, direction, [](const BlkItem& item) { return item.subKind != kSubLabel && item.kind != kItemFrame; });
}

int CBlkDescr::StepEnterableField(CBlkData* form, int fieldId, int direction) const {
  return Step(fieldId, direction, [form](const BlkItem& item) { return IsEnterable(item, form); });
}

int CBlkDescr::FirstFieldInRect(CBlkData* form, const RECT& rect, int key) const {
  constexpr int kPageUp = 0x21;
  const BlkPage* page = GetPage(0);
  if (!page) return 0;
  const auto count = int(page->items.size());
  int computed = 0;
  for (int k = 0; k < count; ++k) {
    // Page up searches from the first item and other keys from the last. The first enabled field
    // found wins; a computed field is returned only when there is none.
    const BlkItem& item = page->items[size_t(key == kPageUp ? k : count - 1 - k)];
    if (item.y1 < rect.top || item.y2 >= rect.bottom || item.fieldId == 0) continue;
    const bool enterableKind = (item.kind == kItemText && (IsEntrySubKind(item.subKind) || item.subKind == kSubShown)) ||
                               (item.kind == kItemButton && item.subKind == kSubShown);
    if (enterableKind && FieldEnabled(form, item.fieldId)) return item.fieldId;
    if (!computed && item.kind == kItemText && item.subKind == kSubComputed) computed = item.fieldId;
  }
  return computed;
}

// Fills buffer with the ids from fromId through toId that can be tabbed to, ended by 0, and
// returns the place of currentId among them. The result is -1 when fromId is not found, the buffer
// is too small, toId is not met or currentId is not listed.
int CBlkDescr::CollectTabOrder(int* buffer, int capacity, int fromId, int toId, int currentId,
                               CBlkData* form) const {
  const BlkPage* page = GetPage(0);
  const int from = FindItem(fromId);
  if (!page || from < 0 || capacity <= 0) return -1;
  // Asked for the first id alone, but it lifts the state test for the whole range.
  const bool always = form && form->IsAlwaysEnterable(fromId);
  int count = 0, position = -1;
  bool metTo = false;
  for (size_t i = size_t(from); i < page->items.size() && !metTo; ++i) {
    const BlkItem& item = page->items[i];
    // Set before the item is judged, so toId ends the range even if it cannot be tabbed to itself.
    metTo = item.fieldId == toId;
    const bool tabbable = item.kind == kItemText && (IsEntrySubKind(item.subKind) || item.subKind == kSubComputed);
    if (!tabbable || item.fieldId == 0 || !(always || FieldEnabled(form, item.fieldId))) continue;
    // One place is kept for the closing 0: a capacity of 4 holds three ids. One more empties the
    // list.
    if (count + 1 >= capacity) {
      buffer[0] = 0;
      return -1;
    }
    if (item.fieldId == currentId) position = count;
    buffer[count++] = item.fieldId;
  }
  buffer[count] = 0;
  return metTo ? position : -1;
}
