#pragma once
// Where the framework's diagnostic lines go. The debug log installs its writer here; until a writer is installed
// the lines are dropped. Tests read the lines with CLogSinkCapture.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

using LogSinkWriter = std::function<void(const char* text)>;

// Hands one diagnostic line (without line end) to the installed writer.
void WriteLogSink(const char* text);

// Installs a writer (an empty one drops the lines) and answers the one it replaces.
LogSinkWriter SetLogSinkWriter(LogSinkWriter writer);

// Collects the lines written while it lives, then puts the previous writer back.
class CLogSinkCapture {
 public:
  CLogSinkCapture();
  ~CLogSinkCapture();
  CLogSinkCapture(const CLogSinkCapture&) = delete;
  CLogSinkCapture& operator=(const CLogSinkCapture&) = delete;

  const std::vector<CString>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<CString> lines_;
  LogSinkWriter previous_;
};
