#pragma once
// The face of a picture button as its caption describes it, and where picture and text go on it. The caption's
// first line is the face, the rest is the tool tip. A face line longer than four characters with '_' at positions
// 1 and 4 reads "<style>_<layout><alignment>_<picture>[|<disabled picture>][:<text>]"; any other line is the text
// of a framed button without picture.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Where the picture goes relative to the text.
enum class CPButtonLayout : char {
  Above,        // picture centred above the text
  LeftSpaced,   // 'L': picture left, two spaces apart
  LeftTight,    // 'l': picture left, 2 pixels apart, 2 pixels from the left edge
};

struct CPButtonFace {
  bool framed = true;
  bool transparent = false;  // the pictures have magenta as transparent colour
  CPButtonLayout layout = CPButtonLayout::Above;
  bool centred = false;  // a left-picture layout centres picture and text together
  CString picture;       // bitmap name of the normal face; empty without picture
  CString disabledPicture;
  CString text;  // may hold '&' before the access key
  bool hasToolTip = false;
  CString toolTip;  // the caption after its first line feed
};

// Reads a caption; names and text are cut at 99 characters.
CPButtonFace ParseButtonCaption(const char* caption);

// The text without its first '&', as it is measured.
CString TextWithoutAccessMark(const char* text);

// What a layout needs to know of the drawing.
struct CPButtonFaceMetrics {
  SIZE picture{0, 0};  // 0 x 0 without picture
  SIZE text{0, 0};     // 0 x 0 without text
  int spaceWidth = 0;  // width of one space in the button's font
};

struct CPButtonFacePlacement {
  POINT picture{0, 0};
  RECT text{0, 0, 0, 0};
};

// Places picture and text in the item rectangle.
CPButtonFacePlacement PlaceButtonFace(const CPButtonFace& face, const RECT& item, const CPButtonFaceMetrics& metrics);
