#include "platform/base/filesizelimit.h"

#include <signal.h>

namespace {

bool IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  return sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

// Set while the library loads, before any code of the program or of a test can write a file.
const bool g_fileSizeSignalIgnored = IgnoreFileSizeSignal();

}  // namespace

bool IsFileSizeSignalIgnored() {
  struct sigaction current {};
  return g_fileSizeSignalIgnored && sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
