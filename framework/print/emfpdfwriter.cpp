#include "framework/print/emfpdfwriter.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/print/emfpdfstate.h"
#include "platform/base/drives.h"
#include "platform/base/hostfile.h"
#include "platform/gdi/metafile.h"
#include "platform/pdf/pdfkit.h"

namespace {

// What a page's replay needs in the enumeration callback.
struct PageReplay {
  PDF* pdf;
  CEmfPdfState* state;
};

int ReplayRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* replay = reinterpret_cast<PageReplay*>(data);
  if (!record || record->nSize < 8) return 0;
  // Each record is copied, so that its fields may be read whatever its alignment.
  std::vector<DWORD> copy((record->nSize + 3) / 4);
  std::memcpy(copy.data(), record, record->nSize);
  ConvertRecord(replay->pdf, *replay->state, *reinterpret_cast<const ENHMETARECORD*>(copy.data()));
  return 1;
}

}  // namespace

CEmfPdfWriter::CEmfPdfWriter(HDC reference) : state_(std::make_unique<CEmfPdfState>(reference)) {}

CEmfPdfWriter::~CEmfPdfWriter() { Abort(); }

// Warnings are passed over; any other error deletes the document and leaves the kit by the error's type.
void CEmfPdfWriter::OnKitError(PDF* pdf, int type, const char*) {
  if (type == PDF_NonfatalError) return;
  auto* writer = static_cast<CEmfPdfWriter*>(PDF_get_opaque(pdf));
  PDF_delete(pdf);
  writer->pdf_ = nullptr;
  throw type;
}

void CEmfPdfWriter::RemoveTemporary() {
  if (!tempHost_.empty()) std::remove(tempHost_.c_str());
  tempHost_.clear();
}

template <class Call>
bool CEmfPdfWriter::Guarded(Call&& call) {
  try {
    return call();
  } catch (int type) {
    error_ = type;
    return false;
  }
}

bool CEmfPdfWriter::Open(const char* fileName, float defaultWidth, float defaultHeight) {
  if (pdf_) return false;
  defaultWidth_ = defaultWidth;
  defaultHeight_ = defaultHeight;
  error_ = 0;
  if (!fileName || WindowsPathToHost(fileName, targetHost_) != 0) return false;
  tempHost_ = CreateTemporaryBeside(targetHost_);
  if (tempHost_.empty()) return false;
  pdf_ = PDF_new2(OnKitError, this);
  return Guarded([&] {
    if (PDF_open_file(pdf_, HostPathToWindows(tempHost_)) == -1) {
      PDF_delete(pdf_);
      pdf_ = nullptr;
      RemoveTemporary();
      return false;
    }
    PDF_set_parameter(pdf_, "fontwarning", "false");
    return true;
  });
}

void CEmfPdfWriter::SetWindowOrigin(int x, int y) { pageOrigin_ = POINT{x, y}; }

void CEmfPdfWriter::SetWindowExtent(int x, int y) { pageScale_ = SIZE{x, y}; }

bool CEmfPdfWriter::AddPage(HENHMETAFILE metafile, float width, float height) {
  if (!metafile) return true;
  if (!pdf_) return false;
  const double pageWidth = width == -1 ? defaultWidth_ : width;
  const double pageHeight = height == -1 ? defaultHeight_ : height;
  return Guarded([&] {
    CEmfPdfState& state = *state_;
    state = CEmfPdfState(state.reference);
    state.windowOrigin = pageOrigin_;
    state.windowExtent = pageScale_;
    PDF_begin_page(pdf_, pageWidth, pageHeight);
    state.pdfFont = PDF_findfont(pdf_, "Times", "host", 0);
    PDF_setlinewidth(pdf_, 1);
    PDF_translate(pdf_, 0, pageHeight);
    if (state.windowExtent.cx != state.scaleBase.cx || state.windowExtent.cy != state.scaleBase.cy)
      PDF_scale(pdf_, double(state.windowExtent.cx) / state.scaleBase.cx,
                double(state.windowExtent.cy) / state.scaleBase.cy);
    state.objects.clear();
    PageReplay replay{pdf_, &state};
    const RECT empty{0, 0, 0, 0};
    const bool enumerated =
        EnumEnhMetaFile(nullptr, metafile, ReplayRecord, reinterpret_cast<LPARAM>(&replay), &empty) != FALSE;
    PDF_end_page(pdf_);
    return enumerated;
  });
}

bool CEmfPdfWriter::Close() {
  if (!pdf_) return false;
  const bool closed = Guarded([&] {
    PDF_close(pdf_);
    return true;
  });
  if (pdf_) PDF_delete(pdf_);
  pdf_ = nullptr;
  // The finished file takes the target's place in one step; until then the old target stays whole.
  if (closed && std::rename(tempHost_.c_str(), targetHost_.c_str()) == 0) {
    tempHost_.clear();
    return true;
  }
  RemoveTemporary();
  return false;
}

void CEmfPdfWriter::Abort() {
  if (pdf_) PDF_delete(pdf_);
  pdf_ = nullptr;
  RemoveTemporary();
}
