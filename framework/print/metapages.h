#pragma once
// The page store of a print job: every recorded page as an enhanced metafile with its page attributes, the job's
// line printer, and the playback of the stored pages to a printer (metaplayback.cpp).

#include "platform/base/globalmemory.h"
#include <cstdint>
#include <vector>

#include "framework/print/lineprint.h"
#include "platform/ui/handles.h"

struct CPageSelection;

struct CMetaPage {
  HENHMETAFILE metafile = nullptr;  // owned by the store
  int32_t newSheet = 0;
  int32_t duplex = -2;       // 1 simplex, 2 vertical, 3 horizontal; -1 the printer's
  int32_t orientation = -2;  // 1 portrait, 2 landscape; -1 the printer's
  int32_t scaleX = 100;
  int32_t scaleY = 100;
  HGLOBAL printerNames = nullptr;  // not owned
  HGLOBAL printerMode = nullptr;   // not owned
};

class CMetaHandleStorage {
 public:
  CMetaHandleStorage() = default;
  virtual ~CMetaHandleStorage();
  CMetaHandleStorage(const CMetaHandleStorage&) = delete;
  CMetaHandleStorage& operator=(const CMetaHandleStorage&) = delete;

  int AddPage(HENHMETAFILE metafile, int newSheet, int duplex, int orientation, int scaleX, int scaleY,
              HGLOBAL printerNames, HGLOBAL printerMode);
  CMetaPage* GetPage(int index);
  int GetPageCount() const { return int(pages_.size()); }
  void FreePages();

  // Plays the selected pages to the printer (after the print dialog when asked for); the number of pages sent,
  // empty pages for duplex included, 0 when the dialog was cancelled, and -1 when a document could not be
  // started, written or sent.
  int PrintPages(bool showDialog, const CPageSelection* selection);
  int PrintPagesDefault(const CPageSelection* selection) { return PrintPages(false, selection); }

  CLinePrint& GetLinePrint() { return linePrint_; }

 private:
  std::vector<CMetaPage> pages_;
  CLinePrint linePrint_;
};
