/*
 * Appends lines to a trace file, which is opened and closed again for every line. The paths are
 * function statics shared by all objects, while the options and written_ belong to each object.
 * Write calls LoadFileName when no trace file is known yet.
 */
#include "framework/services/tracelog.h"

#include "framework/filesystem/paths.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/timeofday.h"
#include "platform/base/cfile.h"
#include "platform/base/privateprofile.h"
#include "platform/base/versionres.h"

namespace {

constexpr DWORD kMaxTracePath = 260;

CString& TraceFile() {
  static CString path;
  return path;
}

CString& TraceIni() {
  static CString path;
  return path;
}

// "120209 14:30:05, ": today without separators and the time of day.
CString TraceStamp() {
  CPTime now;
  now.SetNow();
  return Format("%s %s, ", CPDate::Today().GetText(1, '\0'), now.GetText(2, ':'));
}

// A line that cannot be written is dropped, and Write still answers true.
void WriteIgnoringFailure(CFile& file, const CString& bytes) {
  try {
    file.Write(bytes.c_str(), UINT(bytes.GetLength()));
  } catch (const CFileException&) {
  }
}

}  // namespace

CPTraceLog::CPTraceLog(const CString& path) { TraceFile() = path; }

CString CPTraceLog::GetFileName() { return TraceFile(); }
CString CPTraceLog::GetIniPath() { return TraceIni(); }

void CPTraceLog::Reset() {
  TraceFile().Empty();
  TraceIni().Empty();
}

void CPTraceLog::LoadFileName() {
  // The ini path stays set even when the ini file names no trace file, so later calls return here
  // until Reset.
  if (!TraceFile().IsEmpty() || !TraceIni().IsEmpty()) return;
  char module[kMaxTracePath] = {};
  GetModuleFileNameA(nullptr, module, sizeof module);
  // No folder: the ini file is looked for in the Windows folder.
  TraceIni() = GetFileTitleOfPath(module) + ".ini";
  char path[kMaxTracePath] = {};
  GetPrivateProfileStringA("Log", "LogFile", "", path, sizeof path, TraceIni().c_str());
  TraceFile() = path;
}

bool CPTraceLog::Write(const char* text) {
  if (TraceFile().IsEmpty()) LoadFileName();
  if (TraceFile().IsEmpty()) return true;
  // written_ is set after a successful open, so a failed first attempt leaves the emptying to the
  // next one.
  const bool startAnew = truncateFirst && !written_;
  UINT mode = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
  if (!startAnew) mode |= CFile::modeNoTruncate;
  CFile file;
  if (!file.Open(TraceFile(), mode)) return false;
  written_ = true;
  file.SeekToEnd();
  if (stamp) WriteIgnoringFailure(file, TraceStamp());
  WriteIgnoringFailure(file, CString(text ? text : "") + "\r\n");
  file.Close();
  return true;
}
