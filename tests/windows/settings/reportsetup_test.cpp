// The report font dialog: the font list of the system's faces with the stored face selected, the sample's least
// size, a face the system does not have, the values the caller reads back, the stored name's length, and the
// snapshot of the dialog.

#include "windows/settings/reportsetup.h"

#include <string>

#include "framework/shell/bokbaseapp.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

class ReportSetupTest : public ClosingTest {
 protected:
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    GetProgramPrintSettings() = CProgramPrintSettings();
    ClosingTest::TearDown();
  }
  // The height the sample's font was made with.
  static LONG SampleHeight(HWND dialog) {
    const HFONT font = HFONT(SendMessage(GetDlgItem(dialog, IDC_REPORTSETUP_SAMPLE), WM_GETFONT, 0, 0));
    LOGFONTA description{};
    if (!font || !GetObjectA(reinterpret_cast<HGDIOBJ>(font), sizeof description, &description)) return 0;
    return description.lfHeight;
  }
  static std::string ComboText(HWND dialog) {
    char text[64] = {};
    GetDlgItemText(dialog, IDC_REPORTSETUP_FONT, text, sizeof text);
    return text;
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ReportSetupTest, TheSampleIsNeverSmallerThanFourPointsButTheTypedSizeIsRead) {
  struct Case {
    const char* typed;
    int samplePoints;
    int read;
  };
  const Case cases[] = {{"2", 4, 2}, {"abc", 4, 0}, {"14", 14, 14}};
  for (const Case& c : cases) {
    LONG height = 0;
    std::string face;
    CReportSetup dialog;
    dialog.fontCombo.SelectString("Times New Roman");
    dialog.sizeEdit.SetText("10");
    script.Then([&](HWND window) {
      face = ComboText(window);
      driver.ClickDialogItem(window, IDC_REPORTSETUP_SIZE);
    });
    script.Then([&](HWND) {
      SendMessage(GetFocus(), EM_SETSEL, 0, -1);
      driver.TypeText(c.typed);
    });
    script.Then([&](HWND) { driver.PressKey(VK_TAB); });
    script.Then([&](HWND window) {
      height = SampleHeight(window);
      driver.ClickDialogItem(window, IDC_REPORTSETUP_OK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.typed;
    EXPECT_EQ(face, "Times New Roman") << "the stored face is selected among the system's";
    EXPECT_EQ(height, -MulDiv(c.samplePoints, GetScreenDpiY(), 72)) << c.typed;
    EXPECT_EQ(std::string(dialog.sizeEdit.GetText()), c.typed);
    EXPECT_EQ(std::string(dialog.fontCombo.GetText()), "Times New Roman");
  }
}

TEST_F(ReportSetupTest, AFaceTheSystemDoesNotHaveLeavesTheListWithoutChoice) {
  int items = 0, selected = 0;
  std::string face = "?";
  bool sampleShows = false, listShows = false;
  CReportSetup dialog;
  dialog.fontCombo.SelectString("Garamond Ingen");
  dialog.sizeEdit.SetText("12");
  script.Then([&](HWND window) {
    const HWND combo = GetDlgItem(window, IDC_REPORTSETUP_FONT);
    items = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
    selected = int(SendMessage(combo, CB_GETCURSEL, 0, 0));
    face = ComboText(window);
    {
      const CWindowPicture picture(window, "fjolmar_report_setup.png");
      sampleShows = picture.AnyDark(GetDlgItem(window, IDC_REPORTSETUP_SAMPLE));
      listShows = picture.AnyDark(GetDlgItem(window, IDC_REPORTSETUP_SIZE));
    }
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_GT(items, 3);
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(face, "");
  EXPECT_TRUE(sampleShows) << "the sample is drawn in the system's choice of font";
  EXPECT_TRUE(listShows) << "the size shows";
}

TEST_F(ReportSetupTest, TheStoredFaceIsCutToThirtyOneCharactersAndTheSizeScales) {
  StoreReportFont("Ett mycket långt teckensnittsnamn som inte får plats", 11);
  EXPECT_EQ(GetTableFontName(), "Ett mycket långt teckensnittsna");
  EXPECT_EQ(GetTableFontName().GetLength(), 31);
  EXPECT_EQ(ScaleBodySize(100), 11);
  EXPECT_EQ(ScaleBodySize(150), 17) << "16.5 rounds up";
}

}  // namespace
