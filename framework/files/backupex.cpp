#include "framework/files/backupex.h"

#include <vector>

#include "framework/files/backupinternal.h"
#include "framework/files/backupprompts.h"
#include "framework/files/backupstrings.h"
#include "framework/filesystem/appprofile.h"
#include "framework/values/date.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/privateprofile.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

namespace {

bool IsRemovable(const CString& folder) { return GetDriveTypeA(GetPathRoot(folder)) == DRIVE_REMOVABLE; }

// A whole number of decimal digits only; -1 otherwise.
int WholeNumber(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > 9) return -1;
  int value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

CPBackupEx::CPBackupEx(int32_t mode, const char* baseName, uint16_t versionWord)
    : CPBackup(mode, baseName, versionWord) {}

CString CPBackupEx::GetArchiveBaseName() { return archiveName_; }

CString CPBackupEx::GetFileFilter() { return FormatRes(IDS_BACKUP_FILE_FILTER, GetExtension(), GetExtension()); }
CString CPBackupEx::GetOpenTitle() { return LoadResString(IDS_BACKUP_OPEN_TITLE); }
CString CPBackupEx::GetSaveTitle() { return LoadResString(IDS_BACKUP_SAVE_TITLE); }

CString CPBackupEx::GetDefaultArchiveName() {
  CPDate today;
  today.SetToday();
  return Format("%s %D", GetAppTitle(), today);
}

CString CPBackupEx::GetAppTitle() { return GetApplicationProfile().profileName; }
CString CPBackupEx::GetRecorderDrive() { return CString(); }

bool CPBackupEx::IsSalvageRequested() {
  return (GetKeyState(int(VK_SHIFT)) & 0x8000) && (GetKeyState(int(VK_CONTROL)) & 0x8000);
}

CString CPBackupEx::ReadBackupPath() {
  const CApplicationProfile& profile = GetApplicationProfile();
  char buffer[MAX_PATH] = {};
  GetPrivateProfileStringA(profile.oldProductSection, kBackupPathKey, "C:\\", buffer, MAX_PATH, profile.iniPath);
  return buffer;
}

void CPBackupEx::WriteBackupPath(const CString& folder) {
  const CApplicationProfile& profile = GetApplicationProfile();
  if (profile.iniPath.IsEmpty()) return;
  WritePrivateProfileStringA(profile.oldProductSection, kBackupPathKey, folder, profile.iniPath);
}

CString CPBackupEx::PromptInsertDisk(int volume) {
  const bool removable = IsRemovable(targetFolder_);
  const bool restore = GetMode() == modeRestore;
  if (volume != lastVolumePassed_ && (restore || (removable && volume == 1))) {
    lastVolumePassed_ = volume;
    return targetFolder_;
  }
  int answer = kAnswerOk;
  if (removable || restore) {
    const CString text = volume == -1 ? LoadResString(IDS_BACKUP_INSERT_LAST_DISK)
                                      : FormatRes(IDS_BACKUP_INSERT_DISK, volume);
    answer = BackupQuestion(text, kButtonsOkCancel);
  } else if (volume != 1) {
    answer = BackupQuestion(LoadResString(IDS_BACKUP_NO_ROOM), kButtonsOkCancel);
  }
  return answer == kAnswerOk ? targetFolder_ : CString();
}

CString CPBackupEx::GetVolumeFileName() { return VolumeFileNameOf(GetCurrentVolume()); }

CString CPBackupEx::VolumeFileNameOf(int volume) {
  if (archiveName_.IsEmpty() && GetMode() == modeSend)
    return Format("%s.%s", GetDefaultArchiveName(), GetExtension());
  if (StrEqualNoCase(archiveName_, GetConstructorBaseName()))
    return Format("%s%d.%s", archiveName_, volume, GetExtension());
  if (volume == 1) return Format("%s.%s", archiveName_, GetExtension());
  return Format("%s#%d.%s", archiveName_, volume, GetExtension());
}

int CPBackupEx::GetVolumeNumber(const char* fileTitle) {
  const CString title(fileTitle);
  if (StrEqualNoCase(title, archiveName_)) return 1;
  const int hash = title.Find('#');
  if (hash < 0) return StrEqualNoCase(archiveName_, GetConstructorBaseName()) ? CPBackup::GetVolumeNumber(title) : 0;
  const int number = WholeNumber(title.Mid(hash + 1));
  return number < 0 ? 0 : number;
}

// The engine calls this with the volume folder, ChooseTarget with the folder followed by the archive's name.
// An existing volume file of the new archive is only confirmed here: the engine replaces it once the new
// archive is complete.
bool CPBackupEx::ClearTarget(const char* prefixText) {
  const CString prefix(prefixText);
  if (IsRemovable(prefix)) {
    std::vector<CString> earlier;
    CPFileFind finder;
    if (finder.FindFile(prefix + "*." + GetExtension())) {
      while (finder.FindNextFile()) {
        bool isVolume = false;
        try {
          isVolume = ReadVolumeHeader(finder.GetFilePath(), false);
        } catch (const CFileException&) {
          OnReadError(finder.GetFilePath());
        }
        if (isVolume) earlier.push_back(finder.GetFilePath());
      }
    }
    if (!earlier.empty() &&
        BackupQuestion(FormatRes(IDS_BACKUP_CLEAR_EARLIER, prefix, GetAppTitle()), kButtonsYesNo) == kAnswerYes) {
      for (const CString& path : earlier) {
        if (DeleteFileSafe(path, true)) continue;
        BackupWarning(FormatRes(IDS_BACKUP_DELETE_FAILED, PathAsUserKnowsIt(path)));
        return false;
      }
    }
  }
  // The volume about to be written.
  const CString volumeName = VolumeFileNameOf(GetCurrentVolume() < 1 ? 1 : GetCurrentVolume() + 1);
  const CString path =
      (prefix.GetLength() && prefix[prefix.GetLength() - 1] == '\\' ? prefix : GetFolderOfPath(prefix)) + volumeName;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || path.CompareNoCase(confirmedReplace_) == 0) return true;
  if (BackupQuestion(FormatRes(IDS_BACKUP_REPLACE_FILE, PathAsUserKnowsIt(path)), kButtonsYesNo) != kAnswerYes) return false;
  confirmedReplace_ = path;
  return true;
}

