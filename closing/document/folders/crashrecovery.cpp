// The last-opened copy of a closing's "BIN" folder and the recovery from it after a failed open.

#include "closing/document/folders/closingopen.h"

#include <ctime>

#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/filesystem/safecopy.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/timeofday.h"
#include "platform/base/fileapi.h"

namespace {

constexpr char kRecoveryQuestion[] =
    "Fel i filinläsningen. Fjolmaret går inte att läsa in.\n\nEn säkerhetskopia av fjolmaret skapades då du senast "
    "öppnade\nfjolmaret (%s).\nOm du har tagit en säkerhetskopia av fjolmaret efter det bör du avbryta inläsningen "
    "nu och skapa ett nytt fjolmar utifrån den säkerhetskopian.\n\nOm du väljer att läsa in säkerhetskopian av "
    "fjolmaret och du gjort ändringar efter %s så kommer de ändringarna att gå förlorade och du måste göra om "
    "ändringarna igen.\n\nVill du läsa in och återställa innehållet från det säkerhetskopierade fjolmaret?";

CString SubFolder(const CString& folder, const char* name) {
  CString path = folder;
  AddBackslash(path);
  return path + name;
}

bool MoveFolder(const CString& source, const CString& target) { return MoveFileA(source, target) != FALSE; }

bool CopyTree(const CString& source, const CString& target) {
  CString from = source;
  CString to = target;
  return CreateFolderPath(to) && CopyFolderTreeSafe(AddBackslash(from), AddBackslash(to), true, true) == 0;
}

// The newest time of the files directly in the folder, as the question shows it; the greatest text wins.
CString NewestFileTime(const CString& folder) {
  CString newest;
  CPFileFind finder;
  if (!finder.FindFile(SubFolder(folder, "*.*"))) return newest;
  while (finder.FindNextFile()) {
    CPDate date;
    CPTime time;
    if (finder.IsDirectory() || !finder.GetLastWriteTime(date, time)) continue;
    const CString text = Format("%D kl. %hT", date, time);
    if (text > newest) newest = text;
  }
  return newest;
}

// "YYYYMMDD-HH-MM-SS" of now.
CString RecoveryFolderName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Format("%04d%02d%02d-%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
}

}  // namespace

// The copy is made beside the previous one, which goes only once the new copy is whole.
void KeepLastOpenedCopy(const CString& folder) {
  if (folder.IsEmpty()) return;
  const CString copy = SubFolder(folder, kLastOpenedFolder);
  const CString old = copy + "Old";
  DeleteFolderTree(old);  // what an interrupted copy left
  MoveFolder(copy, old);
  if (CopyTree(SubFolder(folder, "BIN"), copy)) {
    DeleteFolderTree(old);
    return;
  }
  DeleteFolderTree(copy);
  if (MoveFolder(old, copy)) DeleteEmptyFolderTree(old);
}

bool OfferCrashRecovery(const CString& folder) {
  if (folder.IsEmpty()) return false;
  const CString copy = SubFolder(folder, kLastOpenedFolder);
  if (!PathExists(copy) || IsFolderEmpty(copy)) return false;
  const CString time = NewestFileTime(copy);
  if (PMessageBoxWarning(Format(kRecoveryQuestion, time, time), "&Läs in fjolmaret;&Avbryt inläsning", 1, 2) != 1)
    return false;
  const CString temp = SubFolder(folder, kCrashTempFolder);
  if (!DeleteFolderTree(temp) && PathExists(temp)) return false;
  if (!MoveFolder(SubFolder(folder, "BIN"), temp)) return false;
  if (CopyTree(copy, SubFolder(folder, "BIN"))) return true;
  FinishCrashRecovery(folder, false);
  return false;
}

bool FinishCrashRecovery(const CString& folder, bool recovered) {
  const CString temp = SubFolder(folder, kCrashTempFolder);
  if (recovered) {
    const CString kept = SubFolder(folder, kCrashFolder);
    if (!CreateFolder(kept)) return false;
    return MoveFolder(temp, SubFolder(kept, RecoveryFolderName()));
  }
  const CString bin = SubFolder(folder, "BIN");
  if (!DeleteFolderTree(bin) && PathExists(bin)) return false;
  return MoveFolder(temp, bin);
}
