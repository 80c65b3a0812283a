#pragma once
// Shared by the tests of the grid model and window: a table model whose answers the tests set, a framework dialog
// (template 7640) with a button before and after its grid, and a fixture that maps C: to a scratch folder, gives
// the application a profile file and an application-support object, and clears every window between tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/appsupport.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/pgrid.h"
#include "framework/gridwindows/pgriddata.h"
#include "platform/appfw/winapp.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace pgridtest {

constexpr int kDialogId = 7640;
constexpr int kGridId = 1164;
constexpr int kBeforeId = 1001;
constexpr int kAfterId = 1002;

using Cell = std::pair<int, int>;

// A model of rows by columns whose texts are "r<row>c<col>" unless set.
class CTestGridData : public CPGridData {
 public:
  CTestGridData(int rows = 4, int cols = 3) : rows(rows), cols(cols) {}
  int rows, cols;
  std::map<Cell, CString> texts;
  std::set<Cell> readOnly;
  std::set<Cell> refused;  // CanMoveCurrentCell answers false for these targets
  std::vector<CString> titles;
  std::map<int, int> percents;
  std::map<int, int> controls;  // column -> cell control
  int sizing = 0;
  bool headers = true, arrowsToGrid = true, searchable = false;
  std::vector<Cell> doubleClicks;
  std::vector<UINT> movedKeys;

  int GetRowCount() override { return rows; }
  int GetColCount() override { return cols; }
  CString GetCellText(int row, int col) override {
    const auto found = texts.find({row, col});
    if (found != texts.end()) return found->second;
    CString text;
    text.Format("r%dc%d", row, col);
    return text;
  }
  bool HasColumnHeaders() override { return headers; }
  CString GetColumnTitle(int col) override {
    return col >= 0 && col < int(titles.size()) ? titles[size_t(col)] : CString();
  }
  bool IsCellEditable(int row, int col) override { return readOnly.count({row, col}) == 0; }
  bool CanMoveCurrentCell(UINT key, int, int, int toRow, int toCol) override {
    movedKeys.push_back(key);
    return refused.count({toRow, toCol}) == 0;
  }
  bool MovesOnUpDown(CWnd*, UINT, UINT, UINT) override { return arrowsToGrid; }
  bool MovesOnLeftRight(CWnd*, UINT, UINT, UINT) override { return arrowsToGrid; }
  int GetColumnSizing() override { return sizing; }
  int GetColumnWidth(int col) override {
    const auto found = percents.find(col);
    return found == percents.end() ? 0 : found->second;
  }
  int GetCellControlId(int row, int col) override {
    const auto found = controls.find(col);
    return found == controls.end() ? CPGridData::GetCellControlId(row, col) : found->second;
  }
  bool IsVScrollBarAlways() override { return false; }
  bool IsHScrollBarAlways() override { return false; }
  bool IsColumnSearchable(int, int) override { return searchable; }
  bool OnCellDoubleClick(int row, int col) override {
    doubleClicks.push_back({row, col});
    return true;
  }
};

inline const DialogItemTemplate kItems[] = {
    {WC_BUTTON, "Före", kBeforeId, 4, 4, 40, 14, WS_VISIBLE | WS_TABSTOP},
    {"GXWND", "", kGridId, 4, 22, 200, 80, WS_VISIBLE | WS_TABSTOP},
    {WC_BUTTON, "Efter", kAfterId, 4, 108, 40, 14, WS_VISIBLE | WS_TABSTOP},
};
inline const DialogTemplate kTemplate{kDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 212, 128,
                                      "Tabell", "MS Sans Serif", 8, kItems};
inline const CDialogTemplateRegistration kTemplateRegistration("Fjolmar2012", kTemplate);
inline constexpr StringResource kStrings[] = {{6, "KAXO Fjolmar"}};

class CTestAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 4; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 57344; }
};

// Counts the grid's focus notes (0x923 with the grid's id) and keeps the buttons pressed.
class CGridDialog : public CPDialog2 {
 public:
  CGridDialog() : CPDialog2(UINT(kDialogId)) {}
  int setFocusNotes = 0;
  std::vector<int> buttonsPressed;  // the ids of the button commands the dialog received

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_SETFOCUS && LOWORD(DWORD(wParam)) == kGridId) ++setFocusNotes;
    if (message == WM_COMMAND && HIWORD(DWORD(wParam)) == BN_CLICKED) buttonsPressed.push_back(LOWORD(DWORD(wParam)));
    return CPDialog2::WindowProc(message, wParam, lParam);
  }
};

class GridWindowFixture : public ::testing::Test {
 protected:
  GridWindowFixture()
      : root_(std::filesystem::temp_directory_path() / ("pgrid-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_), root_.string())}) {
    AddStringTable(GetProgramModule(), kStrings);
    app_.m_pszProfileName = "C:\\FJOLMAR.INI";
  }
  ~GridWindowFixture() override {
    CloseDialog();
    RemoveStringTable(GetProgramModule(), kStrings);
    std::filesystem::remove_all(root_);
  }
  void CloseDialog() {
    if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
    dialog.reset();
    Reset();
  }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  // Opens the dialog and attaches the model to its grid.
  void Open(CPGridData& model) {
    dialog = std::make_unique<CGridDialog>();
    ASSERT_TRUE(dialog->Create(UINT(kDialogId)));
    ASSERT_TRUE(grid.AttachData(dialog.get(), kGridId, &model, nullptr));
    PumpWaitingMessages();
  }
  // Gives the grid a client area of exactly width pixels.
  void SetClientWidth(int width) {
    CRect window, client;
    grid.GetWindowRect(&window);
    grid.GetClientRect(&client);
    grid.SetWindowPos(nullptr, 0, 0, window.Width() + width - client.Width(), window.Height(),
                      SWP_NOMOVE | SWP_NOZORDER);
  }
  POINT CellPoint(int gridRow, int gridCol) {
    POINT point = grid.GetCellRect(gridRow, gridCol).CenterPoint();
    ClientToScreen(grid.m_hWnd, &point);
    return point;
  }
  Cell Current() {
    int row = -1, col = -1;
    grid.GetCurrentCell(row, col);
    return {row, col};
  }
  std::string ProfileText() const {
    std::ifstream in(root_ / "FJOLMAR.INI");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CWinApp app_{"Fjolmar"};
  CTestAppSupport support_;
  std::unique_ptr<CGridDialog> dialog;
  CPGrid grid;
  CUiDriver driver;
};

}  // namespace pgridtest
