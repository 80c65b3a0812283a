#include "framework/files/filewarnings.h"

#include <utility>

namespace {

struct WarningState {
  CPFileWarningSink sink;
  std::vector<CString> kept;
};

WarningState& Warnings() {
  static WarningState state;
  return state;
}

}  // namespace

CPFileWarningSink SetFileWarningSink(CPFileWarningSink sink) { return std::exchange(Warnings().sink, std::move(sink)); }

void ReportFileWarning(const CString& text) {
  WarningState& state = Warnings();
  if (state.sink)
    state.sink(text);
  else
    state.kept.push_back(text);
}

std::vector<CString> TakeFileWarnings() { return std::exchange(Warnings().kept, {}); }
