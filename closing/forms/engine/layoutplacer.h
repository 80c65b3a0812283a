#pragma once
// The auto-placer of the layout language: lays a form's fields out on an A4 page in reading order, so that a form
// lists its fields (label, field id, kind, type, width class, repeat count, band) and adjusts by hand only where
// needed. Each field is a cell of a quarter to a whole printable width: its caption in font 6 (Arial 8) at the
// top, its value box in font 18 (Arial 10) below with a line at the bottom. Cells flow left to right and wrap to
// the next row. A repeat block lays its fields out as the columns of one row under column captions, repeated. A
// caption of several lines ("\n" between them) takes a caption height for each; the captions of a repeat block
// share the height of the tallest.
//
//   flow <y> [left <x>] [right <x>]   where placing starts (twips) and the printable edges
//   place <field|field2|computed|check> <width 1-4> id N [amount|text|date] [band B] "caption"
//   place break                        the next cell starts a new row
//   place rows <count> [height H] ... place endrows   the cells between are the columns of a repeated row;
//                                      rows under 240 twips take font 4 (Arial 7)

#include <string>
#include <vector>

#include "closing/forms/engine/blklayoutresource.h"

// One item the placer made, with its texts (Windows-1252).
struct CPlacedItem {
  BlkLayoutItem item;
  std::string label;
  std::string second;
};

enum class EPlaceValue { kText, kAmount, kDate, kCheck };

struct CPlaceSpec {
  int32_t subKind = kSubEntry;
  int widthClass = 1;  // quarters of the printable width
  int32_t fieldId = 0;
  EPlaceValue value = EPlaceValue::kText;
  uint8_t band = 0;
  std::string caption;
};

class CLayoutPlacer {
 public:
  static constexpr int kCaptionHeight = 220;
  static constexpr int kBoxHeight = 300;
  static constexpr int kRowHeight = 280;
  static constexpr int kGap = 120;

  void Flow(int y, int left, int right);
  void Break();
  // Items of one cell, or of nothing while a repeat block collects its columns.
  std::vector<CPlacedItem> Place(const CPlaceSpec& spec);
  void BeginRows(int count, int rowHeight);
  // The repeat group of the collected columns.
  std::vector<CPlacedItem> EndRows();
  bool InRows() const { return rows_ > 0; }

  // The width (twips) a text needs in a layout font, estimated from the Arial advances of digits, letters and
  // blanks; the lint checks the real width on a device.
  static int EstimateWidth(const std::string& text, int font);

 private:
  int Quarter() const { return (right_ - left_) / 4; }

  int left_ = 850, right_ = 11050;
  int x_ = 850, y_ = 1000;
  int rowBottom_ = 1000;
  int rows_ = 0;
  int rowHeight_ = kRowHeight;
  std::vector<CPlaceSpec> columns_;
};
