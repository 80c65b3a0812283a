#include "windows/forms/ole/oleopener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/base/hook.h"

extern char** environ;

namespace {

std::vector<pid_t>& RunningOpeners() {
  static std::vector<pid_t> running;
  return running;
}

// "xdg-open" found on the PATH, the path its only argument.
bool RunXdgOpen(const std::string& hostPath) {
  ReapDesktopOpeners();
  std::string program = "xdg-open";
  std::string argument = hostPath;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  RunningOpeners().push_back(pid);
  return true;
}

using Opener = CHook<DesktopOpener, struct OpenerTag>;

}  // namespace

DesktopOpener SetDesktopOpener(DesktopOpener opener) { return Opener::Set(std::move(opener)); }

bool OpenWithDesktop(const std::string& hostPath) {
  return Opener::Get() ? Opener::Get()(hostPath) : RunXdgOpen(hostPath);
}

void ReapDesktopOpeners() {
  std::erase_if(RunningOpeners(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
