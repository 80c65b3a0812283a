#pragma once
// CPDialogBackup: the archive engine with the target chosen in the program's dialogs. A backup or a send asks in
// the target dialog (name, and a folder, a CD or DVD, or e-mail); a restore, and any run without that dialog, picks
// the archive file in the file dialog. The program's own backup class derives from it.

#include "framework/files/backupex.h"

class CPDialogBackup : public CPBackupEx {
 public:
  using CPBackupEx::CPBackupEx;

 protected:
  int AskTarget(bool withDialog, CString& path) override;
  // The file dialog: an open dialog for a restore, a save dialog otherwise; 1 (OK) with the chosen path.
  virtual int BrowseArchiveFile(CString& path);

 private:
  int32_t modeBeforeMail_ = -1;  // the run's mode before the target dialog chose e-mail; -1 while it has not
};
