#include "framework/files/filenotices.h"

#include <utility>

namespace {

struct NoticeState {
  CPFileNoticeSink sink;
  std::vector<CPFileNotice> kept;
};

NoticeState& Notices() {
  static NoticeState state;
  return state;
}

void Report(CPFileNoticeKind kind, const CString& text) {
  NoticeState& state = Notices();
  CPFileNotice notice{kind, text};
  if (state.sink)
    state.sink(notice);
  else
    state.kept.push_back(std::move(notice));
}

}  // namespace

void SetFileNoticeSink(CPFileNoticeSink sink) { Notices().sink = std::move(sink); }

void ReportFileWarning(const CString& text) { Report(CPFileNoticeKind::Warning, text); }

void ReportFileLog(const CString& text) { Report(CPFileNoticeKind::Log, text); }

std::vector<CPFileNotice> TakeFileNotices() { return std::exchange(Notices().kept, {}); }
