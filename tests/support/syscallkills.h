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
#include <iostream>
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

// A company folder as a campaign compares it: every file and folder below it, folders by a trailing '/'.
inline CClosingFiles ReadTreeBelow(const std::string& folder) {
  CClosingFiles tree = ReadClosingFiles(folder);
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (!it->is_regular_file()) tree[it->path().lexically_relative(folder).generic_string() + "/"];
  return tree;
}

// A receive or restore of a newer closing over an old one, killed at each call of each syscall that changes the
// disk, one call a run, from the run's start (the package read, the work folder built, the journal written, the
// exchange, the old folder and the journal removed), with the exchange and with two renames in its place. Before
// each run the company folder is put back as it was. Each kill point is run twice:
// - the next start that finishes journals (finish) runs first: the closing is then the old or the new one whole,
//   byte for byte, with nothing of the swap's work left or listed, and a second finishing start changes nothing;
//   then the user saves and next (the receive or restore of another closing of the company) runs;
// - the user saves in the closing that is there at once, as a program that was open through the kill does, and
//   next runs, followed by a finishing start.
// Either way the user's save is in the closing at the end, and the rest of it is the old or the new closing.
// The user saves as the program does: the closing file is replaced by a rename.
struct CPlacementCampaign {
  std::string pristine;  // a copy of the company folder as every run finds it
  std::string company;   // the company folder
  std::string closing;   // the closing the runs replace
  CClosingFiles oldFiles, newFiles;
  std::function<bool()> run;     // in the child, from its start
  std::function<bool()> finish;  // a start that finishes what a killed run left
  std::function<bool()> next;    // the receive or restore of another closing of the company
  std::function<bool()> listed;  // whether the closings listed are the company's own alone (unset: no list to ask)
};

// The runs and the kills of a campaign, by syscall.
struct CCampaignCounts {
  int runs = 0;
  std::map<std::string, int> kills;
  int KillsAt(const std::string& syscall) const {
    const auto found = kills.find(syscall);
    return found == kills.end() ? 0 : found->second;
  }
  int Kills() const {
    int all = 0;
    for (const auto& [syscall, count] : kills) all += count;
    return all;
  }
};

namespace syscallkills_detail {
// The closing that is there, with the user's save, is the old or the new one whole.
inline void ExpectWholeWithSave(const CPlacementCampaign& campaign, const std::string& saved) {
  CClosingFiles files = ReadClosingFiles(campaign.closing);
  EXPECT_EQ(files["BIN/BlkData.bin"], saved) << "the user's save was lost";
  const bool old = SameNames(files, campaign.oldFiles);
  files["BIN/BlkData.bin"] = (old ? campaign.oldFiles : campaign.newFiles).at("BIN/BlkData.bin");
  EXPECT_TRUE(files == campaign.oldFiles || files == campaign.newFiles) << "the closing is no whole closing";
}

inline void ExpectNothingOfTheSwapLeft(const CPlacementCampaign& campaign) {
  const std::vector<std::string> left = SwapLeftoversBelow(campaign.company);
  EXPECT_TRUE(left.empty()) << left.front();
  if (campaign.listed) {
    EXPECT_TRUE(campaign.listed()) << "a work folder is listed as a closing";
  }
}

// A second finishing start: nothing changes.
inline void ExpectFinishedForGood(const CPlacementCampaign& campaign) {
  const CClosingFiles before = ReadTreeBelow(campaign.company);
  EXPECT_TRUE(campaign.finish());
  EXPECT_TRUE(ReadTreeBelow(campaign.company) == before) << "a second finishing start changed the company";
}

inline void Save(const std::string& closing, const std::string& saved) {
  const std::string closingFile = closing + "/BIN/BlkData.bin";
  std::ofstream(closingFile + ".ny", std::ios::binary) << saved;
  std::filesystem::rename(closingFile + ".ny", closingFile);
}

inline void FollowRun(const CPlacementCampaign& campaign, bool saveAtOnce, const std::string& saved) {
  if (saveAtOnce) {
    const bool there = std::filesystem::exists(campaign.closing + "/BIN/BlkData.bin");
    if (there) Save(campaign.closing, saved);
    EXPECT_TRUE(campaign.next());
    if (there) {
      ExpectWholeWithSave(campaign, saved);
    } else {
      EXPECT_TRUE(ReadClosingFiles(campaign.closing) == campaign.newFiles) << "the missing closing was not placed";
    }
    ExpectNothingOfTheSwapLeft(campaign);
    ExpectFinishedForGood(campaign);
    return;
  }
  EXPECT_TRUE(campaign.finish());
  const CClosingFiles files = ReadClosingFiles(campaign.closing);
  EXPECT_TRUE(files == campaign.oldFiles || files == campaign.newFiles) << "the closing is no whole closing";
  ExpectNothingOfTheSwapLeft(campaign);
  ExpectFinishedForGood(campaign);
  Save(campaign.closing, saved);
  EXPECT_TRUE(campaign.next());
  CClosingFiles withSave = files;
  withSave["BIN/BlkData.bin"] = saved;
  EXPECT_TRUE(ReadClosingFiles(campaign.closing) == withSave) << "the next run changed the closing or lost the save";
  ExpectNothingOfTheSwapLeft(campaign);
}
}  // namespace syscallkills_detail

inline CCampaignCounts RunPlacementCampaign(const CPlacementCampaign& campaign) {
  CCampaignCounts counts;
  for (const bool exchangeRefused : {false, true}) {
    for (const char* syscall : kPlacementSyscalls) {
      bool finished = false;
      for (int call = 1; !finished && call < 2000; ++call) {
        for (const bool saveAtOnce : {false, true}) {
          SCOPED_TRACE(testing::Message() << syscall << " " << call << (exchangeRefused ? ", by two renames" : "")
                                          << (saveAtOnce ? ", saved at once" : ", finished first"));
          std::filesystem::remove_all(campaign.company);
          std::filesystem::copy(campaign.pristine, campaign.company, std::filesystem::copy_options::recursive);
          const EKilledRun run = RunKilledAtSyscall(syscall, call, [&] {
            SetHostExchangeRefused(exchangeRefused);
            StopForSyscallKill();
            return campaign.run();
          });
          ++counts.runs;
          EXPECT_NE(run, EKilledRun::kFailed);
          const std::string saved = "sparad efter " + std::string(syscall) + " " + std::to_string(call);
          const CClosingFiles placed = ReadClosingFiles(campaign.closing);
          syscallkills_detail::FollowRun(campaign, saveAtOnce, saved);
          if (run != EKilledRun::kKilled) {
            EXPECT_TRUE(placed == campaign.newFiles) << "the run that was not killed did not place the new closing";
            finished = true;
            break;
          }
          ++counts.kills[syscall];
          if (testing::Test::HasFailure()) return counts;
        }
      }
      EXPECT_TRUE(finished) << syscall << ": the run was killed at every call tried";
    }
  }
  return counts;
}

inline std::ostream& operator<<(std::ostream& out, const CCampaignCounts& counts) {
  out << counts.runs << " runs, " << counts.Kills() << " killed:";
  for (const auto& [syscall, count] : counts.kills) out << " " << syscall << " " << count;
  return out;
}
