// The fixed-asset import's file choice as the user sees it (picture looked at): the export files of the company's
// SIE store by name, the heading with the company, the choice by the list; and where the list starts when the
// company's store is missing.

#include "windows/sie/fileopendlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"

namespace {

std::string ItemText(HWND list, int index) {
  char text[1024] = {};
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text));
  return text;
}

std::vector<std::string> Items(HWND list) {
  std::vector<std::string> items;
  for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) items.push_back(ItemText(list, i));
  return items;
}

class ImportFileOpenTest : public ClosingTest {
 protected:
  // Runs the choice on a folder and hands the open dialog to look.
  int Run(const char* start, std::function<void(HWND)> look, std::function<void(HWND)> then = nullptr) {
    COpenImportTavixDlg dialog;
    dialog.folder = start;
    dialog.companyName = "Testab AB";
    script.Then([look](HWND window) { look(window); });
    if (then) script.Then([then](HWND window) { then(window); });
    const int result = int(dialog.DoModal());
    chosen = dialog.folder.c_str();
    return result;
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  std::string chosen;
};

// The closing's folder ends in "Fjolmar": the list is its sibling "SIE-lager", export files only, sorted.
TEST_F(ImportFileOpenTest, TheCompanysStoreListsItsExportFilesAndTheChosenOneComesBack) {
  tree.Write("Foretag/SIE-lager/b.ALE", "x");
  tree.Write("Foretag/SIE-lager/a.ale", "x");
  tree.Write("Foretag/SIE-lager/c.se", "x");
  tree.MakeFolder("Foretag/SIE-lager/mapp.ALE");
  tree.MakeFolder("Foretag/Fjolmar");
  const int result = Run("C:\\Foretag\\Fjolmar\\", [this](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_FILEOPEN_LIST);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a.ale", "b.ALE"}));
    char heading[256] = {};
    GetWindowText(GetDlgItem(dialog, IDC_FILEOPEN_HEADING), heading, sizeof heading);
    EXPECT_EQ(std::string(heading), "Välj fil att importera för Testab AB");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FILEOPEN_OK))) << "nothing chosen yet";
    const CWindowPicture picture(dialog, "import_file_open.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(list)) << "the list shows no names";
    driver.ClickListItem(list, 1);
  }, [this](HWND dialog) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FILEOPEN_OK)));
    driver.ClickDialogItem(dialog, IDC_FILEOPEN_OK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(chosen, "C:\\Foretag\\SIE-lager\\b.ALE");
  EXPECT_TRUE(asked.empty());
}

// A missing store falls back on C:\Sie with a word to the user; with that missing too the user is asked whether to
// search, and "Nej" leaves an empty list to cancel.
TEST_F(ImportFileOpenTest, AMissingStoreFallsBackOrAsks) {
  QueueBoxAnswer(script, driver, asked, 2);
  EXPECT_EQ(Run("C:\\Saknas\\Fjolmar\\", [this](HWND dialog) {
              EXPECT_EQ(SendDlgItemMessage(dialog, IDC_FILEOPEN_LIST, LB_GETCOUNT, 0, 0), 0);
              driver.ClickDialogItem(dialog, IDCANCEL);
            }), IDCANCEL);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Företagets katalog 'SIE-lager' saknas. Vill du söka efter SIE-filen?");

  tree.Write("Sie/export.ALE", "x");
  QueueBoxAnswer(script, driver, asked, 1);
  EXPECT_EQ(Run("C:\\Saknas\\", [this](HWND dialog) {
              EXPECT_EQ(Items(GetDlgItem(dialog, IDC_FILEOPEN_LIST)), std::vector<std::string>{"export.ALE"});
              driver.ClickDialogItem(dialog, IDCANCEL);
            }), IDCANCEL);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "Företagets katalog 'SIE-lager' saknas. Byter till katalogen " + tree.Host("Sie") + ".");
  EXPECT_FALSE(script.StepsLeft());
}

}  // namespace
