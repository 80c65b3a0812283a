#pragma once
// CEmfPdfWriter: writes recorded pages (enhanced metafiles) into a PDF file through the PDF kit, record by record:
// paths, rectangles, rounded rectangles, ellipses and arcs with the selected pen and brush, texts in the selected
// font, pattern fills and device-independent bitmaps. Records the framework's print code does not produce are
// skipped. Fonts are measured on a reference context (the screen).
//
// An error of the kit ends the page being written: the document is deleted, the call answers false and
// GetError tells the kit's error type; the caller then calls Abort.
//
// The document is written to a temporary file beside the target, which replaces the target only when the whole
// document was written: a failed write (a full disk) leaves the file it would have replaced as it was, and no
// partial file behind.

#include <memory>
#include <string>

#include "platform/ui/handles.h"

struct PDF;
struct CEmfPdfState;

class CEmfPdfWriter {
 public:
  explicit CEmfPdfWriter(HDC reference);
  ~CEmfPdfWriter();
  CEmfPdfWriter(const CEmfPdfWriter&) = delete;
  CEmfPdfWriter& operator=(const CEmfPdfWriter&) = delete;

  // Starts the document; false when the file cannot be created in the target's folder or a document is open
  // already. The default page size in points serves pages added with a size of -1.
  bool Open(const char* fileName, float defaultWidth, float defaultHeight);
  // The origin and the page scale in percent (100 = unscaled) for the pages that follow.
  void SetWindowOrigin(int x, int y);
  void SetWindowExtent(int x, int y);
  // One page of width x height points; true with nothing done for no metafile, false when the metafile could not
  // be enumerated or the kit failed. Each page starts from a fresh drawing state, as a new device context does:
  // what the records of one page set (mapping, extents, font) never reaches the next.
  bool AddPage(HENHMETAFILE metafile, float width, float height);
  // Finishes the file and puts it in the target's place; false when the kit failed or the file could not be
  // put there, and then nothing of it is left.
  bool Close();
  // Deletes the document and its temporary file without finishing them.
  void Abort();

  bool IsOpen() const { return pdf_ != nullptr; }
  int GetError() const { return error_; }  // the kit's error type, 0 while none came

 private:
  static void OnKitError(PDF* pdf, int type, const char* message);
  template <class Call>
  bool Guarded(Call&& call);
  void RemoveTemporary();

  float defaultWidth_ = 595.2756f;
  float defaultHeight_ = 841.8898f;
  POINT pageOrigin_{0, 0};
  SIZE pageScale_{100, 100};
  PDF* pdf_ = nullptr;  // owned; deleted by Close, Abort or an error
  std::unique_ptr<CEmfPdfState> state_;
  std::string targetHost_;  // the file the document replaces, a host path
  std::string tempHost_;    // the file being written, beside the target; empty when none is
  int error_ = 0;
};
