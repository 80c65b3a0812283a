#include "framework/types/logsink.h"

#include <utility>

namespace {

LogSinkWriter& InstalledWriter() {
  static LogSinkWriter writer;
  return writer;
}

}  // namespace

void WriteLogSink(const char* text) {
  if (const LogSinkWriter& writer = InstalledWriter()) writer(text ? text : "");
}

LogSinkWriter SetLogSinkWriter(LogSinkWriter writer) { return std::exchange(InstalledWriter(), std::move(writer)); }

CLogSinkCapture::CLogSinkCapture()
    : previous_(SetLogSinkWriter([this](const char* text) { lines_.emplace_back(text); })) {}

CLogSinkCapture::~CLogSinkCapture() { SetLogSinkWriter(std::move(previous_)); }
