// Opening a file for writing with another folder offered when its own cannot be written.

#include "framework/dialogs/savelocation.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "platform/appfw/filedialog.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/scratchtree.h"

namespace {

class CDocumentsSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
  CString GetDefaultFolder() override { return "C:\\Dokument\\"; }
};

std::string SavelocationText(HWND window) {
  char text[1024] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

class SaveLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.Write("blockerad", "en fil där mappen skulle ligga"); }
  void TearDown() override { EXPECT_FALSE(script.StepsLeft()); }

  // Answers the question with the button of number, after noting its text.
  void Answer(int number) {
    script.Then([this, number](HWND box) {
      questions.push_back(SavelocationText(GetDlgItem(box, kMessageBoxTextId)));
      driver.ClickDialogItem(box, MessageBoxButtonId(number));
    });
  }

  CScratchTree tree;
  CDocumentsSupport support;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> questions;
  CFile file;
  CString finalPath;
};

TEST_F(SaveLocationTest, AWritableFolderOpensAtOnceAndIsMadeWhenMissing) {
  EXPECT_TRUE(OpenFileWithFolderRetry(file, "C:\\Ny\\Mapp\\rapport.pdf", CFile::modeWrite, nullptr, &finalPath));
  file.Close();
  EXPECT_TRUE(tree.Exists("Ny/Mapp/rapport.pdf"));
  EXPECT_EQ(finalPath, "C:\\Ny\\Mapp\\rapport.pdf");
}

TEST_F(SaveLocationTest, YesPicksAFolderStartingInTheDefaultOneAndTheFileOpensThere) {
  Answer(1);
  script.Then([&](HWND picker) { driver.ClickDialogItem(picker, IDOK); });  // the folder shown
  EXPECT_TRUE(OpenFileWithFolderRetry(file, "C:\\blockerad\\rapport.pdf", CFile::modeWrite, nullptr, &finalPath));
  file.Close();
  EXPECT_EQ(finalPath, "C:\\Dokument\\rapport.pdf");
  EXPECT_TRUE(tree.Exists("Dokument/rapport.pdf")) << "the default folder is made before the picker opens";
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].rfind("Kan ej skapa filen '" + std::string(PathAsUserKnowsIt("C:\\blockerad\\rapport.pdf")) + "'.", 0), 0u) << questions[0];
  EXPECT_NE(questions[0].find("Vill du ist\xE4llet spara filen i mappen"), std::string::npos) << questions[0];
}

TEST_F(SaveLocationTest, CancelAndACancelledPickerGiveUpAtTheLastPathTried) {
  Answer(3);
  EXPECT_FALSE(OpenFileWithFolderRetry(file, "C:\\blockerad\\rapport.pdf", CFile::modeWrite, nullptr, &finalPath));
  EXPECT_EQ(finalPath, "C:\\blockerad\\rapport.pdf");

  // No: the picker starts in the folder tried (here a folder stands where the file should go).
  tree.MakeFolder("Mapp/rapport.pdf");
  Answer(2);
  std::string pickerFolder;
  script.Then([&](HWND picker) {
    pickerFolder = SavelocationText(GetDlgItem(picker, CFileDialog::kFolderCombo));
    driver.ClickDialogItem(picker, IDCANCEL);
  });
  EXPECT_FALSE(OpenFileWithFolderRetry(file, "C:\\Mapp\\rapport.pdf", CFile::modeWrite,
                                       "Filen '%s' g\xE5r inte att spara.", &finalPath));
  EXPECT_EQ(finalPath, "C:\\Mapp\\rapport.pdf");
  EXPECT_NE(pickerFolder.find("Mapp"), std::string::npos) << pickerFolder;
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].rfind("Filen '" + std::string(PathAsUserKnowsIt("C:\\Mapp\\rapport.pdf")) + "' g\xE5r inte att spara.", 0), 0u) << questions[1];
}

TEST_F(SaveLocationTest, TheFloppyRootIsAskedAboutWithoutTheOfferOfAnotherFolder) {
  Answer(3);
  EXPECT_FALSE(OpenFileWithFolderRetry(file, "A:\\rapport.pdf", CFile::modeWrite));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Kan ej skapa filen 'A:\\rapport.pdf'.");
}

}  // namespace
