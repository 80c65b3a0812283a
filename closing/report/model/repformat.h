#pragma once
// The looks an element of the annual report may set for itself; -1 and an empty text leave a value to the level
// above (the report's formatting settings). Headings, body texts, columns and cells share the text looks; rows and
// a table's header row add their spacing and sum marks. A heading's page, mapping and K2 marks travel as one too.

#include <cstdint>

#include "platform/base/cstring.h"

struct CRepTextFormat {
  CString fontName;
  int fontSize = -1;
  int bold = -1;
  int italic = -1;
  int underline = -1;
  CString textPlacement;

  bool HasSameLooks(const CRepTextFormat& other) const {
    return fontName == other.fontName && fontSize == other.fontSize && bold == other.bold &&
           italic == other.italic && underline == other.underline && textPlacement == other.textPlacement;
  }
};

// A row has no underline of its own: the language gives it none, so it stays -1.
struct CRepRowFormat : CRepTextFormat {
  int rowSpacing = -1;
  int newSum = -1;
  int notInSum = -1;
  int subHeading = -1;
};

// What a heading keeps of its page, document, mapping and K2 marks, as the file gives them and a copy takes them.
struct CRepHeadingMarks {
  int level = 0;
  int isNote = 0;
  int pageBreak = 0;
  int showPageHeader = -1;
  int showPageNumber = -1;
  int restartPageNumbering = -1;
  CString docId;
  int mappingAltIndex = -1;
  int mappingRowLevel = 1;
  uint8_t k2Default = 0;
  uint8_t k2Obligatory = 0;
  uint8_t k2Locked = 0;
  int sourceLine = 0;
};
