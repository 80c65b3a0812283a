#include "windows/exchange/commands/downloads.h"

#include <memory>
#include <utility>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/constanthandler.h"
#include "closing/settings/settings.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/inetlibrary.h"
#include "framework/text/textres.h"
#include "framework/values/format.h"
#include "framework/filesystem/fileops.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/specialfolders.h"
#include "platform/base/resources.h"
#include "windows/exchange/commands/folderinet.h"
#include "windows/opening/closingcommands.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/settings/procdlg.h"

const char* const kTemplateDownloadFiles[kTemplateDownloadCount] = {
    "br.mal",     "rr.mal",    "BR_RR_ori.mal",   "Brxbrl.Mal", "Rrxbrl.Mal",
    "Brk2.Mal",   "Rrk2.Mal",  "K2BR_RR_ori.mal", "ardok.mal"};

namespace {

// The warning of each template's failed download, in the order of kTemplateDownloadFiles.
const char* const kTemplateDownloadWarnings[kTemplateDownloadCount] = {
    "Importen av balansräkningsmallen misslyckades",
    "Importen av resultaträkningsmallen misslyckades",
    "Importen av balans-/resultaträkningsmallen misslyckades",
    "Importen av balansräkningsmallen för elektronisk inlämning misslyckades",
    "Importen av resultaträkningsmallen för elektronisk inlämning misslyckades",
    "Importen av balansräkningsmallen för K2-fjolmar misslyckades",
    "Importen av resultaträkningsmallen för K2-fjolmar misslyckades",
    "Importen av balans-/resultaträkningsmallen för K2-fjolmar misslyckades",
    "Importen av årsredovisningsmallen misslyckades",
};

constexpr char kDownloadFolder[] = "downloads/fjolmar/2012/";
// A fetch lands here first; only a file that arrived whole takes the name it was fetched for.
constexpr char kFetchingSuffix[] = ".hamtas";
// The nine templates wait here until all have arrived, and the files they replace while the nine move in.
constexpr char kStagedSuffix[] = ".ny";
constexpr char kKeptSuffix[] = ".gammal";

bool DownloadExists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// One file from the server into the local path; the failure format takes the library's error text.
// Where a download lands until it is whole: the user's cache folder, not the program's template folder, which
// holds finished templates only (and which the user need not be allowed to write but for them).
CString FetchingPath(const CString& localPath) {
  char cache[MAX_PATH] = {};
  const CString name = localPath.Mid(localPath.ReverseFind('\\') + 1) + kFetchingSuffix;
  if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, cache) != 0) return localPath + kFetchingSuffix;
  const CString folder = CString(cache) + "\\KAXO\\KAXO Fjolmar\\Nedladdning";
  if (!CreateFolderPath(folder)) return localPath + kFetchingSuffix;
  return folder + "\\" + name;
}

