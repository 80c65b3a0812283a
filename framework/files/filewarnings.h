#pragma once
// The warnings of the file layer, which the user is to see. The application passes them on to its message box by
// setting a sink; without a sink they are kept in order until someone takes them, so that a run without a user
// interface (the data-exchange component, a test) loses none of them. Diagnostic lines go to the log sink.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

using CPFileWarningSink = std::function<void(const CString& text)>;

// An empty sink goes back to keeping the warnings; answers the sink it replaces.
CPFileWarningSink SetFileWarningSink(CPFileWarningSink sink);
void ReportFileWarning(const CString& text);
// The warnings kept since the last call, oldest first.
std::vector<CString> TakeFileWarnings();
