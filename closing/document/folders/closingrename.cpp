#include "closing/document/folders/closingrename.h"

#include <utility>

#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "platform/base/clock.h"
#include "platform/base/errors.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"

namespace {

constexpr uint32_t kRenameFirstWait = 1000;
constexpr uint32_t kRenameSecondWait = 10000;
constexpr int kRenameTryAgain = 1;

using RenameSleep = CHook<ClosingRenameSleep, struct RenameSleepTag>;

void WaitForRename(uint32_t milliseconds) {
  if (RenameSleep::Get())
    RenameSleep::Get()(milliseconds);
  else
    Sleep(milliseconds);
}

CString WithoutTrailingBackslashes(CString path) {
  while (!path.IsEmpty() && path.Right(1) == "\\") path = path.Left(path.GetLength() - 1);
  return path;
}

}  // namespace

ClosingRenameSleep SetClosingRenameSleep(ClosingRenameSleep sleep) { return RenameSleep::Set(std::move(sleep)); }

bool RenameClosingFolder(const CString& from, const CString& to) {
  const CString source = WithoutTrailingBackslashes(from);
  for (int attempt = 1;; ++attempt) {
    WaitForRename(kRenameFirstWait);
    if (MoveFileA(source, to)) return true;
    const DWORD error = GetLastError();
    if (attempt == 1) {
      // The first failure is usually a scanner still reading the new files: tell the user and give it time.
      PMessageBoxInfo(Format("Skapar fjolmaret i katalogen %s.", to), "OK");
      WaitForRename(kRenameSecondWait);
      continue;
    }
    CString question;
    question.Format(
        "Kan inte döpa om katalog till angivet namn (felkod %lu). Namnet måste vara ett tillåtet katalognamn. Försök igen?",
        static_cast<unsigned long>(error));
    if (PMessageBoxQuestion(question, "Pröva igen;Avbryt", 1, 2) != kRenameTryAgain) return false;
  }
}
