#pragma once
// The preview control: the recorded pages of a print job one below the other on the button face, as white sheets
// with a shadow, at a zoom the user chooses. CPreviewCtrl is the scrolling base without pages (the vertical bar
// counts in units of a factor of pixels, so that a long document fits the bar's range); CPreviewCtrlMeta adds
// the pages, the zoom (a percent, the whole page or the full width), the page-number field and zoom box of its
// dialog, and zooming by click about the clicked point. It takes over a list box of its dialog.

#include <cstdint>

#include "platform/appfw/wnd.h"

class CComboBox;
class CMetaHandleStorage;
class CPEdit;

inline constexpr int kZoomWholePage = -1;
inline constexpr int kZoomFullWidth = -2;
inline constexpr int kZoomKeep = -3;  // lay out again at the zoom there is
inline constexpr UINT IDC_PREVIEW_CURSOR = 30978;

class CPreviewCtrl : public CWnd {
  DECLARE_DYNAMIC(CPreviewCtrl)
 public:
  CPreviewCtrl() = default;
  ~CPreviewCtrl() override;

  virtual SIZE GetPageSize(int index, bool zoomed);
  virtual SIZE GetMaxPageSize(bool zoomed);
  virtual CRect GetViewRect();
  virtual bool HitTestPage(POINT point, int* page);
  virtual int SetZoom(int zoom);  // the zoom before
  virtual bool OnScroll(UINT code, int position, bool doScroll);
  virtual bool OnScrollBy(SIZE delta, bool doScroll);

  // The scroll position in pixels (the vertical bar's position times the factor).
  POINT GetScrollPixels() const;
  int GetVerticalFactor() const { return verticalFactor_; }
  int GetZoomMode() const { return zoomMode_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The scroll sizes of a layout; the bars follow the client size. Positions go back to 0.
  void SetScrollSizes(SIZE total, SIZE page, SIZE line);
  void UpdateBars();
  CRect ClientRect() const;
  HCURSOR ClickCursor();

  int32_t verticalFactor_ = 1;
  int32_t zoomMode_ = 0;
  int32_t mapMode_ = 0;
  SIZE total_{0, 0};
  SIZE totalDevice_{0, 0};
  SIZE pageScroll_{0, 0};
  SIZE lineScroll_{0, 0};
  HCURSOR clickCursor_ = nullptr;
  int32_t barsUpdating_ = 0;
  int32_t zooming_ = 0;

 private:
  void OnScrollMessage(int bar, UINT code);
  void OnWheel(WPARAM wParam);
  int ScrollLimit(int bar) const;  // pixels
};

class CPreviewCtrlMeta : public CPreviewCtrl {
  DECLARE_DYNAMIC(CPreviewCtrlMeta)
 public:
  SIZE GetPageSize(int index, bool zoomed) override;
  SIZE GetMaxPageSize(bool zoomed) override;
  CRect GetViewRect() override;
  bool HitTestPage(POINT point, int* page) override;
  int SetZoom(int zoom) override;

  void SetPages(CMetaHandleStorage* pages) { pages_ = pages; }
  void SetPageNumberField(CPEdit* field) { pageField_ = field; }
  void SetZoomBox(CComboBox* box);
  void FillZoomBox();
  void ApplyZoomFromBox();
  CString FormatZoom() const;
  void GoToPage(int page);
  void Refresh();
  void UpdatePageText();
  // Zooms about a point of the client area; kZoomKeep lays out again. The zoom before.
  int ZoomAt(int zoom, POINT point);

  int GetZoom() const { return zoom_; }
  int GetCurrentPage() const { return currentPage_; }
  int GetPageCount() const;
  // Page index's rectangle in client coordinates.
  CRect PageRect(int index);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyZoom(int zoom);
  void LayOut();
  int FitZoom();
  int Step();
  void CenterOn(POINT point);
  void Paint();
  void OnLeftButton(POINT point);
  void OnSize(WPARAM type, LPARAM size);

  CMetaHandleStorage* pages_ = nullptr;  // the job's
  CPEdit* pageField_ = nullptr;
  CComboBox* zoomBox_ = nullptr;
  int32_t clickMode_ = 0;
  int32_t currentPage_ = 0;
  int32_t zoom_ = 100;
  SIZE largestPage_{0, 0};  // pixels at 100 %; 0, 0 until known
  int32_t pageInset_ = 1;
  int32_t pageGap_ = 16;
};
