#pragma once
// CPBackupEx: the archive engine with a target the user chooses. The archive carries the user's name (volumes
// "Name.PBU", "Name#2.PBU", ...), goes to a chosen folder, and removable media and fixed disks are asked for
// differently. How the choice is asked (the target dialog or the file dialog) is AskTarget, which the dialog
// layer supplies.

#include "framework/files/backup.h"

class CPBackupEx : public CPBackup {
 public:
  CPBackupEx(int32_t mode, const char* baseName, uint16_t versionWord = kDefaultVersionWord);

  CString PromptInsertDisk(int volume) override;
  CString GetVolumeFileName() override;
  bool ClearTarget(const char* prefix) override;
  CString GetArchiveBaseName() override;
  int GetVolumeNumber(const char* fileTitle) override;

  // Lets the user choose the target (backup, send) or the archive (restore); true when the choice is usable.
  virtual bool ChooseTarget(bool withDialog);
  virtual CString GetFileFilter();
  virtual CString GetOpenTitle();
  virtual CString GetSaveTitle();
  virtual CString GetDefaultArchiveName();

  void SetDialogTitleId(int32_t id) { dialogTitleId_ = id; }
  int32_t GetDialogTitleId() const { return dialogTitleId_; }
  void SetTargetFolder(const char* folder) { targetFolder_ = folder; }
  const CString& GetTargetFolder() const { return targetFolder_; }
  void SetArchiveName(const char* name) { archiveName_ = name; }
  const CString& GetArchiveName() const { return archiveName_; }

  static constexpr const char* kBackupPathKey = "BackupPath";

 protected:
  // Asks for the target: without dialog or in restore mode the file dialog, else the target dialog (which also
  // sets the burn flag and, for e-mail, the send mode and the temporary folder). Answers 1 (OK) with the chosen
  // path, starting from the file name and folder being edited.
  virtual int AskTarget(bool withDialog, CString& path) = 0;
  // The last backup folder in the user's settings, and storing it.
  virtual CString ReadBackupPath();
  virtual void WriteBackupPath(const CString& folder);
  // The application's title, which names the default archive and earlier archives on a medium.
  virtual CString GetAppTitle();
  // The CD recorder's drive, empty without one (none on this platform).
  virtual CString GetRecorderDrive();
  // Shift and Ctrl held down while the choice is confirmed ask for the salvage read.
  virtual bool IsSalvageRequested();

  const CString& GetEditedFileName() const { return editedFileName_; }
  const CString& GetEditedFolder() const { return editedFolder_; }

 private:
  bool AcceptRestoreChoice();
  bool AcceptWriteChoice(bool withDialog);
  CString ArchiveNameOfFile(const CString& fileName);
  CString VolumeFileNameOf(int volume);

  int32_t dialogTitleId_ = -1;
  CString targetFolder_;
  CString archiveName_;
  CString editedFileName_;
  CString editedFolder_;
  int32_t lastVolumePassed_ = 0;
  CString confirmedReplace_;  // a volume file the user agreed to replace, not asked about again
};
