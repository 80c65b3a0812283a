#pragma once
// CPBackupPathDlg: the target dialog of a backup. The user names the archive and chooses where it goes: burned to
// a CD or DVD (only with a recorder), written to a folder, or sent by e-mail. The choice is remembered in the
// user's settings ("BackupTo"); the folder is checked by the caller, not here.

#include "framework/dialogs/pdialog2.h"
#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"

class CPBackupPathDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CPBackupPathDlg)
 public:
  static constexpr UINT kTemplateId = 909;
  static constexpr int kArchiveNameEdit = 9032;
  static constexpr int kFolderEdit = 9029;
  static constexpr int kBurnRadio = 9062;
  static constexpr int kFolderRadio = 9063;
  static constexpr int kMailRadio = 9064;
  static constexpr int kNoRecorderText = 9066;
  static constexpr int kBrowseButton = 9031;
  static constexpr int kOkButton = 9012;
  static constexpr int kBurnArea = 1008;
  static constexpr int kMailArea = 1009;
  // The choices of the radio group.
  static constexpr int kChoiceBurn = 1;
  static constexpr int kChoiceFolder = 2;
  static constexpr int kChoiceMail = 3;
  static constexpr const char* kBackupToKey = "BackupTo";

  explicit CPBackupPathDlg(CWnd* parent = nullptr);

  // Shows the two texts and runs the dialog; afterwards the archive name, folder and choice hold the answer.
  INT_PTR Run(const char* archiveName, const char* folder);
  void SetTitleId(int32_t id) { titleId_ = id; }

  CDString m_archiveName;
  CDString m_folder;
  CDInt m_choice;

 protected:
  BOOL OnInitDialog() override;
  BOOL QueryControlEnable(int id, CInt** extra) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnCancel() override;
  void OnBrowse();
  void OnOkButton() { CloseOK(); }

  // The user's stored choice and storing it; the settings section of the program's older settings.
  virtual int ReadStoredChoice(int current);
  virtual void StoreChoice(int choice);

 private:
  void UpdateEnableStates();
  int CurrentChoice();
  CString CurrentFolder();

  int32_t titleId_ = -1;
  bool hasRecorder_ = false;

  DECLARE_MESSAGE_MAP()
};