CString CPBackupEx::ArchiveNameOfFile(const CString& fileName) {
  const int hash = fileName.Find('#');
  if (hash >= 0) return fileName.Left(hash);
  const CString base = GetConstructorBaseName();
  if (fileName.GetLength() > base.GetLength() && fileName.Left(base.GetLength()).CompareNoCase(base) == 0 &&
      WholeNumber(fileName.Mid(base.GetLength())) > 0)
    return base;
  return fileName;
}

bool CPBackupEx::AcceptRestoreChoice() {
  const CString first = CombinePath(editedFolder_, editedFileName_ + "." + GetExtension());
  if (GetFileAttributesA(first) == INVALID_FILE_ATTRIBUTES) {
    BackupWarning(FormatRes(IDS_BACKUP_FILE_NOT_FOUND, PathAsUserKnowsIt(first)));
    return false;
  }
  bool usable = false;
  try {
    usable = ReadVolumeHeader(first, true);
  } catch (const CFileException&) {
    OnReadError(first);
  }
  if (!usable) return false;
  editedFileName_ = ArchiveNameOfFile(editedFileName_);
  return true;
}

// An existing file of the chosen name stays until the new archive is complete (the engine replaces it then).
bool CPBackupEx::AcceptWriteChoice(bool withDialog) {
  if (editedFileName_.Find('#') >= 0) {
    BackupWarning(LoadResString(IDS_BACKUP_HASH_NOT_ALLOWED));
    return false;
  }
  if (!IsValidFileName(editedFileName_) || StrEqualNoCase(editedFileName_, GetConstructorBaseName())) {
    BackupWarning(FormatRes(IDS_BACKUP_NAME_NOT_ALLOWED, editedFileName_));
    return false;
  }
  if (IsWriteProtected(editedFolder_)) return false;
  if (!withDialog) return true;
  const CString recorder = IsBurn() ? GetRecorderDrive() : CString();
  const CString savedName = archiveName_;
  archiveName_ = editedFileName_;  // the volume names of the archive being chosen
  const bool cleared = ClearTarget((recorder.IsEmpty() ? editedFolder_ : recorder) + editedFileName_);
  archiveName_ = savedName;
  return cleared;
}

bool CPBackupEx::ChooseTarget(bool withDialog) {
  editedFolder_ = targetFolder_.IsEmpty() ? ReadBackupPath() : targetFolder_;
  if (GetMode() == modeRestore) {
    editedFileName_.Empty();
  } else {
    editedFileName_ = archiveName_.IsEmpty() ? GetDefaultArchiveName() : archiveName_;
  }
  for (;;) {
    CString path;
    if (AskTarget(withDialog, path) != kAnswerOk) return false;
    CString folder, name, extension;
    SplitPath(path, &folder, &name, &extension);
    if (extension.CompareNoCase("." + GetExtension()) != 0) name += extension;
    editedFolder_ = folder;
    editedFileName_ = name;
    const bool usable = GetMode() == modeRestore ? AcceptRestoreChoice() : AcceptWriteChoice(withDialog);
    if (!usable) continue;
    targetFolder_ = editedFolder_;
    archiveName_ = editedFileName_;
    if (GetMode() == modeBackup && !IsBurn()) WriteBackupPath(targetFolder_);
    SetSalvage(IsSalvageRequested());
    return true;
  }
}
