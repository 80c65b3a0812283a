/*
 * Sets up a dialog with the grid between two buttons and drives it with simulated mouse and
 * keyboard input. A test sets the grid's answers, calls AttachGrid, acts through the driver or the
 * grid, and then reads the current cell, the stored texts or the messages the dialog has recorded.
 * Answers changed after attaching may need ApplySettings again before they show. Grid callbacks
 * count rows and columns from 0, while the kit's cells count from 1 and keep 0 for headers, so
 * table cell (1, 1) is kit cell (2, 2).
 */
#pragma once
// Shared by the grid tests: a dialog that records the private control messages it receives (answering the
// may-change question as the test says), and a grid over a table of five rows and three columns whose answers
// the tests set.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/gridcells/pgridbase.h"
#include "platform/appfw/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace gridtest {

constexpr int kGridId = 1164;
constexpr int kBeforeId = 1001;
constexpr int kAfterId = 1002;

struct Received {
  UINT message;
  WPARAM wParam;
  friend bool operator==(const Received&, const Received&) = default;
};

class CRecordingDialog : public CDialog {
 public:
  // The items are a span, not a copy, so the array behind them has to outlive the template.
  explicit CRecordingDialog(std::span<const DialogItemTemplate> items) {
    template_.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    template_.cx = 290;
    template_.cy = 150;
    template_.caption = "Tabell";
    template_.items = items;
    CreateIndirect(&template_);
  }
  ~CRecordingDialog() override {
    // The window goes while this class is still whole, so its last messages can still reach the
    // WindowProc below.
    if (m_hWnd) DestroyWindow();
  }
  std::vector<Received> received;
  // Answer to PWM_QUERY_CHANGE: 1 lets a change through, 0 stops it.
  LRESULT allowChange = 1;
  // Picks the messages named, in the order they came, for tests where others may arrive in
  // between.
  std::vector<Received> Only(std::initializer_list<UINT> messages) const {
    std::vector<Received> picked;
    for (const Received& r : received)
      if (std::find(messages.begin(), messages.end(), r.message) != messages.end()) picked.push_back(r);
    return picked;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // This takes the message numbers from PWM_GRID_DBLCLK to PWM_COMMITTED as one unbroken range;
    // they are recorded and answered here and never reach CDialog.
    if (message >= PWM_GRID_DBLCLK && message <= PWM_COMMITTED) {
      received.push_back({message, wParam});
      return message == PWM_QUERY_CHANGE ? allowChange : 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

 private:
  DialogTemplate template_;
};

using Cell = std::pair<int, int>;

class CTableGrid : public CPGridBase {
 public:
  CTableGrid() {
    const char* const texts[5][3] = {{"1910", "Kassa", "1 200,00"},
                                     {"1930", "Företagskonto", "25 000,00"},
                                     {"2440", "Leverantörsskulder", "-3 500,00"},
                                     {"3010", "Försäljning", "-40 000,00"},
                                     {"5010", "Lokalhyra", "12 000,00"}};
    for (auto& row : texts) cells.push_back({row[0], row[1], row[2]});
  }
  // Indexed by table row, then column; a test may change a text directly, without the messages
  // that storing sends.
  std::vector<std::vector<CString>> cells;
  std::vector<std::pair<Cell, CString>> stored;
  std::set<Cell> readOnly, skipped, bold;
  std::map<Cell, int> controls, types;
  // Counts the GetChoiceList calls per cell, to show when the list is asked for.
  std::map<Cell, int> choiceQuestions;
  bool columnHeaders = true, rowHeaders = false, threeD = true, autoHeights = true, refuseStore = false;
  bool passArrows = false, skipTopRows = false, centreChecks = false, triState = false, filterAll = false;

  int GetRowCount() override { return int(cells.size()); }
  int GetColCount() override { return 3; }
  void GetCellText(CString& text, int row, int col) override {
    // A position outside the table gives an empty text instead of an index out of range.
    text = row >= 0 && col >= 0 && row < GetRowCount() && col < 3 ? cells[size_t(row)][size_t(col)] : CString();
  }
  bool StoreCellText(int row, int col, const char* text) override {
    // A refusal leaves both the table and the log of stored texts as they were.
    if (refuseStore) return false;
    cells[size_t(row)][size_t(col)] = text;
    stored.push_back({{row, col}, text});
    return true;
  }
  void GetColumnTitle(CString& text, int col) override {
    static const char* const titles[] = {"Konto", "Benämning", "Belopp"};
    text = col >= 0 && col < 3 ? titles[col] : "";
  }
  void GetRowTitle(CString& text, int row) override { text.Format("Rad %d", row + 1); }
  bool ShowColumnHeaders() override { return columnHeaders; }
  bool ShowRowHeaders() override { return rowHeaders; }
  bool UseThreeDHeaders() override { return threeD; }
  bool AutoRowHeights() override { return autoHeights; }
  bool IsCellReadOnly(int row, int col) override { return readOnly.count({row, col}) != 0; }
  bool SkipReadOnlyCell(int row, int col) override { return skipped.count({row, col}) != 0; }
  bool SkipReadOnlyTopRows() override { return skipTopRows; }
  bool IsCellBold(int row, int col) override { return bold.count({row, col}) != 0; }
  bool CenterCheckBox(int, int) override { return centreChecks; }
  int GetCellControl(int row, int col) override {
    const auto found = controls.find({row, col});
    // Cells without an entry are plain edit cells.
    return found == controls.end() ? kGridEditCtrl : found->second;
  }
  int GetCellType(int row, int col) override {
    const auto found = types.find({row, col});
    return found == types.end() ? 1 : found->second;
  }
  void GetChoiceList(CString& text, int row, int col) override {
    ++choiceQuestions[{row, col}];
    text = "Ja\nNej\nKanske";
  }
  bool PassLeftRightKeyToGrid(CWnd*, UINT, UINT, UINT) override { return passArrows; }
  bool PassUpDownKeyToGrid(CWnd*, UINT, UINT, UINT) override { return passArrows; }
  bool FilterCellChar(int, int, const RECT&, UINT) override { return filterAll; }
  void CustomizeCellStyle(CGridCellStyle& style, int, int) override {
    style.triState = triState;
    style.userAttributes = attributes;
  }
  std::map<int, CString> attributes;
  void OnColumnHeaderDoubleClick(int col) override { headerDoubleClicks.push_back(col); }
  std::vector<int> headerDoubleClicks;
  bool OnCellButton(int row, int col, int ch) override {
    buttonPresses.push_back({{row, col}, ch});
    return true;
  }
  std::vector<std::pair<Cell, int>> buttonPresses;
};

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, "Före", kBeforeId, 4, 4, 40, 14, WS_VISIBLE | WS_TABSTOP},
    {"GXWND", "", kGridId, 4, 22, 280, 100, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    {WC_BUTTON, "Efter", kAfterId, 4, 128, 40, 14, WS_VISIBLE | WS_TABSTOP},
};

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears windows that an earlier test may have left before the new dialog appears.
    Reset();
    dialog = std::make_unique<CRecordingDialog>(kItems);
    ASSERT_TRUE(dialog->m_hWnd);
  }
  void TearDown() override {
    // The dialog goes first, while the grid object attached to it still exists.
    dialog.reset();
    Reset();
  }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    // Destroying windows can leave messages in the queue; they are handled here so that none
    // reaches the next test.
    PumpWaitingMessages();
  }
  // Attaches the grid to the dialog's control and applies its settings.
  void AttachGrid() {
    // SetUp leaves the grid unattached so that a test can choose its answers first; they are in
    // force from this call on.
    grid.Attach(dialog.get(), kGridId);
    ASSERT_TRUE(grid.Create());
    grid.ApplySettings();
    PumpWaitingMessages();
  }
  // The centre of a kit cell in screen coordinates.
  POINT CellPoint(int row, int col) {
    const CRect rect = grid.GetCellRect(row, col);
    POINT point = rect.CenterPoint();
    // The driver clicks at screen positions, whereas GetCellRect answers in the grid's client
    // coordinates.
    ClientToScreen(grid.m_hWnd, &point);
    return point;
  }
  void ClickCell(int row, int col) { driver.ClickAt(CellPoint(row, col)); }
  Cell Current() {
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    return {row, col};
  }
  std::unique_ptr<CRecordingDialog> dialog;
  CTableGrid grid;
  CUiDriver driver;
};

}  // namespace gridtest
