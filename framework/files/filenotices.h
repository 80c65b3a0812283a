#pragma once
// The warnings and debug-log lines of the file layer. The application passes them on to its message box and its
// debug log by setting a sink; without a sink they are kept in order until someone takes them, so that a run
// without a user interface (the data-exchange component, a test) loses none of them.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

enum class CPFileNoticeKind { Warning, Log };

struct CPFileNotice {
  CPFileNoticeKind kind = CPFileNoticeKind::Warning;
  CString text;
};

using CPFileNoticeSink = std::function<void(const CPFileNotice&)>;

// An empty sink goes back to keeping the notices.
void SetFileNoticeSink(CPFileNoticeSink sink);
void ReportFileWarning(const CString& text);
void ReportFileLog(const CString& text);
// The notices kept since the last call, oldest first.
std::vector<CPFileNotice> TakeFileNotices();
