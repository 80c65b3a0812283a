#pragma once
// The program-wide debug log: one file per user, "<application name>.log" in the maker's folder of the user's
// application-data folder, created anew at the first write of every run with a header line. Every call writes one
// line; the log has no levels, shows nothing and never disturbs its caller.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Writes text followed by CR LF (unless it already ends in a line feed). The first call of a run creates the file
// with its header; a null or empty text at that call only creates it.
void WriteDebugLog(const char* text);

// The file's path as WriteDebugLog builds it.
CString GetDebugLogPath();

// Makes the framework's diagnostic lines (the formatter's warnings among them) go to the debug log. The
// application calls it at start-up.
void InstallDebugLogSink();

// Closes the file so that the next write begins a new one, as the next start of the program does.
void RestartDebugLog();

// A millisecond stopwatch on the tick count; the difference is right across a wrap of the count.
class CPTickTimer {
 public:
  CPTickTimer() { Start(); }
  void Start();
  DWORD GetElapsed(bool restart);

 private:
  DWORD started_ = 0;
};
