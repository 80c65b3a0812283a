#pragma once
// One line of a list whose columns each wrap in a span of their own, side by side: every column starts at the
// line's top, and the line ends below the longest of them.

#include "platform/base/cstring.h"

class CPrintData;

class CPrintSideBySide {
 public:
  // The line starts at the print's current position.
  explicit CPrintSideBySide(CPrintData& print);
  // The text wrapped between the two per-cent edges, in Arial 10 point with the print's current style.
  void Column(const CString& text, int left, int right);
  // The print position goes to the left edge below the lowest column.
  void End();

 private:
  CPrintData& print_;
  int x_ = 0, y_ = 0, page_ = 0;
  int lowX_ = 0, lowY_ = 0, lowPage_ = 0;
};
