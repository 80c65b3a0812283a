#include "framework/dialogs/dialogbackup.h"

#include "framework/dialogs/backuppathdlg.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/files/backupprompts.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "platform/appfw/winapp.h"

int CPDialogBackup::AskTarget(bool withDialog, CString& path) {
  if (!withDialog || GetMode() == modeRestore) return BrowseArchiveFile(path);
  CPBackupPathDlg dialog(AfxGetMainWnd());
  if (GetDialogTitleId() != -1) dialog.SetTitleId(GetDialogTitleId());
  if (dialog.Run(GetEditedFileName(), GetEditedFolder()) != IDOK) return kAnswerCancel;
  const int choice = dialog.m_choice;
  SetBurn(choice == CPBackupPathDlg::kChoiceBurn);
  CString folder;
  if (choice == CPBackupPathDlg::kChoiceMail) {
    if (modeBeforeMail_ == -1) modeBeforeMail_ = GetMode();
    SetMode(modeSend);
    folder = GetTempFolder("BACKUPTEMP");
  } else {
    // An e-mail choice that was refused and left for another target no longer makes the run a send.
    if (modeBeforeMail_ != -1) SetMode(modeBeforeMail_);
    modeBeforeMail_ = -1;
    folder = dialog.m_folder.GetString();
  }
  AddBackslash(folder);
  path = GetFolderOfPath(folder) + dialog.m_archiveName.GetString();
  return kAnswerOk;
}

int CPDialogBackup::BrowseArchiveFile(CString& path) {
  const bool restore = GetMode() == modeRestore;
  CPFileDialog dialog(restore, "*." + GetExtension(), GetEditedFileName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      GetFileFilter(), AfxGetMainWnd(), GetEditedFolder());
  dialog.SetTitle(restore ? GetOpenTitle() : GetSaveTitle());
  if (dialog.DoModal() != IDOK) return kAnswerCancel;
  path = dialog.GetPathName();
  return kAnswerOk;
}
