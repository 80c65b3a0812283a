#pragma once
// A stand-in for one of the desktop's programs (xdg-open, xdg-email) on the PATH for the life of the object. It
// answers "--version" with success and otherwise appends its arguments, one a line, to a file and exits with
// the status set (0 unless SetExitStatus says otherwise).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class CFakeProgram {
 public:
  // folder: a host folder of the test's own, in which the program and its files are made.
  CFakeProgram(const std::filesystem::path& folder, const char* name)
      : bin_(folder / "fakebin"), arguments_(folder / (std::string(name) + ".args")), status_(folder / "status") {
    std::filesystem::create_directories(bin_);
    std::ofstream script(bin_ / name);
    script << "#!/bin/sh\n[ \"$1\" = --version ] && exit 0\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
           << arguments_.string() << "\"; done\n[ -f \"" << status_.string() << "\" ] && exit $(cat \""
           << status_.string() << "\")\nexit 0\n";
    script.close();
    std::filesystem::permissions(bin_ / name, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (bin_.string() + ":" + savedPath_).c_str(), 1);
  }
  ~CFakeProgram() { setenv("PATH", savedPath_.c_str(), 1); }
  CFakeProgram(const CFakeProgram&) = delete;
  CFakeProgram& operator=(const CFakeProgram&) = delete;

  void SetExitStatus(int status) const { std::ofstream(status_) << status; }
  // Takes the program off the PATH, as on a desktop without it.
  void Hide() const { setenv("PATH", savedPath_.c_str(), 1); }
  bool WasRun() const { return std::filesystem::exists(arguments_); }
  void Forget() const { std::filesystem::remove(arguments_); }

  // The arguments of every run so far, one a line. With waitForThem, waits (up to two seconds) for a program
  // started without waiting to have written them.
  std::string Arguments(bool waitForThem = false) const {
    for (int i = 0; waitForThem && i < 200 && !WasRun(); ++i) ::usleep(10000);
    if (waitForThem) ::usleep(20000);
    std::ifstream in(arguments_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path bin_;
  std::filesystem::path arguments_;
  std::filesystem::path status_;
  std::string savedPath_;
};
