// Reading an archive: volume headers, the index, moving between volumes, restoring the selected modules.

#include <new>

#include "framework/files/backup.h"
#include "framework/files/backupinternal.h"
#include "framework/files/backupprompts.h"
#include "framework/values/format.h"
#include "framework/messages/logsink.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "platform/base/fileapi.h"
#include "platform/compress/explode.h"

namespace {

// A volume the user names may be reached through a link; a pipe or device in its place is refused, not waited on.
constexpr UINT kVolumeReadFlags = CFile::modeRead | CFile::shareDenyRead | CFile::osRegularFileThroughLinks;

bool IsFormatNumberKnown(int32_t number) { return number >= 100 && number <= CPBackup::kFormatNumber; }

bool IsDriveRoot(const CString& folder) {
  return folder.GetLength() == 3 && folder[1] == ':' && folder[2] == '\\';
}

}  // namespace

void CPBackup::ReadExact(void* buffer, UINT count) {
  if (archive_.Read(buffer, count) != count) ThrowDamaged();
}

CString CPBackup::ReadTag() {
  char tag[2];
  ReadExact(tag, 2);
  return CString(tag, 2);
}

CString CPBackup::ReadCountedText() {
  const uint64_t length = ReadUnsigned(archive_, 4);
  if (length == 0 || length > 0x10000) ThrowDamaged();  // a name is never empty of its terminator, nor this long
  std::string text(size_t(length), '\0');
  ReadExact(text.data(), UINT(length));
  if (text.back() != '\0') ThrowDamaged();
  text.pop_back();
  if (text.find('\0') != std::string::npos) ThrowDamaged();  // no writer puts a zero byte inside a name
  return CString(text.c_str());
}

uint64_t CPBackup::ReadCount() { return ReadUnsigned(archive_, olderLayout_ ? 4 : 8); }

bool CPBackup::ReadVolumeHeader(const char* path, bool report) {
  indexOffset_ = 0;
  CFile file;
  if (!file.Open(path, kVolumeReadFlags)) {
    OnOpenError(path);
    return false;
  }
  unsigned char head[6] = {};
  const UINT got = file.Read(head, 6);
  const uint16_t word = uint16_t(head[0] | head[1] << 8);
  const int32_t number = int32_t(uint32_t(head[2]) | uint32_t(head[3]) << 8 | uint32_t(head[4]) << 16 |
                                 uint32_t(head[5]) << 24);
  if ((got < 6 || !IsFormatNumberKnown(number)) && !quietFormat_) {
    OnNewerArchiveVersion(number);
    ThrowDamaged();
  }
  olderLayout_ = number < kFormatNumber;
  indexOffset_ = ReadUnsigned(file, olderLayout_ ? 4 : 8);
  file.Close();
  if (word != versionWord_ && !AcceptArchiveVersion(word, versionWord_)) {
    if (report) OnWrongArchiveType(word);
    indexOffset_ = 0;
    return false;
  }
  return true;
}

bool CPBackup::FolderHasVolume(int number, const CString& folder) {
  CPFileFind finder;
  if (!finder.FindFile(folder + GetArchiveBaseName() + "*." + GetExtension())) return false;
  while (finder.FindNextFile())
    if (GetVolumeNumber(finder.GetFileTitle()) == number) return true;
  return false;
}

int CPBackup::ReadArchiveIndex() {
  if (mode_ != modeRestore) return -1;
  volumeFolder_ = PromptInsertDisk(-1);
  int indexVolume = 1;
  try {
    if (!IsMultiVolume()) {
      volume_ = 1;
      AddBackslash(volumeFolder_);
      if (volumeFolder_.IsEmpty()) return -1;
      ReadVolumeHeader(VolumePath(), true);
      if (indexOffset_ == 0) return -1;
    } else {
      bool found = false;
      while (!found) {
        if (volumeFolder_.IsEmpty()) return -1;
        AddBackslash(volumeFolder_);
        CPFileFind finder;
        if (!finder.FindFile(volumeFolder_ + GetArchiveBaseName() + "*." + GetExtension())) {
          volumeFolder_ = PromptInsertRestoreDisk(-1);
          continue;
        }
        while (!found && finder.FindNextFile()) {
          const int number = GetVolumeNumber(finder.GetFileTitle());
          if (number == 0) continue;
          ReadVolumeHeader(finder.GetFilePath(), true);
          if (indexOffset_ != 0) found = true, indexVolume = number;
        }
        if (salvage_) break;
        if (!found) volumeFolder_ = PromptInsertDisk(-1);
      }
    }
  } catch (const CFileException&) {
    OnReadError("");
    return -1;
  }
  if (salvage_) {
    SalvageRead();
    return -1;
  }
  volume_ = indexVolume;
  indexVolume_ = indexVolume;
  indexRecordOffset_ = indexOffset_;
  int infoCount = 0;
  try {
    const CString path = VolumePath();
    if (!archive_.Open(path, kVolumeReadFlags)) {
      OnOpenError(path);
      return -1;
    }
    archive_.Seek(LONGLONG(indexOffset_), CFile::begin);
    if (ReadTag() != kTagIndex) ThrowDamaged();
    const uint64_t count = ReadUnsigned(archive_, 4);
    for (uint64_t i = 0; i < count; ++i) {
      if (!ReserveSpace(4)) ThrowDamaged();
      auto module = std::make_unique<CPModuleInfo>();
      module->name = ReadCountedText();
      module->volume = uint16_t(ReadUnsigned(archive_, 2));
      module->offset = ReadCount();
      module->compressed = int32_t(ReadUnsigned(archive_, 4));
      if (IsInfoModule(*module)) ++infoCount;
      modules_.push_back(std::move(module));
    }
    archive_.Close();
  } catch (const CFileException&) {
    OnRestoreFailedAt("", "", false);  // the index: no part of the archive can be found
    OnReadError("");
    archive_.Abort();
    return -1;
  } catch (const CBackupUserBreak&) {
    archive_.Abort();
    return -1;
  }
  nameCursorIndex_ = targetCursorIndex_ = -1;
  return int(modules_.size()) - infoCount;
}

