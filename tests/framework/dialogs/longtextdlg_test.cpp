// The long-text dialog run modally by script: its size, its answers, scrolling, resizing and printing.

#include "framework/dialogs/longtextdlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/longtextwnd.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/minmaxinfo.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/windowrects.h"

namespace {

// The text window's position and steps in whole lines.
int FirstLine(const CTextWnd& window) { return window.GetScrollOffset() / window.GetLineHeight(); }
int PageStepLines(const CTextWnd& window) {
  return (window.GetPageHeight() - window.GetLineHeight()) / window.GetLineHeight();
}
int LastFirstLine(const CTextWnd& window) {
  int low = 0, high = 0;
  GetScrollRange(window.m_hWnd, SB_VERT, &low, &high);
  return high / window.GetLineHeight();
}

std::string ManyLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Rad " + std::to_string(i) + "\tKonto 1930\r\n";
  return text;
}

class CRecordingPrinter : public CLongTextPrinter {
 public:
  void PrintText(const char* text, const char* face, int size, int width, int scale) override {
    calls.push_back(std::string("text ") + text + " " + face + " " + std::to_string(size) + " " +
                    std::to_string(width) + " " + std::to_string(scale));
  }
  void NewPage() override { calls.push_back("page"); }
  std::vector<std::string> calls;
};

