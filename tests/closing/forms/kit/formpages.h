#pragma once
// A form's page on the bench, in one call each: drawn as the form window shows it at 100 % into a PNG snapshot
// whose pixels a test probes in layout units, and printed from the printer layout into an A4 PDF file.
//
//   const CFormPagePicture page(form, 1, "blk016_page1.png");
//   EXPECT_GT(page.DarkPixels(page.FieldRect(kSum)), 10);
//   EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk016_page1.pdf"));

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "framework/print/emfpdfwriter.h"
#include "framework/print/pagedc.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/appfw/metafiledc.h"
#include "platform/base/drives.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/png.h"

class CFormPagePicture {
 public:
  // Page n (from 1) of the form's screen layout: the stretch between its page titles.
  CFormPagePicture(CBlkData& form, int page, const std::string& pngName) {
    const bool loaded = layout_.Load(form.GetPageList(0), form.GetCollapsedBandsFor(0, 0), 100,
                                     form.GetPageMargins(0), nullptr, &form, 0) > 0;
    const BlkPage* whole = loaded ? layout_.GetPage(0) : nullptr;
    if (!whole || page < 1 || page > layout_.GetPageCount()) return;
    top_ = layout_.GetPageTop(page);
    width_ = whole->width + 20;
    height_ = std::max(1, layout_.GetPageBottom(page) - top_ + 1);
    dc_.CreateCompatibleDC(nullptr);
    bitmap_.CreateBitmap(width_, height_, 1, 32, nullptr);
    old_ = dc_.SelectObject(&bitmap_);
    dc_.FillSolidRect(0, 0, width_, height_, 0xFFFFFF);
    dc_.SetViewportOrg(0, -top_);
    layout_.DrawPage(nullptr, &dc_, &form, 1, 0);
    dc_.SetViewportOrg(0, 0);
    written_ = WriteBitmapPng(bitmap_, pngName.c_str());
  }
  ~CFormPagePicture() {
    if (old_) dc_.SelectObject(old_);
  }
  CFormPagePicture(const CFormPagePicture&) = delete;
  CFormPagePicture& operator=(const CFormPagePicture&) = delete;

  bool Written() const { return written_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A pixel at a point of the picture (layout units of the page, 0 at its top).
  COLORREF Pixel(int x, int y) const { return written_ ? dc_.GetPixel(x, y) : CLR_INVALID; }
  // The field's rectangle on the picture; empty when the page does not show the field.
  RECT FieldRect(int fieldId) const {
    const BlkItem* item = layout_.GetItem(fieldId);
    if (!item || item->y2 < top_ || item->y1 - top_ >= height_) return RECT{};
    return RECT{item->x1, item->y1 - top_, item->x2, item->y2 - top_};
  }
  // Dark pixels (text strokes, lines) inside a rectangle of the picture.
  int DarkPixels(const RECT& rect) const {
    int dark = 0;
    for (int y = std::max(0, int(rect.top)); y < std::min(height_, int(rect.bottom)); ++y)
      for (int x = std::max(0, int(rect.left)); x < std::min(width_, int(rect.right)); ++x) {
        const COLORREF c = dc_.GetPixel(x, y);
        dark += (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
      }
    return dark;
  }
  const CBlkDescr& Layout() const { return layout_; }

 private:
  CBlkDescr layout_{0};
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
  int top_ = 0, width_ = 0, height_ = 0;
  bool written_ = false;
};

// Page n (from 1) of the form's printer layout recorded on the reference printer and written as one A4 page of a
// PDF file (a host path, relative to the working folder); false when the form has no such page or the file could
// not be written.
inline bool PrintFormPageToPdf(CBlkData& form, int page, const std::string& pdfPath) {
  CBlkDescr paper(1);
  if (paper.Load(form.GetPageList(1), form.GetCollapsedBands(1), form.GetZoomPercent(1), form.GetPageMargins(1),
                 nullptr, &form, 1) <= 0 ||
      page < 1 || page > paper.GetPageCount())
    return false;
  CDC reference;
  CMetaFileDC recorder;
  const CRect a4(0, 0, 21000, 29700);  // hundredths of a millimetre
  if (!CreateReferencePrinterDC(reference) || !CreatePageMetaFileDC(recorder, &reference, &a4)) return false;
  paper.DrawPage(nullptr, &recorder, &form, page, 0);
  const HENHMETAFILE metafile = recorder.CloseEnhanced();
  CDC display;
  display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CEmfPdfWriter writer(display.m_hDC);
  constexpr float kA4Width = 595.28f, kA4Height = 841.89f;  // points
  bool written = writer.Open(HostPathToWindows(std::filesystem::absolute(pdfPath).string()), kA4Width, kA4Height);
  if (written) {
    writer.SetWindowOrigin(0, 0);
    written = writer.AddPage(metafile, kA4Width, kA4Height) && writer.Close();
    if (!written) writer.Abort();
  }
  DeleteEnhMetaFile(metafile);
  return written;
}

// Page n (from 1) of the form drawn to "<name>_pagen.png", where each field listed for it shows more than minDark
// dark pixels, and printed to "<name>_pagen.pdf".
inline void ExpectPagesShowAndPrint(CBlkData& form, const std::string& name,
                                    const std::vector<std::vector<int>>& shownPerPage, int minDark = 20) {
  for (size_t p = 0; p < shownPerPage.size(); ++p) {
    const int page = int(p) + 1;
    const std::string pageName = name + "_page" + std::to_string(page);
    const CFormPagePicture picture(form, page, pageName + ".png");
    ASSERT_TRUE(picture.Written()) << pageName;
    for (const int id : shownPerPage[p])
      EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), minDark) << pageName << " field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, page, pageName + ".pdf")) << pageName;
  }
}
