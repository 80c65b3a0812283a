#pragma once
// CEmfPdfWriter: writes recorded pages (enhanced metafiles) into a PDF file through the PDF kit, record by record:
// paths, rectangles, rounded rectangles, ellipses and arcs with the selected pen and brush, texts in the selected
// font, pattern fills and device-independent bitmaps. Records the framework's print code does not produce are
// skipped. Fonts are measured on a reference context (the screen).
//
// An error of the kit ends the page being written: the document is deleted, the call answers false and
// GetError tells the kit's error type; the caller then calls Abort.

#include <memory>

#include "platform/ui/handles.h"

struct PDF;
struct CEmfPdfState;

class CEmfPdfWriter {
 public:
  explicit CEmfPdfWriter(HDC reference);
  ~CEmfPdfWriter();
  CEmfPdfWriter(const CEmfPdfWriter&) = delete;
  CEmfPdfWriter& operator=(const CEmfPdfWriter&) = delete;

  // Starts the document; false when the file cannot be opened or a document is open already. The default page
  // size in points serves pages added with a size of -1.
  bool Open(const char* fileName, float defaultWidth, float defaultHeight);
  void SetWindowOrigin(int x, int y);
  // The page scale in percent (100 = unscaled) for the pages that follow.
  void SetWindowExtent(int x, int y);
  // One page of width x height points; true with nothing done for no metafile, false when the metafile could not
  // be enumerated or the kit failed.
  bool AddPage(HENHMETAFILE metafile, float width, float height);
  // Finishes the file; false when the kit failed.
  bool Close();
  // Deletes the document without finishing it.
  void Abort();

  bool IsOpen() const { return pdf_ != nullptr; }
  int GetError() const { return error_; }  // the kit's error type, 0 while none came

 private:
  static void OnKitError(PDF* pdf, int type, const char* message);
  template <class Call>
  bool Guarded(Call&& call);

  float defaultWidth_ = 595.2756f;
  float defaultHeight_ = 841.8898f;
  PDF* pdf_ = nullptr;  // owned; deleted by Close, Abort or an error
  std::unique_ptr<CEmfPdfState> state_;
  int error_ = 0;
};