class LongTextDlgTest : public ::testing::Test {
 protected:
  ~LongTextDlgTest() override {
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
};

TEST_F(LongTextDlgTest, DefaultWidthGivesEightHundredBySixHundredAndTheWideLayout) {
  const struct {
    int width;
    LONG expectedWidth;
    int layoutWidth;
  } cases[] = {{-1, 800, 1500}, {500, 500, -1}, {5000, 1024, -1}};
  for (const auto& c : cases) {
    CMLTextDlg dialog(true, IDD_LONGTEXT_CLOSE, c.width);
    RECT rect{};
    script_.Then([&](HWND window) {
      rect = WindowRectOf(window);
      driver_.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_LE(Width(rect), c.expectedWidth) << c.width;
    EXPECT_GE(Width(rect), c.expectedWidth - 16) << c.width;  // the work area holds the maximised frame
    EXPECT_LE(Height(rect), 600);
    EXPECT_GE(Height(rect), 600 - 16);
    EXPECT_EQ(dialog.GetLayoutWidth(), c.layoutWidth);
    EXPECT_EQ(dialog.GetTextWindow()->keepScrollBar, c.layoutWidth);  // never 0: the bar stays
  }
}

TEST_F(LongTextDlgTest, AnswersOfTheThreeTemplates) {
  const struct {
    int templateId;
    int button;
    const char* closeCaption;
    const char* expectedCaption;
    int expectedAnswer;
  } cases[] = {
      {IDD_LONGTEXT_CLOSE, IDC_LONGTEXT_OK, nullptr, "&St\xE4ng", IDOK},
      {IDD_LONGTEXT_CLOSE, IDC_LONGTEXT_OK, "&OK", "&OK", IDOK},
      {IDD_LONGTEXT_IMPORT, IDC_LONGTEXT_OK, nullptr, "&Importera", IDOK},
      {IDD_LONGTEXT_IMPORT, IDC_LONGTEXT_CANCEL, nullptr, "&Importera", IDCANCEL},
      {IDD_LONGTEXT_CONTINUE, IDC_LONGTEXT_OK, nullptr, "&Forts\xE4tt \xE4nd\xE5", IDOK},
      {IDD_LONGTEXT_CONTINUE, IDC_LONGTEXT_CANCEL, nullptr, "&Forts\xE4tt \xE4nd\xE5", IDCANCEL},
  };
  for (const auto& c : cases) {
    CMLTextDlg dialog(true, c.templateId, -1, c.closeCaption);
    dialog.SetTitle("Meddelanden");
    const std::string text = ManyLines(3);
    dialog.SetTextSource(text.c_str());
    char caption[64] = {};
    char title[64] = {};
    bool cancelShown = true;
    script_.Then([&](HWND window) {
      GetDlgItemText(window, IDC_LONGTEXT_OK, caption, sizeof caption);
      GetWindowText(window, title, sizeof title);
      cancelShown = IsWindowVisible(GetDlgItem(window, IDC_LONGTEXT_CANCEL));
      driver_.ClickDialogItem(window, c.button);
    });
    EXPECT_EQ(dialog.DoModal(), c.expectedAnswer) << c.templateId << " " << c.button;
    EXPECT_STREQ(caption, c.expectedCaption);
    EXPECT_STREQ(title, "Meddelanden");
    EXPECT_EQ(cancelShown, c.templateId != IDD_LONGTEXT_CLOSE) << c.templateId;
  }
}

TEST_F(LongTextDlgTest, KeysScrollTheTextByLinesAndPages) {
  CMLTextDlg dialog(true, IDD_LONGTEXT_CLOSE);
  const std::string text = ManyLines(200);
  dialog.SetTextSource(text.c_str());
  std::vector<int> firstLines;
  int page = 0, last = 0;
  // The modal loop handles each key after its step: the next step reads where the text stands.
  script_.Then([&](HWND window) {
    const CTextWnd& textWindow = *dialog.GetTextWindow();
    page = PageStepLines(textWindow);
    last = LastFirstLine(textWindow);
    driver_.ClickDialogItem(window, IDC_LONGTEXT_TEXT);
  });
  for (UINT key : {VK_NEXT, VK_DOWN, VK_PRIOR, VK_END, VK_UP, VK_HOME}) {
    script_.Then([&, key](HWND) {
      EXPECT_EQ(GetFocus(), dialog.GetTextWindow()->m_hWnd);
      driver_.PressKey(key);
    });
    script_.Then([&](HWND) { firstLines.push_back(FirstLine(*dialog.GetTextWindow())); });
  }
  script_.Then([&](HWND) { driver_.PressKey(VK_ESCAPE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_GT(page, 5);
  // 200 lines of one text line each: the bottom shows the last line, the next page step would pass it.
  EXPECT_GE(last, 199 - page);
  EXPECT_LE(last, 200 - page);
  const std::vector<int> expected{page, page + 1, 1, last, last - 1, 0};
  EXPECT_EQ(firstLines, expected);
}

TEST_F(LongTextDlgTest, KeyButtonScrollsTheTextWhileItHasTheFocus) {
  CMLTextDlg dialog(true, IDD_LONGTEXT_CLOSE);
  const std::string text = ManyLines(100);
  dialog.SetTextSource(text.c_str());
  int afterPageDown = -1;
  int page = 0;
  script_.Then([&](HWND window) {
    SetFocus(GetDlgItem(window, IDC_LONGTEXT_OK));  // the framework button passes paging keys to the text
    page = PageStepLines(*dialog.GetTextWindow());
    driver_.PressKey(VK_NEXT);
  });
  script_.Then([&](HWND) {
    afterPageDown = FirstLine(*dialog.GetTextWindow());
    driver_.PressKey(VK_RETURN);  // its own command: close
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_GT(page, 5);
  EXPECT_EQ(afterPageDown, page);
}

TEST_F(LongTextDlgTest, ResizingStretchesTheTextAndKeepsTheButtonsRightButNotBelowTheMinimum) {
  CMLTextDlg dialog(true, IDD_LONGTEXT_IMPORT, 700);
  dialog.SetInitialHeight(500);
  RECT textBefore{}, textAfter{}, buttonBefore{}, buttonAfter{};
  MINMAXINFO info{};
  script_.Then([&](HWND window) {
    textBefore = WindowRectOf(GetDlgItem(window, IDC_LONGTEXT_TEXT));
    buttonBefore = WindowRectOf(GetDlgItem(window, IDC_LONGTEXT_PRINT));
    const RECT rect = WindowRectOf(window);
    SetWindowPos(window, nullptr, 0, 0, Width(rect) + 100, Height(rect) + 50, SWP_NOMOVE | SWP_NOZORDER);
    PumpWaitingMessages();
    textAfter = WindowRectOf(GetDlgItem(window, IDC_LONGTEXT_TEXT));
    buttonAfter = WindowRectOf(GetDlgItem(window, IDC_LONGTEXT_PRINT));
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    driver_.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(Width(textAfter), Width(textBefore) + 100);
  EXPECT_EQ(Height(textAfter), Height(textBefore) + 50);
  EXPECT_EQ(buttonAfter.left, buttonBefore.left + 100);
  EXPECT_EQ(buttonAfter.top, buttonBefore.top);
  // The size of the template's dialog, before it was sized to 700 x 500.
  EXPECT_EQ(info.ptMinTrackSize.x, dialog.GetMinimumSize().cx);
  EXPECT_EQ(info.ptMinTrackSize.y, dialog.GetMinimumSize().cy);
  EXPECT_GT(dialog.GetMinimumSize().cx, 600);
  EXPECT_LT(dialog.GetMinimumSize().cx, 700);
}

CRecordingPrinter* launchedPrinter = nullptr;
int launchedSetting = -1;
void RecordingLauncher(CMLTextDlg& dialog, int printSetting) {
  launchedSetting = printSetting;
  dialog.PrintWithContext(*launchedPrinter);
}

TEST_F(LongTextDlgTest, PrintButtonPrintsTheTextAndAnEmptyTextPrintsNothing) {
  CRecordingPrinter printer;
  launchedPrinter = &printer;
  const LongTextPrintLauncher previous = SetLongTextPrintLauncher(RecordingLauncher);
  CMLTextDlg dialog(false, IDD_LONGTEXT_CLOSE, -1, nullptr, 7, 11);
  dialog.SetTextSource("Konto 1930 saknas");
  script_.Then([&](HWND window) {
    driver_.ClickDialogItem(window, IDC_LONGTEXT_PRINT);
    driver_.ClickDialogItem(window, IDC_LONGTEXT_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(launchedSetting, 7);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"text Konto 1930 saknas Arial 11 0 100", "page"}));

  CRecordingPrinter empty;
  CMLTextDlg nothing(false, IDD_LONGTEXT_CLOSE);
  EXPECT_TRUE(nothing.PrintWithContext(empty));
  nothing.SetTextSource("");
  EXPECT_TRUE(nothing.PrintWithContext(empty));
  EXPECT_TRUE(empty.calls.empty());
  nothing.SetScreenFont("Courier New", 10);
  nothing.SetTextSource("x");
  nothing.PrintWithContext(empty);
  EXPECT_EQ(empty.calls.front(), "text x Courier New 10 0 100");
  SetLongTextPrintLauncher(previous);
}

TEST_F(LongTextDlgTest, HelpOfTheCloseTemplateIsNoneUnlessSet) {
  CMLTextDlg close(false, IDD_LONGTEXT_CLOSE);
  EXPECT_EQ(close.GetHelpContextId(), 0u);
  close.m_helpId = 4711;
  EXPECT_EQ(close.GetHelpContextId(), 4711u);
}

}  // namespace
