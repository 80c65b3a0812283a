#include "framework/messages/logsink.h"

#include <string>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"

namespace {

// A host entry that a folder search left out because its name is no Windows name.
void LogSkippedEntry(const char* hostPath) {
  const std::string line = "FindFirstFile: skipped '" + Utf8ToCp1252(hostPath) + "', not a valid Windows name";
  WriteLogSink(line.c_str());
}

using InstalledWriter = CHook<LogSinkWriter, struct InstalledWriterTag>;

}  // namespace

void WriteLogSink(const char* text) {
  if (const LogSinkWriter& writer = InstalledWriter::Get()) writer(text ? text : "");
}

LogSinkWriter SetLogSinkWriter(LogSinkWriter writer) {
  SetSkippedEntryReporter(&LogSkippedEntry);
  return InstalledWriter::Set(std::move(writer));
}

CLogSinkCapture::CLogSinkCapture()
    : previous_(SetLogSinkWriter([this](const char* text) { lines_.emplace_back(text); })) {}

CLogSinkCapture::~CLogSinkCapture() { SetLogSinkWriter(std::move(previous_)); }
