#include "platform/base/globalmemory.h"
#include "framework/print/metapages.h"

#include "platform/gdi/metafile.h"

CMetaHandleStorage::~CMetaHandleStorage() { FreePages(); }

int CMetaHandleStorage::AddPage(HENHMETAFILE metafile, int newSheet, int duplex, int orientation, int scaleX,
                                int scaleY, HGLOBAL printerNames, HGLOBAL printerMode) {
  pages_.push_back(CMetaPage{metafile, newSheet, duplex, orientation, scaleX, scaleY, printerNames, printerMode});
  return int(pages_.size() - 1);
}

CMetaPage* CMetaHandleStorage::GetPage(int index) {
  return index >= 0 && index < GetPageCount() ? &pages_[size_t(index)] : nullptr;
}

void CMetaHandleStorage::FreePages() {
  for (const CMetaPage& page : pages_) DeleteEnhMetaFile(page.metafile);
  pages_.clear();
}
