#pragma once
// A small program for the shell's tests: an application on the shell's bases with its main frame (menu bar,
// toolbar, status bar), a page-view template whose views can refuse to close, the resources they load, and a
// scratch folder for the ini file.

#include <span>
#include <vector>

#include "framework/shell/appmainframe.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/shell/dialogdoc.h"
#include "platform/appfw/view.h"
#include "platform/base/resources.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/menu.h"
#include "platform/ui/pictures.h"
#include "tests/support/scratchtree.h"

namespace shelltest {

constexpr UINT ID_FILE_NEW = 57600, ID_INTEREST = 40990, ID_RECALC = 40992, kPageTemplate = 3;
constexpr COLORREF kNewImageColor = RGB(200, 0, 0), kCalcImageColor = RGB(0, 160, 0), kMenuBitmapColor = RGB(0, 0, 220);

inline const MenuTemplateItem kMenu[] = {
    {0, "&Arkiv", 0, 0},
    {1, "&Ny\tCtrl+N", ID_FILE_NEW, 0},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Avsluta", ID_APP_CLOSE, 0},
    {0, "&Verktyg", 0, 0},
    {1, "&Räknare...\tF8|MENU_CALC", ID_CALCULATOR, 0},
    {1, "&Ränta", ID_INTEREST, 0},
    {1, "&Omräkna", ID_RECALC, 0},
    {0, "&Fönster", 0, 0},
    {1, "&Nytt fönster", ID_WINDOW_NEW, 0},
    {1, "&Stäng fönster", ID_CLOSE_WINDOW, 0},
    {1, "", 0, MF_SEPARATOR},
    {1, "Ö&verlappande", ID_WINDOW_CASCADE, 0},
    {1, "Sida &vid sida", ID_WINDOW_TILE_VERT, 0},
    {0, "&Hjälp", 0, 0},
    {1, "&Innehåll", ID_HELP_FINDER, 0},
};

inline const StringResource kStrings[] = {
    {2, "Fjolmar2012"},
    {kPageTemplate, "Sida\n"},
    {ID_FILE_NEW, "Skapa ett nytt bokslut\nNytt"},
    {ID_CALCULATOR, "Öppna räknaren\nRäknare"},
    {AFX_IDS_IDLEMESSAGE, "Klar"},
};

// A picture of one colour on a background colour, framed by the background.
inline std::vector<uint32_t> MakePixels(int width, int height, int images, uint32_t background,
                                        std::span<const uint32_t> colors) {
  std::vector<uint32_t> pixels(size_t(width * images * height), background);
  for (int image = 0; image < images; ++image)
    for (int y = 3; y < height - 3; ++y)
      for (int x = 3; x < width - 3; ++x) pixels[size_t(y * width * images + image * width + x)] = colors[size_t(image)];
  return pixels;
}

inline uint32_t Argb(COLORREF color) {
  return 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

inline void AddResources() {
  static const bool added = [] {
    const HINSTANCE module = GetResourceModule();
    AddMenuTemplate(module, 2, kMenu);
    AddStringTable(module, kStrings);
    static const uint32_t toolbarColors[] = {Argb(kNewImageColor), Argb(kCalcImageColor)};
    static const std::vector<uint32_t> toolbar = MakePixels(19, 19, 2, Argb(RGB(192, 192, 192)), toolbarColors);
    static const uint32_t menuColors[] = {Argb(kMenuBitmapColor)};
    static const std::vector<uint32_t> menuCalc = MakePixels(16, 16, 1, Argb(RGB(255, 0, 255)), menuColors);
    static const PictureResource pictures[] = {
        {PictureKind::Bitmap, kToolbarBitmapId, nullptr, 38, 19, toolbar},
        {PictureKind::Bitmap, 0, "MENU_CALC", 16, 16, menuCalc},
    };
    AddPictureResources(module, pictures);
    return true;
  }();
  (void)added;
}

inline std::vector<UINT>& Commands() {
  static std::vector<UINT> commands;
  return commands;
}

// The commands that came while a menu still showed: a command belongs to the screen after its menu has gone.
inline std::vector<UINT>& CommandsUnderAnOpenMenu() {
  static std::vector<UINT> commands;
  return commands;
}

inline void RecordCommand(UINT id) {
  Commands().push_back(id);
  if (GetTrackedMenuWindow()) CommandsUnderAnOpenMenu().push_back(id);
}

inline const UINT kButtons[] = {ID_FILE_NEW, 0, ID_CALCULATOR};

class CTestMainFrame : public CAppMainFrame {
 public:
  CTestMainFrame() : CAppMainFrame(kButtons, 3) {}
  void PrepareExit(int flag) override { exitFlags.push_back(flag); }
  void OnCalculator() override { RecordCommand(ID_CALCULATOR); }
  BOOL AllowFloatingNavigator() override { return allowFloating; }

  BOOL allowFloating = TRUE;

  std::vector<int> exitFlags;
  DWORD waitedMs = 0;

 protected:
  int OnCreate(CREATESTRUCT* cs) {
    if (CAppMainFrame::OnCreate(cs) == -1) return -1;
    static const UINT indicators[] = {0, 1, 2, 3};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4)) return -1;
    RecalcLayout();
    return 0;
  }
  void WaitForInstaller(DWORD milliseconds) override { waitedMs += milliseconds; }
  void OnNew() { RecordCommand(ID_FILE_NEW); }
  void OnInterest() { RecordCommand(ID_INTEREST); }
  void OnRecalc() { RecordCommand(ID_RECALC); }
  DECLARE_MESSAGE_MAP()
};

// The page view: white, and it answers the close question as told.
class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)
 public:
  static bool& Refuses() {
    static bool refuses = false;
    return refuses;
  }
  void OnDraw(CDC* dc) override {
    RECT client{};
    GetClientRect(&client);
    FillRect(dc->m_hDC, &client, GetSysColorBrush(COLOR_WINDOW));
  }

 protected:
  LRESULT OnQueryClose(WPARAM, LPARAM) { return Refuses() ? 0 : 1; }
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CBokBaseApp {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 2; }
  CString GetDefaultDataFolder() override { return "C:\\"; }
  int GetInstanceNameId() override { return 2; }
  CFrameWnd* CreateMainFrame() override { return new CTestMainFrame; }
  CString section() { return GetProfileSection(); }
};

}  // namespace shelltest
