#pragma once
// Runs a piece of work in a child process that strace kills (SIGKILL, as a crash or a pulled plug ends it) at the
// n-th call of one system call, counted from the moment the child stops itself at the phase under test
// (StopForSyscallKill). The point is chosen by the count of calls, not by time: the same point on a slow machine as
// on a fast one, and only the calls of that phase count, not every write of the data before it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/files/folderexchange.h"
#include "tests/support/killpoints.h"

// The system calls by which a placement changes the disk: renames, removals and the writes of its journal.
inline constexpr const char* kPlacementSyscalls[] = {"rename", "renameat2", "unlink", "unlinkat", "rmdir", "write"};

// Called by the work where the phase begins: the child waits there until strace has taken hold of it. Outside a
// run under RunKilledAtSyscall it does nothing.
inline bool& StopsForSyscallKill() {
  static bool stops = false;
  return stops;
}
inline void StopForSyscallKill() {
  if (StopsForSyscallKill()) ::raise(SIGSTOP);
}

namespace syscallkills_detail {
inline bool IsTraced(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  return false;
}
inline pid_t StartStrace(pid_t process, const std::string& syscall, int count) {
  const std::string injection = "inject=" + syscall + ":signal=KILL:when=" + std::to_string(count);
  const std::string traced = "trace=" + syscall;
  const std::string target = std::to_string(process);
  const pid_t strace = ::fork();
  if (strace == 0) {
    ::execlp("strace", "strace", "-qq", "-f", "-o", "/dev/null", "-e", traced.c_str(), "-e", injection.c_str(),
             "-p", target.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return strace;
}
}  // namespace syscallkills_detail

// kKilled when strace killed the child at the call; kFinished when work answered true with fewer calls than count
// (the campaign's end); kFailed otherwise, also when the child never reached the phase.
inline EKilledRun RunKilledAtSyscall(const std::string& syscall, int count, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    StopsForSyscallKill() = true;
    ::_exit(work() ? 0 : 1);
  }
  if (child < 0) return EKilledRun::kFailed;
  int status = 0;
  while (::waitpid(child, &status, WUNTRACED) < 0) {
  }
  if (!WIFSTOPPED(status)) return EKilledRun::kFailed;
  const pid_t strace = syscallkills_detail::StartStrace(child, syscall, count);
  while (strace > 0 && !syscallkills_detail::IsTraced(child)) {
    int straceStatus = 0;
    if (::waitpid(strace, &straceStatus, WNOHANG) == strace) break;  // strace could not start or attach
    ::usleep(1000);
  }
  ::kill(child, SIGCONT);
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (strace > 0) {
    int straceStatus = 0;
    while (::waitpid(strace, &straceStatus, 0) < 0) {
    }
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return EKilledRun::kKilled;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? EKilledRun::kFinished : EKilledRun::kFailed;
}

// ---- A campaign over a placement ------------------------------------------------------------------------------------

// A closing as a campaign compares it: its files below its folder and their bytes.
using CClosingFiles = std::map<std::string, std::string>;

namespace syscallkills_detail {
inline bool SameNames(const CClosingFiles& a, const CClosingFiles& b) {
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
    if (x->first != y->first) return false;
  return true;
}
}  // namespace syscallkills_detail

inline CClosingFiles ReadClosingFiles(const std::string& closing) {
  CClosingFiles files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(closing, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[it->path().lexically_relative(closing).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Every entry below the folder, folders too, named as a swap's work: its work folder, the old closing set aside,
// the journal.
inline std::vector<std::string> SwapLeftoversBelow(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().filename().string().rfind("~PB", 0) == 0) found.push_back(entry.path().string());
  return found;
}

// A receive or restore of a newer closing over an old one, killed at each call of each placement syscall in turn,
// with the exchange and with two renames in its place (where only the renames differ). Before each run the company
// folder is put back as it was; after it the user saves in the closing that is there (the closing file replaced by
// a rename, as the program saves), and next (the receive or restore of another closing of the company) runs.
// Then the closing is the old or the new one whole, with the save in it, and nothing of the swap's work is left.
struct CPlacementCampaign {
  std::string pristine;  // a copy of the company folder as every run finds it
  std::string company;   // the company folder
  std::string closing;   // the closing the runs replace
  CClosingFiles oldFiles, newFiles;
  std::function<bool()> run;   // in the child: stops at its placement (StopForSyscallKill)
  std::function<bool()> next;  // in the test, after the save
};

// The number of runs killed.
inline int RunPlacementCampaign(const CPlacementCampaign& campaign) {
  int kills = 0;
  for (const bool exchangeRefused : {false, true}) {
    for (const char* syscall : kPlacementSyscalls) {
      if (exchangeRefused && std::string(syscall).find("rename") == std::string::npos) continue;
      for (int call = 1; call < 200; ++call) {
        SCOPED_TRACE(testing::Message() << syscall << " " << call << (exchangeRefused ? ", by two renames" : ""));
        std::filesystem::remove_all(campaign.company);
        std::filesystem::copy(campaign.pristine, campaign.company, std::filesystem::copy_options::recursive);
        const EKilledRun run = RunKilledAtSyscall(syscall, call, [&] {
          SetHostExchangeRefused(exchangeRefused);
          return campaign.run();
        });
        EXPECT_NE(run, EKilledRun::kFailed);
        const std::string saved = "sparad efter " + std::string(syscall) + " " + std::to_string(call);
        const std::string closingFile = campaign.closing + "/BIN/BlkData.bin";
        const bool there = std::filesystem::exists(closingFile);
        if (there) {
          std::ofstream(closingFile + ".ny", std::ios::binary) << saved;
          std::filesystem::rename(closingFile + ".ny", closingFile);
        }
        EXPECT_TRUE(campaign.next());
        CClosingFiles files = ReadClosingFiles(campaign.closing);
        if (there) {
          // The saved closing file stands for the one the closing had: the rest tells which closing it is.
          EXPECT_EQ(files["BIN/BlkData.bin"], saved) << "the user's save was lost";
          const bool old = syscallkills_detail::SameNames(files, campaign.oldFiles);
          files["BIN/BlkData.bin"] = (old ? campaign.oldFiles : campaign.newFiles).at("BIN/BlkData.bin");
        }
        EXPECT_TRUE(files == campaign.oldFiles || files == campaign.newFiles) << "the closing is no whole closing";
        EXPECT_TRUE(there || files == campaign.newFiles) << "the closing was missing, and the next start did not place it";
        const std::vector<std::string> left = SwapLeftoversBelow(campaign.company);
        EXPECT_TRUE(left.empty()) << left.front();
        if (run != EKilledRun::kKilled) {
          EXPECT_TRUE(files == campaign.newFiles) << "the run that was not killed did not place the new closing";
          break;
        }
        ++kills;
        if (testing::Test::HasFailure()) return kills;
      }
    }
  }
  return kills;
}
