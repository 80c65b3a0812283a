#pragma once
// A file that may grow no further (the process's file-size limit, as a quota or "ulimit -f" sets it, the full disk
// of a user's account) raises the signal SIGXFSZ, whose default ends the process in the middle of the write: no
// message, the user's work lost and a half-written file left. The platform library ignores the signal from the
// moment it is loaded, in the program, in the data-exchange component's host and in every test alike, so that such
// a write fails with EFBIG and reaches its caller as the failed write it is.

// Whether the signal is ignored; false only when the process refused to ignore it.
bool IsFileSizeSignalIgnored();