bool DownloadOneFile(const CString& address, const CString& localPath, const char* failureFormat) {
  std::shared_ptr<CInetLibrary> inet = LoadInetLibrary();
  if (!inet) {
    PMessageBoxWarning("Denna rutin kräver att internet Explorer version 3.0 eller senare finns installerad och att "
                       "INET.DLL finns i programkatalogen.",
                       "OK");
    return false;
  }
  if (!inet->HasEntry(InetEntry::kGetWebPage)) {
    PMessageBoxWarning(Format(failureFormat, ""), "OK");
    return false;
  }
  const CString fetching = FetchingPath(localPath);
  CString error;
  bool fetched = inet->GetWebPage(address, fetching, error);
  inet.reset();
  if (fetched && !MoveFileExA(fetching, localPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
    error = "Kan inte skriva filen " + localPath;
    fetched = false;
  }
  if (fetched) return true;
  DeleteFileA(fetching);
  // The library's error text comes in a buffer of the library's size.
  PMessageBoxWarning(Format(failureFormat, error.Left(kInetErrorSize - 1)), "OK");
  return false;
}

struct CStagedTemplate {
  CString live;
  bool hadLive = false;
  CString Staged() const { return live + kStagedSuffix; }
  CString Kept() const { return live + kKeptSuffix; }
};

void DiscardStaged(const std::vector<CStagedTemplate>& files) {
  for (const CStagedTemplate& file : files) DeleteFileA(file.Staged());
}

// Every staged file takes its live file's place, or none does: a live file is kept aside until all have moved in,
// and a move that fails puts back the ones that had moved.
bool ReplaceTogether(std::vector<CStagedTemplate>& files) {
  size_t moved = 0;
  for (; moved < files.size(); ++moved) {
    CStagedTemplate& file = files[moved];
    file.hadLive = DownloadExists(file.live);
    if (file.hadLive && !MoveFileExA(file.live, file.Kept(), MOVEFILE_REPLACE_EXISTING)) break;
    if (!MoveFileExA(file.Staged(), file.live, MOVEFILE_REPLACE_EXISTING)) {
      if (file.hadLive) MoveFileExA(file.Kept(), file.live, MOVEFILE_REPLACE_EXISTING);
      break;
    }
  }
  const bool complete = moved == files.size();
  for (size_t i = moved; i-- > 0;) {
    const CStagedTemplate& file = files[i];
    if (complete) {
      DeleteFileA(file.Kept());
    } else if (file.hadLive) {
      MoveFileExA(file.Kept(), file.live, MOVEFILE_REPLACE_EXISTING);
    } else {
      DeleteFileA(file.live);
    }
  }
  if (!complete) {
    DiscardStaged(files);
    PMessageBoxWarning(Format("Kan ej ersätta '%s'.", PathAsUserKnowsIt(files[moved].live)), "OK");
  }
  return complete;
}

// The update's rule of the shell: true when the program is current and the templates may come; a failed check
// is said, and a program update that applies is run instead.
bool ProgramIsCurrent(CWnd* parent) {
  auto* frame = dynamic_cast<CAppMainFrame*>(parent);
  if (!frame) return true;
  CString latestVersion, updateFile, failure;
  switch (frame->CheckForUpdate(true, latestVersion, updateFile, &failure)) {
    case 1:
      if (updateFile.IsEmpty()) return true;
      frame->RunProgramUpdate();
      return false;
    case 2:
      return false;
    default:
      // The check's own words say why: no Internet library, no folder to fetch into, or the server's answer.
      PMessageBoxWarning(Format("Importen misslyckades: programmets version kunde inte kontrolleras.\n\n%s",
                                failure.Left(kInetErrorSize - 1)),
                         "OK");
      return false;
  }
}

// The rates and the open forms read the fetched files again.
void ReloadRates() {
  GetConstantHandler().Load();
  if (CBokfData* closing = GetBokfData()) closing->UpdateAllHeaders();
}

// The rates dialog's update button fetches through the same download.
class CProgramRatesDownload : public CRatesDownload {
 public:
  bool DownloadRates() override {
    const CString path = GetProcentSatsPath(kRatesFileName, true);
    return !path.IsEmpty() && DownloadRatesFile(path);
  }
};

CProgramRatesDownload& ProgramRatesDownload() {
  static CProgramRatesDownload download;
  return download;
}

// The loader the offline form stood in for while it was installed.
InetLoader& ReplacedInetLoader() {
  static InetLoader loader;
  return loader;
}

}  // namespace

CString DownloadAddress(const char* tail) {
  CString address = LoadResString(IDS_HOME_PAGE_ADDRESS) + kDownloadFolder + tail;
  address.MakeLower();
  return address;
}

bool DownloadTemplateFile(const char* fileName, const CString& localPath) {
  return DownloadOneFile(DownloadAddress(CString("uppdat/") + fileName), localPath,
                         "Kan ej hämta mallen från internet.\n\n%s");
}

bool DownloadRatesFile(const CString& localPath) {
  return DownloadOneFile(DownloadAddress(CString("Procent/") + kRatesFileName), localPath,
                         "Kan ej hämta procentsatser från internet.\n\n%s");
}

bool UpdateTemplateFiles() {
  std::vector<CStagedTemplate> files(kTemplateDownloadCount);
  for (int i = 0; i < kTemplateDownloadCount; ++i) {
    files[i].live = GetProcentSatsPath(kTemplateDownloadFiles[i], true);
    if (files[i].live.IsEmpty()) return false;
  }
  for (int i = 0; i < kTemplateDownloadCount; ++i) {
    if (!DownloadTemplateFile(kTemplateDownloadFiles[i], files[i].Staged())) {
      DiscardStaged(files);
      PMessageBoxWarning(kTemplateDownloadWarnings[i], "OK");
      return false;
    }
  }
  return ReplaceTogether(files);
}

void OnUpdateTemplatesFromInternet(CWnd* parent) {
  if (!ProgramIsCurrent(parent)) return;
  // The templates are read by the open closing: it is saved and closed before they change.
  if (!CloseSaveAndClearClosing()) return;
  RefreshNavigation();
  if (!UpdateTemplateFiles()) return;
  ReloadRates();
  PMessageBoxInfo("Importen av mallarna är klar", "OK");
}

void OnUpdateRatesFromInternet(CWnd*) {
  const CString path = GetProcentSatsPath(kRatesFileName, true);
  if (path.IsEmpty()) return;
  // The download has said why it failed: a second, bare "Importen misslyckades." would say nothing more.
  if (!DownloadRatesFile(path)) return;
  ReloadRates();
  PMessageBoxInfo("Importen av procentsatser är klar", "OK");
}

void InstallDownloads() {
  SetRatesDownload(&ProgramRatesDownload());
  if (InetLoader offline = OfflineInetLoaderFromEnvironment())
    ReplacedInetLoader() = SetInetLoader(std::move(offline));
}

void RemoveDownloads() {
  // Only what is still ours goes: a download installed after ours stays.
  if (CRatesDownload* previous = SetRatesDownload(nullptr); previous != &ProgramRatesDownload())
    SetRatesDownload(previous);
  if (ReplacedInetLoader()) SetInetLoader(std::exchange(ReplacedInetLoader(), InetLoader()));
}
