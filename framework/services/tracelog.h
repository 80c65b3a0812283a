#pragma once
// CPTraceLog: a trace file to which a piece of code under study appends lines, each by default with the date and
// time in front. The file is the one the creator names, or else the one the ini file of the program's own name
// (in the Windows folder) names under [Log] LogFile; without either nothing is written and nothing fails. The
// paths are process-wide: every trace log of the run writes to the same file.

#include "platform/base/cstring.h"

class CPTraceLog {
 public:
  CPTraceLog() = default;
  // The process-wide trace file becomes path.
  explicit CPTraceLog(const CString& path);

  // Appends the text and CR LF (after "yymmdd hh:mm:ss, " with stamp). True also when no trace file is named;
  // false when the file could not be opened.
  bool Write(const char* text);
  // Reads the trace file's path from the program's ini file, unless a trace file or that ini file was taken
  // already.
  static void LoadFileName();
  // The process-wide paths, empty until set or read; Reset empties both so that the ini file is read again.
  static CString GetFileName();
  static CString GetIniPath();
  static void Reset();

  bool truncateFirst = false;  // this log's first write starts the file anew
  bool stamp = true;

 private:
  bool written_ = false;
};
