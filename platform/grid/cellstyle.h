#pragma once
// The style of one grid cell as the grid composes it for drawing and editing: value, alignment, font, control,
// colours, borders and the few attributes that cell controls read. The grid keeps no styles of its own beyond
// its standard style; every cell's style is asked anew from the grid's style hook.

#include <map>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The font of a cell: face, size in points, weight (400 normal, 700 bold), italic, underline, pitch and family.
struct CGridFontInfo {
  CString faceName = "MS Sans Serif";
  int pointSize = 8;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  BYTE pitchAndFamily = 0;
  friend bool operator==(const CGridFontInfo&, const CGridFontInfo&) = default;
};

// Which sides of a cell carry a border line of the style's border colour.
constexpr UINT kGridBorderLeft = 1;
constexpr UINT kGridBorderTop = 2;
constexpr UINT kGridBorderRight = 4;
constexpr UINT kGridBorderBottom = 8;

// User attributes that the check-box control reads.
constexpr int kGridAttrCheckedValue = 51019;
constexpr int kGridAttrUncheckedValue = 51020;

struct CGridCellStyle {
  CString value;
  int horzAlign = 0;  // text-drawing codes: 0 left, 1 centred, 2 right
  int vertAlign = 0;  // 0 top, 4 centred, 8 bottom
  CGridFontInfo font;
  int controlId = 0;
  CString choiceList;  // lines separated by newline
  bool readOnly = false;
  bool enabled = true;  // a disabled cell is never made the current cell
  COLORREF interior = 0xFFFFFF;
  COLORREF textColor = 0;
  bool wrapText = true;
  bool threeDHeader = true;  // header cells: raised look; off: flat, with the borders below
  UINT borders = 0;
  COLORREF borderColor = 0;
  int maxLength = -1;
  bool triState = false;
  bool allowEnter = false;
  bool autoSize = false;
  std::map<int, CString> userAttributes;

  CString GetUserAttribute(int id) const {
    const auto found = userAttributes.find(id);
    return found == userAttributes.end() ? CString() : found->second;
  }
};

// A rectangle of cells, inclusive, in grid rows and columns.
struct CGridRange {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  bool IsSingleCell() const { return top == bottom && left == right; }
  friend bool operator==(const CGridRange&, const CGridRange&) = default;
};
