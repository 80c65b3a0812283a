#pragma once
// CAppView: the base of the program's document views (the page views and the form view). It gives a view the
// framework's command protocol between a window and its controls, the same as a framework dialog's: a control's
// command first lets a focused edit commit its input and may be carried out by the control itself. After the
// first update it posts itself PWM_VIEW_READY, which derived views answer to finish their set-up once the
// message loop runs, and it answers the page's PWM_QUERY_LEAVE with "may leave".

#include "framework/gridwindows/dialogcombo.h"
#include "platform/appfw/view.h"
#include "platform/base/dynlib.h"

// As the owner of dialog combos a view answers the same questions as a framework dialog; the defaults show field 0
// of a row, fill nothing, give no header, the combo's own columns and pictures, and a row's fields joined by " - ".
class CAppView : public CScrollView, public IDialogComboOwner {
  DECLARE_DYNAMIC(CAppView)
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The update with no hint, then PWM_VIEW_READY posted to the view itself.
  void OnInitialUpdate() override;
  // The view's own controls draw everything.
  void OnDraw(CDC* dc) override;

  // A row text of a list for showing on one line: every tab becomes " - ".
  virtual CString FormatListText(const char* text);

  int GetComboDisplayColumn(int) override { return 0; }
  void FillComboDialogList(int, CPComboDialogList*, const char*, bool) override {}
  void GetComboDialogHeader(CString& header, int) override { header.Empty(); }
  const ColumnDef* GetComboDialogColumns(int) override { return nullptr; }
  void FormatComboDialogText(CString& text, int, const char* rowText) override { text = FormatListText(rowText); }
  void OnComboDialogNew(int) override {}
  CImageList* GetComboDialogImageList(int) override { return nullptr; }

 protected:
  virtual int OnCreate(CREATESTRUCT* cs);
  LRESULT OnDrawItemMessage(WPARAM, LPARAM) { return Default(); }
  LRESULT OnViewReady(WPARAM, LPARAM) { return 0; }
  LRESULT OnQueryLeave(WPARAM, LPARAM) { return 1; }

  DECLARE_MESSAGE_MAP()
};

// The band at the top of the page views and the form windows: a horizontal gradient from the main window's left
// edge, so that bands of different widths ending at one right edge show the same part of it, and at its right
// end a title box with the view's title. The colours are program-wide, set at start-up (until then 0x1000000).
struct CBandColours {
  COLORREF left = 0x1000000;
  COLORREF middle = 0x1000000;
  COLORREF right = 0x1000000;
  double split = 2.0;  // the divisor that places the middle colour
};
CBandColours& BandColours();
// Whether bands are painted with the gradient (switched on at start-up) or filled with their frame's brush.
void SetFlatBackgroundDrawing(bool on);
bool IsFlatBackgroundDrawing();
// The width of the title box at the band's right end.
constexpr int kTitleBoxWidth = 160;
// Paints the gradient of the band, leaving its right 160 pixels to the title box; nothing when the system's
// gradient fill is missing.
void DrawGradientBand(HDC dc, const RECT& band);
// Paints the title box (the title centred, white on dark blue, a green strip at its left) and, when the view
// has a visible control searchControlId (not -1), the label "Sök:" in the label rectangle just left of it, made
// smaller where the rectangle is too narrow for it to show whole.
void DrawTitleBand(HDC dc, const RECT& band, const char* title, const RECT& labelRect, UINT format, CWnd* view,
                   int searchControlId);

// Binds the system's GradientFill of "msimg32" on demand; the library stays loaded.
class GradientFillLoader {
 public:
  GradientFillLoader() = default;
  ~GradientFillLoader();
  GradientFillLoader(const GradientFillLoader&) = delete;
  GradientFillLoader& operator=(const GradientFillLoader&) = delete;

  // Keeps the name when none is held; true when loaded. Without load only says whether it is.
  bool Load(const char* libraryName, bool load);
  // The entry point; state 2 found, 1 missing, unchanged when the library cannot be loaded.
  FARPROC GetProc(const char* entryName, int& state);
  bool IsAvailable();
  // 0 and nothing painted when the entry is missing.
  BOOL GradientFill(HDC dc, void* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode);
  DWORD GetLastError() const { return lastError_; }

 private:
  HMODULE module_ = nullptr;
  DWORD lastError_ = 0;
  bool freeOnClose_ = false;  // nothing sets it: the library stays loaded
  CString libraryName_ = "msimg32";
  FARPROC entry_ = nullptr;
  int state_ = 0;  // 0 not looked up, 1 missing, 2 found
};
