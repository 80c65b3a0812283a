#include "closing/forms/engine/layoutplacer.h"

#include <algorithm>

namespace {

constexpr uint16_t kShownPrinted = LayoutStyle::kScreen | LayoutStyle::kPrinted;
constexpr int kCaptionFont = 6;  // Arial 8
constexpr int kValueFont = 18;   // Arial 10
constexpr int kSmallValueFont = 4;  // Arial 7

// Points of the layout fonts the placer uses, and whether they are bold.
int FontPoints(int font) { return font == kValueFont ? 10 : font == kSmallValueFont ? 7 : 8; }

CPlacedItem Caption(int x1, int y1, int x2, int y2, const std::string& text, uint8_t band, uint16_t align) {
  CPlacedItem placed;
  BlkLayoutItem& item = placed.item;
  item = {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .band = band, .kind = kItemText, .subKind = kSubLabel};
  item.font = kCaptionFont;
  item.frame = LayoutFrame::kVTop;
  item.style = uint16_t(align | kShownPrinted);
  placed.label = text;
  return placed;
}

CPlacedItem ValueBox(int x1, int y1, int x2, int y2, const CPlaceSpec& spec, uint16_t frame) {
  CPlacedItem placed;
  BlkLayoutItem& item = placed.item;
  item = {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .band = spec.band, .kind = kItemText, .subKind = spec.subKind};
  item.font = kValueFont;
  item.fieldId = spec.fieldId;
  item.frame = frame;
  uint16_t style = kShownPrinted;
  if (spec.value == EPlaceValue::kCheck) style |= LayoutStyle::kCheckBox | LayoutStyle::kLeft;
  else style |= spec.value == EPlaceValue::kAmount ? LayoutStyle::kRight : LayoutStyle::kLeft;
  item.style = style;
  return placed;
}

// A caption takes one caption height for each of its lines (the label escape "\n" between them).
int CaptionHeight(const std::string& caption) {
  int lines = 1;
  for (size_t at = caption.find("\\n"); at != std::string::npos; at = caption.find("\\n", at + 2)) ++lines;
  return CLayoutPlacer::kCaptionHeight * lines;
}

}  // namespace

int CLayoutPlacer::EstimateWidth(const std::string& text, int font) {
  // Advances in thousandths of an em: generous for capitals and wide letters so that an estimate never falls short.
  int thousandths = 0;
  for (unsigned char c : text) {
    if (c == ' ') thousandths += 278;
    else if (c >= '0' && c <= '9') thousandths += 556;
    else if (c >= 'A' && c <= 'Z') thousandths += 722;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') thousandths += 944;
    else if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':') thousandths += 278;
    else thousandths += 611;
  }
  return thousandths * FontPoints(font) * 20 / 1000;
}

void CLayoutPlacer::Flow(int y, int left, int right) {
  left_ = left;
  right_ = right;
  x_ = left;
  y_ = rowBottom_ = y;
}

void CLayoutPlacer::Break() {
  if (x_ == left_) return;
  x_ = left_;
  y_ = rowBottom_ + kGap;
}

std::vector<CPlacedItem> CLayoutPlacer::Place(const CPlaceSpec& spec) {
  if (InRows()) {
    columns_.push_back(spec);
    return {};
  }
  const int width = Quarter() * std::clamp(spec.widthClass, 1, 4);
  if (x_ + width > right_ + 4) Break();
  const int x1 = x_, x2 = x_ + width - kGap;
  std::vector<CPlacedItem> cell;
  const int boxTop = y_ + CaptionHeight(spec.caption);
  cell.push_back(Caption(x1, y_, x2, boxTop, spec.caption, spec.band, LayoutStyle::kLeft));
  cell.push_back(ValueBox(x1, boxTop, x2, boxTop + kBoxHeight, spec, LayoutFrame::kVBottom | LayoutFrame::kBottom));
  x_ += width;
  rowBottom_ = std::max(rowBottom_, boxTop + kBoxHeight);
  return cell;
}

void CLayoutPlacer::BeginRows(int count, int rowHeight) {
  Break();
  rows_ = std::max(count, 1);
  rowHeight_ = std::max(rowHeight, 100);
  columns_.clear();
}

std::vector<CPlacedItem> CLayoutPlacer::EndRows() {
  std::vector<CPlacedItem> group;
  if (!InRows()) return group;
  int totalQuarters = 0, headHeight = kCaptionHeight;
  for (const CPlaceSpec& column : columns_) {
    totalQuarters += std::clamp(column.widthClass, 1, 4);
    headHeight = std::max(headHeight, CaptionHeight(column.caption));
  }
  // The columns share the printable width in proportion to their width classes.
  const int unit = totalQuarters > 0 ? (right_ - left_) / totalQuarters : 0;
  int x = left_;
  const int headTop = y_, rowTop = y_ + headHeight;
  std::vector<CPlacedItem> captions, row;
  for (const CPlaceSpec& column : columns_) {
    const int x2 = x + unit * std::clamp(column.widthClass, 1, 4);
    const uint16_t align = column.value == EPlaceValue::kAmount ? LayoutStyle::kRight : LayoutStyle::kLeft;
    captions.push_back(Caption(x, headTop, x2 - kGap, rowTop, column.caption, column.band, align));
    CPlacedItem box = ValueBox(x, rowTop, x2 - kGap, rowTop + rowHeight_, column,
                               LayoutFrame::kVBottom | LayoutFrame::Side(3, 1));
    if (rowHeight_ < 240) box.item.font = kSmallValueFont;
    row.push_back(box);
    x = x2;
  }
  group = captions;
  CPlacedItem start;
  start.item.kind = kItemRepeatStart;
  start.item.style = kShownPrinted;
  start.label = std::to_string(rows_);
  group.push_back(start);
  group.insert(group.end(), row.begin(), row.end());
  CPlacedItem end;
  end.item.kind = kItemRepeatEnd;
  end.item.style = kShownPrinted;
  group.push_back(end);
  // Items listed after the group move down with it when it expands: the cursor stays below its first row.
  x_ = left_;
  y_ = rowBottom_ = rowTop + rowHeight_ + kGap;
  rows_ = 0;
  columns_.clear();
  return group;
}
