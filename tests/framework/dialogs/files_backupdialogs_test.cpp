#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/backuppathdlg.h"
#include "framework/dialogs/dialogbackup.h"
#include "platform/appfw/filedialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/scratchtree.h"
#include "tests/support/windowpicture.h"

namespace {

// The target dialog with the user's stored choice kept here instead of the settings.
class CRecordingPathDlg : public CPBackupPathDlg {
 public:
  int stored = -1;  // -1: nothing stored
  std::vector<int> written;

 protected:
  int ReadStoredChoice(int current) override { return stored == -1 ? current : stored; }
  void StoreChoice(int choice) override { written.push_back(choice); }
};

struct ControlState {
  bool burnEnabled, noteVisible, folderChecked, mailChecked, okEnabled, folderEnabled;
};

ControlState StateOf(HWND dialog) {
  auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  auto checked = [&](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
  return {enabled(CPBackupPathDlg::kBurnRadio),
          IsWindowVisible(GetDlgItem(dialog, CPBackupPathDlg::kNoRecorderText)) != FALSE,
          checked(CPBackupPathDlg::kFolderRadio),
          checked(CPBackupPathDlg::kMailRadio),
          enabled(CPBackupPathDlg::kOkButton),
          enabled(CPBackupPathDlg::kFolderEdit)};
}

class BackupDialogsTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_FALSE(script.StepsLeft()); }
  CScratchTree tree;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(BackupDialogsTest, WithoutARecorderTheFolderChoiceStandsAndOkNeedsAFolder) {
  CRecordingPathDlg dialog;
  dialog.stored = CPBackupPathDlg::kChoiceBurn;  // stored, but no recorder here
  ControlState opened{}, mail{};
  std::string title, name;
  script
      .Then([&](HWND box) {
        opened = StateOf(box);
        char text[100] = {};
        GetWindowText(box, text, sizeof text);
        title = text;
        GetDlgItemText(box, CPBackupPathDlg::kArchiveNameEdit, text, sizeof text);
        name = text;
        driver.ClickDialogItem(box, CPBackupPathDlg::kMailRadio);
      })
      .Then([&](HWND box) {
        mail = StateOf(box);
        driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
      });
  EXPECT_EQ(IDOK, dialog.Run("Min kopia", ""));
  EXPECT_EQ("Säkerhetskopiering", title);
  EXPECT_EQ("Min kopia", name);
  EXPECT_FALSE(opened.burnEnabled);
  EXPECT_TRUE(opened.noteVisible);
  EXPECT_TRUE(opened.folderChecked);
  EXPECT_FALSE(opened.okEnabled) << "choice 2 with an empty folder";
  EXPECT_TRUE(opened.folderEnabled);
  EXPECT_TRUE(mail.mailChecked);
  EXPECT_TRUE(mail.okEnabled) << "e-mail needs no folder";
  EXPECT_FALSE(mail.folderEnabled);
  EXPECT_EQ(CPBackupPathDlg::kChoiceMail, int(dialog.m_choice));
  EXPECT_EQ(std::vector<int>{CPBackupPathDlg::kChoiceMail}, dialog.written);
}

TEST_F(BackupDialogsTest, TheChoicesInsideAreasShowOverTheAreas) {
  CRecordingPathDlg dialog;
  bool noteShows = false, mailShows = false, folderShows = false;
  script.Then([&](HWND box) {
    const CWindowPicture picture(box, "fjolmar_backup_target.png");
    noteShows = picture.AnyDark(GetDlgItem(box, CPBackupPathDlg::kNoRecorderText));
    mailShows = picture.AnyDark(GetDlgItem(box, CPBackupPathDlg::kMailRadio));
    folderShows = picture.AnyDark(GetDlgItem(box, CPBackupPathDlg::kFolderRadio));
    driver.ClickDialogItem(box, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dialog.Run("Min kopia", ""));
  EXPECT_TRUE(noteShows) << "(Din dator saknar cd/dvd-br\xE4nnare)";
  EXPECT_TRUE(mailShows);
  EXPECT_TRUE(folderShows);
}

TEST_F(BackupDialogsTest, TypingAFolderEnablesOkAndCancelEmptiesTheFolder) {
  CRecordingPathDlg dialog;
  bool okAfterTyping = false;
  script
      .Then([&](HWND box) {
        driver.ClickWindow(GetDlgItem(box, CPBackupPathDlg::kFolderEdit));
        driver.TypeText("C:\\Kopior");
      })
      .Then([&](HWND box) {
        okAfterTyping = StateOf(box).okEnabled;
        driver.PressKey(VK_ESCAPE);
      });
  EXPECT_EQ(IDCANCEL, dialog.Run("Min kopia", ""));
  EXPECT_TRUE(okAfterTyping);
  EXPECT_TRUE(dialog.m_folder.IsEmpty());
  EXPECT_TRUE(dialog.written.empty());
}

TEST_F(BackupDialogsTest, ABackupChoosesItsTargetThroughTheDialogs) {
  tree.MakeFolder("Kopior");
  CPDialogBackup backup(CPBackup::modeBackup, "Backup");
  backup.SetTargetFolder("C:\\Kopior\\");
  std::string folderShown;
  script
      .Then([&](HWND box) {  // a '#' in the name is refused with a warning, and the dialog comes again
        char text[100] = {};
        GetDlgItemText(box, CPBackupPathDlg::kFolderEdit, text, sizeof text);
        folderShown = text;
        SetDlgItemText(box, CPBackupPathDlg::kArchiveNameEdit, "Min#kopia");
        driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
      })
      .Then([&](HWND warning) { driver.PressKey(VK_RETURN); (void)warning; })
      .Then([&](HWND box) {
        SetDlgItemText(box, CPBackupPathDlg::kArchiveNameEdit, "Min kopia");
        driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
      });
  ASSERT_TRUE(backup.ChooseTarget(true));
  EXPECT_EQ(tree.Host("Kopior"), folderShown);  // as the desktop shows it
  EXPECT_EQ("C:\\Kopior\\", std::string(backup.GetTargetFolder()));
  EXPECT_EQ("Min kopia", std::string(backup.GetArchiveName()));
  EXPECT_EQ(CPBackup::modeBackup, backup.GetMode());
  EXPECT_FALSE(backup.IsBurn());
}

TEST_F(BackupDialogsTest, ChoosingEMailTurnsTheRunIntoASendToTheTemporaryFolder) {
  tree.MakeFolder("Skicka");
  setenv("BACKUPTEMP", tree.Host("Skicka").c_str(), 1);
  CPDialogBackup backup(CPBackup::modeBackup, "Backup");
  backup.SetArchiveName("Till revisorn");
  script.Then([&](HWND box) {
    driver.ClickDialogItem(box, CPBackupPathDlg::kMailRadio);
    driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
  });
  const bool chosen = backup.ChooseTarget(true);
  unsetenv("BACKUPTEMP");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(CPBackup::modeSend, backup.GetMode());
  EXPECT_EQ("C:\\Skicka\\", std::string(backup.GetTargetFolder()));
  EXPECT_EQ("Till revisorn", std::string(backup.GetArchiveName()));
}

TEST_F(BackupDialogsTest, AFolderChosenAfterARefusedEMailKeepsTheRunABackup) {
  tree.MakeFolder("Skicka");
  tree.MakeFolder("Kopior");
  setenv("BACKUPTEMP", tree.Host("Skicka").c_str(), 1);
  CPDialogBackup backup(CPBackup::modeBackup, "Backup");
  backup.SetArchiveName("Kopia #1");  // a name the engine refuses
  script
      .Then([&](HWND box) {
        driver.ClickDialogItem(box, CPBackupPathDlg::kMailRadio);
        driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
      })
      .Then([&](HWND box) {
        SetDlgItemText(box, CPBackupPathDlg::kArchiveNameEdit, "Kopia 1");
        driver.ClickDialogItem(box, CPBackupPathDlg::kFolderRadio);
        SetDlgItemText(box, CPBackupPathDlg::kFolderEdit, tree.Host("Kopior").c_str());  // as the desktop writes it
        driver.ClickDialogItem(box, CPBackupPathDlg::kOkButton);
      });
  const bool chosen = backup.ChooseTarget(true);
  unsetenv("BACKUPTEMP");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(CPBackup::modeBackup, backup.GetMode());
  EXPECT_EQ("C:\\Kopior\\", std::string(backup.GetTargetFolder()));
}

TEST_F(BackupDialogsTest, WithoutTheTargetDialogTheFileDialogNamesTheArchive) {
  tree.MakeFolder("Kopior");
  CPDialogBackup backup(CPBackup::modeBackup, "Backup");
  backup.SetTargetFolder("C:\\Kopior\\");
  backup.SetArchiveName("Årets kopia");
  std::string title, name;
  script.Then([&](HWND box) {
    char text[100] = {};
    GetWindowText(box, text, sizeof text);
    title = text;
    GetDlgItemText(box, CFileDialog::kFileNameEdit, text, sizeof text);
    name = text;
    driver.PressKey(VK_RETURN);
  });
  ASSERT_TRUE(backup.ChooseTarget(false));
  EXPECT_EQ("Välj namn och katalog för säkerhetskopian", title);
  EXPECT_EQ("Årets kopia", name);
  EXPECT_EQ("C:\\Kopior\\", std::string(backup.GetTargetFolder()));
  EXPECT_EQ("Årets kopia", std::string(backup.GetArchiveName()));
}

}  // namespace