bool CPBackup::ReserveReadSpace(uint32_t n) {
  if (!volumeFolder_.IsEmpty() && archive_.m_hFile != CFile::hFileNull &&
      archive_.GetLength() >= archive_.GetPosition() + n)
    return true;
  try {
    archive_.Abort();
    do {
      if (!AskVolumeFolder()) throw CBackupUserBreak();
    } while (!salvage_ && !FolderHasVolume(volume_ + 1, volumeFolder_));
    ++volume_;
    const CString path = VolumePath();
    if (!archive_.Open(path, kVolumeReadFlags)) {
      OnOpenError(path);
      return true;  // the next read from the unopened file fails
    }
    const uint16_t word = uint16_t(ReadUnsigned(archive_, 2));
    if (word != versionWord_ && !AcceptArchiveVersion(word, versionWord_)) {
      OnWrongArchiveType(word);
      return false;
    }
    unsigned char numberBytes[4] = {};
    const UINT got = archive_.Read(numberBytes, 4);
    const int32_t number = int32_t(uint32_t(numberBytes[0]) | uint32_t(numberBytes[1]) << 8 |
                                   uint32_t(numberBytes[2]) << 16 | uint32_t(numberBytes[3]) << 24);
    if (got < 4 || !IsFormatNumberKnown(number)) {
      OnNewerArchiveVersion(number);
      ThrowDamaged();
    }
    olderLayout_ = number < kFormatNumber;
    ReadCount();
    char stamp[kTimeStampSize];
    ReadExact(stamp, kTimeStampSize);
    if (compressing_ && cursorModule_ && cursorModule_->compressed) {
      if (ReadTag() == kTagContinuation) {
        countRemaining_ = ReadCount();
      } else {
        archive_.Seek(-2, CFile::current);
      }
    }
    return true;
  } catch (const CFileException&) {
    if (!volumeFolder_.IsEmpty()) OnReadError("");
    return false;
  }
}

bool CPBackup::RestoreArchive(const char* rootText) {
  CString root(rootText);
  AddBackslash(root);
  cursorModule_ = nullptr;
  cursorSubmodule_ = nullptr;
  cursorFile_ = nullptr;
  foldersToClear_.clear();
  if (volume_ != 1) volume_ = -1;
  createdFolders_.clear();
  writeFailed_ = false;
  RemoveStaleTempFiles();
  bool done = false;
  try {
    explodeWork_ = std::make_unique<ExplodeWorkArea>();
    for (auto& module : modules_) {
      if (IsInfoModule(*module) || !module->selected) continue;
      RestoreModule(*module);
    }
    OnAllModulesRestored(root);
    archive_.Abort();
    // Only now that every selected module has been read are the files put in place and the targets emptied of the
    // rest, all or none: a restore that cannot place every file leaves every target as it was.
    const bool renamed = PlaceRestoredFiles(writtenTemporaries_, foldersToClear_);
    // The placement is all or none: no module's files took their names.
    for (const auto& module : modules_)
      if (!renamed && !IsInfoModule(*module) && module->selected && !module->folder.IsEmpty())
        WriteLogSink(Format("Error in RenameAllTempFiles('%s').", module->folder));
    if (renamed) {
      OnFinished();
      done = true;
    } else {
      DeleteAllTempFiles(root);
      RemoveCreatedFolders();
      OnWriteError();
    }
  } catch (const std::bad_alloc&) {
    OnOutOfMemory();
    archive_.Abort();
    output_.Abort();
    DeleteAllTempFiles(root);
    RemoveCreatedFolders();
  } catch (const CException&) {
    archive_.Abort();
    output_.Abort();
    DeleteAllTempFiles(root);
    RemoveCreatedFolders();
    OnRestoreFailedAt(cursorModule_ ? cursorModule_->name.c_str() : "", currentSubmoduleName_, writeFailed_);
    OnReadError("");
  } catch (const CBackupUserBreak&) {
    archive_.Abort();
    output_.Abort();
    DeleteAllTempFiles(root);
    RemoveCreatedFolders();
    OnReadError("");
  }
  archive_.Abort();
  explodeWork_.reset();
  return done;
}

