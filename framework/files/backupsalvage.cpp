// The salvage read: an archive read record by record from its first volume, without its index, into a fresh
// working folder where the user picks the files up.

#include <new>

#include "framework/files/backup.h"
#include "framework/files/backupinternal.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "platform/base/fileapi.h"
#include "platform/compress/explode.h"

// The read has no end but a failure: the index record, damage, or a cancelled volume request. Files read whole
// take their final names in every case; the file being written when the read ended is incomplete and removed.
bool CPBackup::SalvageRead() {
  const CString salvageFolder = CreateTempFolder(kSalvageFolderName, IDS_TEMP_FOLDER_FAILED, false);
  if (salvageFolder.IsEmpty()) return false;
  CPModuleInfo module;
  module.compressed = 1;
  module.selected = 1;
  cursorModule_ = &module;
  expectedChecksums_.clear();  // without the index there are no values to check against
  volume_ = 0;
  volumeFolder_.Empty();
  try {
    explodeWork_ = std::make_unique<ExplodeWorkArea>();
    if (!ReserveSpace(2)) throw CBackupUserBreak();
    for (int n = 1;; ++n) {
      module.name = Format("Module%d", n);
      module.folder = n == 1 ? salvageFolder : salvageFolder + Format("Module%d\\", n);
      CreateFolderPath(module.folder);
      if (!ReserveSpace(2)) throw CBackupUserBreak();
      if (ReadTag() != kTagModule) ThrowDamaged();
      ReadModuleRecords(module, false);
    }
  } catch (const CFileException&) {
    if (!volumeFolder_.IsEmpty()) OnReadError("");
  } catch (const std::bad_alloc&) {
    OnOutOfMemory();
  } catch (const CBackupUserBreak&) {
  }
  archive_.Abort();
  if (output_.m_hFile != CFile::hFileNull) {
    output_.Abort();
    DeleteFileSafe(outputPath_, true);
  }
  RenameAllTempFiles(salvageFolder);
  explodeWork_.reset();
  cursorModule_ = nullptr;
  return false;
}
