// The conversion report: its look with the lines of the list, the question before it closes unprinted, and the
// export-message variant that never asks.

#include "windows/dialogs/konvertdlg.h"

#include <filesystem>

#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kNotPrinted[] = "Utskrift har inte gjorts. Tryck 'Avbryt' för att återgå till konverteringslistan.";

class KonvertDlgTest : public ClosingTest {
 protected:
  void AnswerBox(int button) {
    script.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  void Click(int id) {
    script.Then([this, id](HWND dialog) { driver.ClickDialogItem(dialog, id); });
  }

  std::vector<CString> lines{"Bilaga 3 har fått ny layout.", "", "Mallen för balansräkningen har delats."};
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
};

TEST_F(KonvertDlgTest, SnapshotListsTheLinesAndClosingUnprintedAsksOnce) {
  const std::string path =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/konvertdlg.png";
  std::filesystem::remove(path);
  int count = 0;
  char second[128] = {};
  COLORREF listBack = 0, dialogBack = 0;
  script.Then([&](HWND dialog) {
    EXPECT_TRUE(WriteWindowPng(dialog, path.c_str()));
    const HWND list = GetDlgItem(dialog, IDC_KONVERT_LIST);
    count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    SendMessage(list, LB_GETTEXT, 1, LPARAM(second));
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto old = SelectObject(dc, GetWindowPicture(dialog));
    RECT window, box;
    GetWindowRect(dialog, &window);
    GetWindowRect(list, &box);
    listBack = GetPixel(dc, box.right - 24 - window.left, box.bottom - 6 - window.top);
    dialogBack = GetPixel(dc, box.right + 3 - window.left, box.bottom + 3 - window.top);
    SelectObject(dc, old);
    DeleteDC(dc);
    driver.ClickDialogItem(dialog, IDC_KONVERT_CLOSE);
  });
  AnswerBox(2);  // back to the list
  Click(IDC_KONVERT_CLOSE);
  AnswerBox(1);
  CKonvertDlg dialog(IDD_KONVERT);
  dialog.lines = &lines;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(count, 2) << "empty lines are left out";
  EXPECT_STREQ(second, "Mallen för balansräkningen har delats.");
  EXPECT_EQ(listBack, RGB(255, 255, 255));
  EXPECT_NE(dialogBack, listBack);
  EXPECT_EQ(asked, (std::vector<std::string>{kNotPrinted, kNotPrinted}));
}

TEST_F(KonvertDlgTest, ClosesWithoutAskingOncePrintedAndForExportMessages) {
  for (UINT templateId : {IDD_KONVERT, IDD_EXPORT_MESSAGES}) {
    SCOPED_TRACE(templateId);
    asked.clear();
    if (templateId == IDD_KONVERT) Click(IDC_KONVERT_PRINT);
    Click(IDC_KONVERT_CLOSE);
    CKonvertDlg dialog(templateId);
    dialog.lines = &lines;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(script.StepsLeft());
  }
}

}  // namespace
