/*
 * Holds the run's log file in one function-local static, which is empty until a write opens it.
 * OpenLog writes the header before it stores the file there, so the header precedes the lines of
 * WriteDebugLog. If opening fails the static stays empty, and a failed write loses only its own
 * text.
 */
#include "framework/services/debuglog.h"

#include <cstring>
#include <memory>

#include "framework/filesystem/appprofile.h"
#include "framework/values/datetime.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/messages/logsink.h"
#include "framework/filesystem/paths.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "framework/services/versioninfo.h"
#include "platform/base/cfile.h"
#include "platform/base/clock.h"
#include "platform/base/specialfolders.h"

namespace {

// The string id of the application's title, its name unless the application sets another.
constexpr UINT kApplicationTitleId = 57344;

std::unique_ptr<CFile>& LogFile() {
  static std::unique_ptr<CFile> file;
  return file;
}

CString ApplicationName() {
  CString name = GetApplicationProfile().section;
  if (name.IsEmpty()) name = LoadResString(kApplicationTitleId);
  if (name.IsEmpty()) name = GetModuleName(GetResourceModule());
  // A slash would act as a folder separator in the log's path, so "A/B" becomes "A_B".
  return ReplaceAll(name, "/", "_", true, -1);
}

// The file name is appended directly to the result, so the maker's folder text must end in a
// backslash. known tells OpenLog whether there is a folder to create.
CString LogFolder(bool& known) {
  CString folder;
  known = GetSpecialFolderPath(folder, CSIDL_APPDATA) && !folder.IsEmpty();
  if (!known) return "C:\\";
  return folder + LoadResString(IDS_MAKER_FOLDER);
}

CString Header() {
  const CString now = CPDateTime::Now().GetText(3, '-', 2, '.', " ");
  return Format("File created by %s %s: %s (TickCount = %d)\r\n", GetOwnVersionString("ProductName"),
                GetOwnVersionString("ProductVersion"), now, int(GetTickCount()));
}

// Writes without letting a failure reach the caller.
void WriteBytes(CFile& file, const CString& bytes) {
  try {
    file.Write(bytes.c_str(), UINT(bytes.GetLength()));
  } catch (const CFileException&) {
  }
}

bool OpenLog() {
  bool folderKnown = false;
  const CString folder = LogFolder(folderKnown);
  if (folderKnown) CreateFolderPath(folder);
  auto file = std::make_unique<CFile>();
  // shareDenyWrite lets other programs read the log while it is being written.
  if (!file->Open(folder + ApplicationName() + ".log", CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) {
    return false;
  }
  WriteBytes(*file, Header());
  LogFile() = std::move(file);
  return true;
}

}  // namespace

CString GetDebugLogPath() {
  bool folderKnown = false;
  return LogFolder(folderKnown) + ApplicationName() + ".log";
}

void WriteDebugLog(const char* text) {
  if (!LogFile()) {
    if (!OpenLog()) return;  // dropped; the next call tries again
    if (!text || !*text) return;
  }
  CString line = text ? text : "";
  // Once the file is open, an empty text writes a blank line.
  if (line.IsEmpty() || line[line.GetLength() - 1] != '\n') line += "\r\n";
  WriteBytes(*LogFile(), line);
}

void InstallDebugLogSink() { SetLogSinkWriter([](const char* text) { WriteDebugLog(text); }); }

// The next write opens the same path with modeCreate, which discards the lines logged so far.
void RestartDebugLog() { LogFile().reset(); }

void CPTickTimer::Start() { started_ = GetTickCount(); }

// With a start at 0xFFFFFFF0 and a count now of 0x10, the subtraction gives 0x20, or 32
// milliseconds.
DWORD CPTickTimer::GetElapsed(bool restart) {
  const DWORD now = GetTickCount();
  const DWORD elapsed = now - started_;  // unsigned: right across a wrap of the count
  if (restart) started_ = now;
  return elapsed;
}
