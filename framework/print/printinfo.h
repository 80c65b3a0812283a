#pragma once
// CPrintInfoStruct: the context object a document is added to a print job with. The job passes its page
// setting, orientation, margins and scale on to the line printer before the document prints (-1: the printer's
// value; a page setting of -2 is not passed on; empty margins are not passed on).

#include <cstdint>

#include "platform/appfw/geometry.h"

struct CPrintInfoStruct {
  virtual ~CPrintInfoStruct() = default;
  int32_t pageSetting = -1;
  int32_t orientation = -1;
  CRect margins;  // millimetres
  int32_t scaleX = 100;
  int32_t scaleY = 100;
};

// Which stored pages an output takes: page indexes first to last (0-based), and of those the odd and even page
// numbers as the flags allow.
struct CPageSelection {
  int32_t first = 0;
  int32_t last = 32767;
  int32_t copies = 1;
  bool odd = true;
  bool even = true;

  bool Selects(int index) const {
    if (index < first || index > last) return false;
    return (index + 1) % 2 ? odd : even;
  }
};
