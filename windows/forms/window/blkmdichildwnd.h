#pragma once
// CBlkMDIChildWnd: the child frame of a form window. Above the splitter with the form view it keeps a band of the
// program's bar height, filled with the band colour, framed three-dimensionally and titled with the form's title
// after its controls; the band's controls are made and laid out by the derived frame.

#include <cstdint>
#include <memory>

#include "windows/forms/window/blksplitterwnd.h"

class CBrush;

// The band's height: the program's bar height, shared with the navigation bar.
inline constexpr int kFormBandHeight = 30;

class CBlkMDIChildWnd : public CSplitterMDI {
  DECLARE_DYNCREATE(CBlkMDIChildWnd)

 public:
  CBlkMDIChildWnd();
  ~CBlkMDIChildWnd() override;

  virtual COLORREF GetBandColor() { return RGB(255, 255, 255); }
  virtual void CreateBandControls(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, CWnd* /*parent*/) {}
  virtual void LayoutBandControls(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, CWnd* /*parent*/) {}
  void RecalcLayout(BOOL notify = TRUE) override;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtlColorButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommandHelpMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CBrush& BandBrush();
  // The right edge of the controls that stand in the band (client coordinates), 0 without any.
  int BandControlsRight() const;

  std::unique_ptr<CBrush> bandBrush_;
  uint8_t inLayout_ = 0;
};