void CPBackup::RestoreModule(CPModuleInfo& module) {
  cursorModule_ = &module;
  currentSubmoduleName_.Empty();
  LoadExpectedChecksums(module);
  AddBackslash(module.folder);
  if (ClearFolderBeforeRestore(module) && !module.folder.IsEmpty() && !IsDriveRoot(module.folder))
    foldersToClear_.push_back(module.folder);
  if (!PathExists(module.folder)) {
    const int answer = AskCreateMissingFolder(module.folder);
    if (answer == 2) throw CBackupUserBreak();
    if (answer == 7) return;
    if (answer == 6) CreateRestoreFolder(module.folder);
  }
  if (module.volume != volume_) {
    archive_.Abort();
    volume_ = module.volume - 1;
    do {
      if (!AskVolumeFolder()) throw CBackupUserBreak();
    } while (!FolderHasVolume(volume_ + 1, volumeFolder_));
    ++volume_;
  }
  if (archive_.m_hFile == CFile::hFileNull) {
    const CString path = VolumePath();
    if (!archive_.Open(path, kVolumeReadFlags)) {
      OnOpenError(path);
      ThrowDamaged();
    }
  }
  archive_.Seek(LONGLONG(module.offset), CFile::begin);
  if (!ReserveSpace(2)) throw CBackupUserBreak();
  if (ReadTag() != kTagModule) ThrowDamaged();
  ReadModuleRecords(module, true);
  if (!IsAtEndOfModule(module)) ThrowDamaged();
  ReportProgress(module.name, module.folder, "", "", 0, 0);
}

// The values the index keeps for the module, checked against its name at once: a module whose name was damaged
// would restore into another company's folder.
void CPBackup::LoadExpectedChecksums(const CPModuleInfo& module) {
  expectedChecksums_.clear();
  partNumber_ = 0;
  int dataModule = 0;
  for (const auto& each : modules_) {
    if (each.get() == &module) break;
    if (!IsInfoModule(*each)) ++dataModule;
  }
  const CString text = GetInfo(PartChecksumKey(dataModule));
  if (text.IsEmpty()) return;  // an archive written without them
  if (!ParsePartChecksums(text, expectedChecksums_) || expectedChecksums_[0] != ChecksumText(0, module.name))
    ThrowDamaged();
}

// After a submodule's files: its value against the next one kept for the module.
void CPBackup::CheckPartChecksum() {
  const size_t slot = ++partNumber_;
  if (expectedChecksums_.empty()) return;
  if (slot >= expectedChecksums_.size()) ThrowDamaged();
  if (partReadWhole_ && partChecksum_ != expectedChecksums_[slot]) ThrowDamaged();
}

// A module's records end where the index puts the next module's "HM", or the index itself after the last
// module: a record lost or cut short in between would otherwise only end the module early.
bool CPBackup::IsAtEndOfModule(const CPModuleInfo& module) {
  int32_t volume = indexVolume_;
  uint64_t offset = indexRecordOffset_;
  for (size_t i = 0; i < modules_.size(); ++i) {
    if (modules_[i].get() != &module || i + 1 == modules_.size()) continue;
    volume = modules_[i + 1]->volume;
    offset = modules_[i + 1]->offset;
  }
  return volume_ == volume && archive_.m_hFile != CFile::hFileNull && archive_.GetPosition() == offset;
}

// The submodules of a module and their files, up to the first tag that is not "HS".
void CPBackup::ReadModuleRecords(CPModuleInfo& module, bool confirm) {
  for (bool first = true;; first = false) {
    if (!ReserveSpace(2)) throw CBackupUserBreak();
    const CString tag = ReadTag();
    if (tag != kTagSubmodule) {
      if (first) ThrowDamaged();
      // Every submodule the index keeps a value for was met.
      if (!expectedChecksums_.empty() && partNumber_ + 1 != expectedChecksums_.size()) ThrowDamaged();
      archive_.Seek(-2, CFile::current);
      return;
    }
    if (!ReserveSpace(4)) throw CBackupUserBreak();
    currentSubmoduleName_ = ReadCountedText();
    partChecksum_ = ChecksumText(0, currentSubmoduleName_);
    partReadWhole_ = true;
    const int answer = confirm ? ConfirmRestoreModule(module.name, currentSubmoduleName_) : kAnswerYes;
    if (answer == 2) throw CBackupUserBreak();
    if (answer == 7) {
      SkipFiles(module);
      ++partNumber_;
      currentSubmoduleName_.Empty();
      continue;
    }
    RestoreSubmoduleFiles(module);
    CheckPartChecksum();
    OnModuleRestored(module.name, currentSubmoduleName_);
    currentSubmoduleName_.Empty();
  }
}
