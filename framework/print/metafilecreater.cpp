#include "framework/print/metafilecreater.h"

#include <vector>

#include "framework/print/lineprint.h"
#include "framework/print/pagedc.h"
#include "framework/print/printdata.h"
#include "platform/base/cfile.h"
#include "platform/gdi/metafile.h"

CDC* CMetaFileCreater::referenceDC = nullptr;

namespace {

void WriteInt(CFile& file, int32_t value) { file.Write(&value, sizeof value); }

// Lays the documents out on a page context of the reference; the number of pages.
int LayOut(CLinePrint& linePrint, CDC* reference, const CMetaFileItem* items, int count) {
  CPMetaFileDC dc;
  if (!CreatePageMetaFileDC(dc, reference, nullptr)) return 0;
  linePrint.Begin(&dc);
  for (int i = 0; i < count; ++i) {
    CPrintData* document = items[i].document;
    if (!document) continue;
    document->SetLinePrint(&linePrint);
    CPrintData* previous = CPrintData::printing;
    CPrintData::printing = document;
    if (document->Prepare(0, nullptr)) document->Print(items[i].option);
    CPrintData::printing = previous;
  }
  RestoreEarlierFont(dc.m_hDC);
  const HENHMETAFILE metafile = dc.CloseEnhanced();
  if (!metafile) return 0;
  DeleteEnhMetaFile(metafile);
  return linePrint.GetPageCount();
}

// The bytes of page (1-based) rendered on a page context of its own; empty when none could be made.
std::vector<BYTE> RenderPage(CLinePrint& linePrint, CDC* reference, int page) {
  CPMetaFileDC dc;
  if (!CreatePageMetaFileDC(dc, reference, nullptr)) return {};
  linePrint.Begin(&dc);
  linePrint.PlayPage(&dc, page, 0);
  const HENHMETAFILE metafile = dc.CloseEnhanced();
  if (!metafile) return {};
  std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, UINT(bits.size()), bits.data());
  DeleteEnhMetaFile(metafile);
  return bits;
}

}  // namespace

int CMetaFileCreater::WritePages(CFile& file, const CMetaFileItem* items, int count,
                                 std::unique_ptr<int64_t[]>* offsets) {
  CDC fallback;
  CDC* reference = referenceDC;
  if (!reference && CreateReferencePrinterDC(fallback)) reference = &fallback;
  CLinePrint linePrint;
  const int pages = reference ? LayOut(linePrint, reference, items, count) : 0;
  auto positions = std::make_unique<int64_t[]>(size_t(pages) + 1);
  try {
    WriteInt(file, pages);
    for (int page = 1; page <= pages; ++page) {
      WriteInt(file, -1);
      const ULONGLONG lengthAt = file.GetPosition();
      positions[size_t(page - 1)] = int64_t(lengthAt);
      const std::vector<BYTE> bits = RenderPage(linePrint, reference, page);
      if (!bits.empty()) file.Write(bits.data(), UINT(bits.size()));
      file.Seek(LONGLONG(lengthAt) - 4, CFile::begin);
      WriteInt(file, int32_t(bits.size()));
      file.SeekToEnd();
    }
    positions[size_t(pages)] = int64_t(file.GetPosition());
    WriteInt(file, -1);
  } catch (const CFileException&) {
  }
  for (int i = 0; i < count; ++i)
    if (items[i].document) items[i].document->EndPrinting();
  if (offsets) *offsets = std::move(positions);
  return pages;
}
