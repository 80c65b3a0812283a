#pragma once
// Placement of framework dialogs in the work area and scrolling of oversized dialogs: the dialog measures its
// margins, its owning window (the dialog, or the container that hosts it) is fitted into the work area, and when
// the contents still do not fit, the dialog gets scroll bars and its owning window grows by each bar's size, so the
// client area keeps its size. The client area scrolls with the bars and the wheel, and controls that get the focus
// are scrolled into view.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CAnchorLayout;

// The dialog base's mode flags: how the dialog is hosted.
constexpr int kDialogModePage = 0x1;      // a page inside a view or frame
constexpr int kDialogModeHosted = 0x2;    // hosted inside a container dialog
constexpr int kDialogModeSubPages = 0x4;  // hosts sub-pages of its own
constexpr int kDialogModeTabPage = 0x8;   // a sub-page inside a tab
// Whether the dialog owns its own frame: no flags, or hosted / with sub-pages and not a page.
bool IsTopLevelDialogMode(int modeFlags);

// What the placement asks of its dialog.
class IDialogPlacementHost {
 public:
  virtual ~IDialogPlacementHost() = default;
  virtual HWND PlacementWindow() const = 0;
  virtual int PlacementModeFlags() const = 0;
  // The work area (a null rectangle stops placement): the desktop's, or the host's for hosted dialogs.
  virtual RECT PlacementWorkArea() const;
  // Told the extent that the contents need, before it is used.
  virtual void PlacementContentExtent(RECT& /*extent*/) {}
  // Called after the scroll bars were set up.
  virtual void PlacementUpdateControls() {}
  // The dialog's anchor layout, or null.
  virtual const CAnchorLayout* PlacementAnchors() const { return nullptr; }
  // Lays the anchored controls out (with the dialog's maximum size).
  virtual void PlacementLayout() {}
  // Whether a visible child counts for the content extent (text buttons outside the layout and markup areas
  // without a frame do not).
  virtual bool PlacementCountsChild(HWND /*child*/) const { return true; }
};

// The desktop work area (SPI_GETWORKAREA).
RECT DesktopWorkArea();

// The placement state of one dialog. Attach at initialisation (the dialog's window must exist); containers of
// hosted dialogs are found through their windows.
class CDialogPlacement {
 public:
  explicit CDialogPlacement(IDialogPlacementHost& host) : host_(host) {}
  ~CDialogPlacement();
  CDialogPlacement(const CDialogPlacement&) = delete;
  CDialogPlacement& operator=(const CDialogPlacement&) = delete;

  // contentRect = initialClientRect = the client rectangle, no scroll-bar space added; registers the window.
  void Attach();
  void Detach();
  // The placement of a window that has one attached; null otherwise.
  static CDialogPlacement* FromWindow(HWND window);

  void MeasureMargins();
  void PlaceWindow();
  void UpdateScrollBars();
  void UpdateContentExtent();
  void ScrollIntoView(RECT rect);
  void SetContentRect(const RECT& extent);
  void GrowContentRect(int dx, int dy);
  RECT GetContentRect() const { return contentRect_; }
  RECT GetInitialClientRect() const { return initialClientRect_; }

  // The dialog's WM_VSCROLL / WM_HSCROLL (scroll code, thumb position) and WM_MOUSEWHEEL (delta); the caller runs
  // the default handling afterwards, and forwards to an open drop-down instead when there is one.
  void OnScroll(bool vertical, int code, int thumbPosition);
  void OnMouseWheel(int delta);
  int ScrollWheelNotchUp() {
    OnMouseWheel(120);
    return 0;
  }

  bool MarginsMeasured() const { return marginsMeasured_; }
  int MinLeft() const { return minLeft_; }
  int MinTop() const { return minTop_; }
  int RightMargin() const { return rightMargin_; }
  int BottomMargin() const { return bottomMargin_; }
  bool VScrollSpaceAdded() const { return vScrollSpaceAdded_; }
  bool HScrollSpaceAdded() const { return hScrollSpaceAdded_; }

 private:
  HWND Window() const { return host_.PlacementWindow(); }
  int Mode() const { return host_.PlacementModeFlags(); }
  bool IsPage() const { return (Mode() & kDialogModePage) != 0; }
  bool IsHosted() const { return (Mode() & kDialogModeHosted) != 0; }
  bool IsTabPage() const { return (Mode() & kDialogModeTabPage) != 0; }
  bool IsTopLevel() const { return IsTopLevelDialogMode(Mode()); }
  void FitIntoWorkArea(HWND owner, const RECT& work);
  HWND ScrollBarSpaceOwner() const;
  void MakeRoomForBar(bool vertical, int range);
  void ScrollBy(bool vertical, int step);

  IDialogPlacementHost& host_;
  HWND attached_ = nullptr;
  int minTop_ = -1;
  int minLeft_ = -1;
  int bottomMargin_ = 0;
  int rightMargin_ = 0;
  bool marginsMeasured_ = false;
  bool vScrollSpaceAdded_ = false;
  bool hScrollSpaceAdded_ = false;
  RECT contentRect_{};
  RECT initialClientRect_{};
};
