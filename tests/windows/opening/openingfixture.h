/*
 * Prepares the start state and data files the opening dialogs read, and drives each dialog from
 * inside its own modal run. DoModal does not return until the dialog ends, so a test first queues
 * its steps with script or Answer, in the order the windows will come. Answer gathers the boxes'
 * texts in asked, and TearDown fails the test when a queued step never ran.
 */
#pragma once
// A data folder of two companies, one of them with three closings, and a modal script that answers dialogs and the
// framework's message boxes, for the opening room's dialog tests.

#include <string>
#include <vector>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "windows/backups/backupdlg.h"
#include "windows/dialogs/buttonpictures.h"

class OpeningTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    EnsureButtonPictures();
    SetStandaloneStart(true);
    state.scratch.dataFolder = "C:\\Data\\";
    state.live.dataFolder = "C:\\Data\\";
    tree.Write("Data/5560360793/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");
    tree.Write("Data/5566778899/BOLAG.BIN", "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 3\r\n");
    for (const char* closing : {"2010", "2011", "2011.2"})
      tree.Write(std::string("Data/5566778899/") + closing + "/BIN/BlkData.bin");
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    // The last opened closing is kept outside the fixture, so it would carry over into the next
    // test if left set.
    SetLastOpened("", "");
    ClosingTest::TearDown();
  }
  void Answer(int button) {
    script.Then([this, button](HWND box) {
      // The text is read before the click, since the click may end the box.
      asked.push_back(Text(GetDlgItem(box, kMessageBoxTextId)));
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  static std::string Text(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
  static std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static std::vector<std::string> ListRows(HWND list) {
    std::vector<std::string> rows;
    const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[260] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      rows.push_back(text);
    }
    return rows;
  }
  // Types the text into the emptied edit, then leaves it with Tab.
  void TypeInto(HWND dialog, int id, const char* text) {
    const HWND edit = GetDlgItem(dialog, id);
    // The click gives the edit the focus; the typed keys and the Tab go to the window that has it.
    driver.ClickWindow(edit);
    SendMessage(edit, WM_SETTEXT, 0, LPARAM(""));
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
  }
  // Clicks the list's row (its middle).
  void ClickRow(HWND list, int row) {
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(row), LPARAM(&item));
    // A row spanning 0-200 by 16-32 is clicked at 100,24.
    driver.ClickClientPoint(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};
