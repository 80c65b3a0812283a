#pragma once
// CMetaFileCreater: renders print documents into a file as a sequence of metafile pages (the page count, then
// each page's length and metafile bytes, then -1; 32-bit little-endian), for the transfer export.

#include <cstdint>
#include <memory>

class CDC;
class CFile;
class CPrintData;

struct CMetaFileItem {
  CPrintData* document = nullptr;
  uint32_t option = 0;
};

class CMetaFileCreater {
 public:
  // The context the pages are laid out and recorded against; the export sets it before it renders (the
  // reference printer when none is set).
  static CDC* referenceDC;

  // Writes the pages of the items' documents; answers the page count and, in offsets, the file position after
  // each page's length field and after the last page (count + 1 values). A write error ends the pages early: the
  // file then holds what was written.
  static int WritePages(CFile& file, const CMetaFileItem* items, int count, std::unique_ptr<int64_t[]>* offsets);
};
