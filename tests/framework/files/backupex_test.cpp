// The engine with a target the user chooses: volume names, choices refused and asked again, removable media and
// fixed disks, and an existing archive kept until the new one is complete.

#include "framework/files/backupex.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "framework/files/backupstrings.h"
#include "framework/text/textres.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/filesizelimit.h"
#include "platform/base/specialfolders.h"
#include "tests/framework/files/backuptestkit.h"
#include "tests/support/fakeprogram.h"

namespace {

// Answers the target questions from a list of paths; a volume folder holds `capacity` bytes from the moment
// the user was last asked for room (as if the user freed space).
class CScriptedBackupEx : public CPBackupEx {
 public:
  using CPBackupEx::CPBackupEx;
  std::vector<std::string> paths;  // AskTarget's answers; cancel after the last
  int64_t capacity = -1;
  bool userFreesRoom = true;  // false: the disk stays as full as it is whatever the user answers

  CString PromptInsertDisk(int volume) override {
    if (userFreesRoom) baseline_ = UsedBytes(GetTargetFolder());
    return CPBackupEx::PromptInsertDisk(volume);
  }

 protected:
  int AskTarget(bool, CString& path) override {
    if (paths.empty()) return 2;
    path = paths.front().c_str();
    paths.erase(paths.begin());
    return 1;
  }
  uint64_t GetFreeSpace(const CString& folder) override {
    if (capacity < 0) return CPBackupEx::GetFreeSpace(folder);
    return uint64_t(std::max<int64_t>(0, capacity - (UsedBytes(folder) - baseline_)));
  }
  bool IsSalvageRequested() override { return false; }

 private:
  static int64_t UsedBytes(const CString& folder) {
    std::string host;
    if (folder.IsEmpty() || WindowsPathToHost(folder, host) != 0) return 0;
    int64_t used = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(host, error))
      if (entry.is_regular_file()) used += int64_t(entry.file_size());
    return used;
  }
  int64_t baseline_ = 0;
};

std::string Text(UINT id) { return LoadResString(id).str(); }

// The warning that a backup failed at a write and was broken off.
std::string WriteErrorWarning() {
  return "warning " + FormatRes(IDS_BACKUP_WRITE_ERROR, LoadResString(IDS_BACKUP_ABORTED)).str();
}

}  // namespace

TEST(BackupEx, NamedArchiveSpansAFixedDiskAndRestoresFromAnyVolume) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  std::string big;
  for (int i = 0; i < 40000; ++i) big += char('A' + (i * 7919) % 26) + std::to_string(i % 97);
  tree.Write("src/Stor.txt", big);
  tree.MakeFolder("ut");
  CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
  writer.capacity = 30000;
  writer.paths = {"C:\\ut\\Min kopia.PBU"};
  ASSERT_TRUE(writer.ChooseTarget(true));
  EXPECT_EQ(writer.GetArchiveName(), "Min kopia");
  writer.AddModule("Bolag", "C:\\src");
  writer.AddFile("*.*", false);
  ASSERT_TRUE(writer.Run(""));
  const std::vector<std::string> files = ListHostTree(tree, "ut");
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files.front(), "Min kopia#2.PBU");
  EXPECT_EQ(files.back(), "Min kopia.PBU");
  const auto noRoom = std::count(prompts.shown.begin(), prompts.shown.end(), "question " + Text(IDS_BACKUP_NO_ROOM));
  EXPECT_EQ(size_t(noRoom), files.size() - 1);  // the first volume needs no question on a fixed disk

  CScriptedBackupEx reader(CPBackup::modeRestore, "FM");
  reader.paths = {"C:\\ut\\Min kopia#2.PBU"};
  tree.MakeFolder("dst");  // a missing target would be passed over by the default hook
  ASSERT_TRUE(reader.ChooseTarget(false));
  EXPECT_EQ(reader.GetArchiveName(), "Min kopia");
  ASSERT_EQ(reader.ReadArchiveIndex(), 1);
  reader.SetModuleTarget(0, "C:\\dst");
  ASSERT_TRUE(reader.Run("C:\\dst"));
  EXPECT_TRUE(ReadHost(tree, "dst/Stor.txt") == big);
}

// A target set without a dialog (the automatic copy before a conversion, a send) that cannot be written: the
// warning is shown once and the run fails, where the fixed disk's prompt would give the same folder for ever. A
// folder in the place of the engine's probe file makes the folder one that cannot be written, even for root.
TEST(BackupEx, AFixedTargetThatCannotBeWrittenFailsAfterOneWarning) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.Write("src/Firma.txt", "firma");
  tree.MakeFolder(std::string("ut/") + CPBackup::kProbeFileName);
  CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
  writer.SetTargetFolder("C:\\ut\\");
  writer.SetArchiveName("Kopia");
  writer.AddModule("Bolag", "C:\\src");
  writer.AddFile("*.*", false);
  EXPECT_FALSE(writer.Run(""));
  EXPECT_EQ(std::count(prompts.shown.begin(), prompts.shown.end(), "warning " + Text(IDS_BACKUP_WRITE_PROTECTED)), 1)
      << ::testing::PrintToString(prompts.shown);
  EXPECT_EQ(ListHostTree(tree, "ut"), std::vector<std::string>{}) << "no volume was begun";
}

// A file of the tree that is a pipe or a link is not taken: the backup neither waits on the pipe for ever nor
// carries a file from outside the tree through the link. It fails at once with the open's warning and leaves no
// volume.
TEST(BackupEx, APipeOrALinkInTheTreeFailsTheBackupAtOnce) {
  for (const bool pipe : {true, false}) {
    CScratchTree tree;
    CScriptedPrompts prompts;
    tree.Write("src/Firma.txt", "firma");
    tree.Write("utanför/hemlig.txt", "hemlig");
    const std::string odd = tree.Host("src/BlkData.bin");
    if (pipe) ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    else std::filesystem::create_symlink(tree.Host("utanför/hemlig.txt"), odd);
    CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
    writer.SetTargetFolder("C:\\ut\\");
    writer.SetArchiveName("Kopia");
    writer.AddModule("Bolag", "C:\\src");
    writer.AddFile("*.*", false);
    const auto start = std::chrono::steady_clock::now();
    std::promise<void> ran;
    std::thread rescue([&odd, pipe, done = ran.get_future()] {  // a wait on the pipe fails the test, not hangs it
      if (done.wait_for(std::chrono::seconds(20)) == std::future_status::timeout && pipe)
        close(open(odd.c_str(), O_WRONLY | O_NONBLOCK));
    });
    EXPECT_FALSE(writer.Run("")) << pipe;
    ran.set_value();
    rescue.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << pipe;
    EXPECT_EQ(ListHostTree(tree, "ut"), std::vector<std::string>{}) << pipe;
    EXPECT_NE(::testing::PrintToString(prompts.shown).find("warning"), std::string::npos) << pipe;
  }
}

// A fixed disk that cannot take the rest of the archive: its free space runs out at the first volume or in the
// middle of the archive and the user frees nothing. The run fails after one warning, asking at most once for
// room, and the volumes begun are gone.
TEST(BackupEx, AFullFixedDiskFailsAfterOneWarningAndLeavesNoVolume) {
  struct Case {
    const char* name;
    int64_t capacity;
    int roomQuestions;
  };
  const Case cases[] = {
      {"no room for the first volume", 10, 0},
      {"full in the middle of the archive", 30000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchTree tree;
    CScriptedPrompts prompts;
    std::string big;
    for (int i = 0; i < 40000; ++i) big += char('A' + (i * 7919) % 26) + std::to_string(i % 97);
    tree.Write("src/Stor.txt", big);
    tree.Write("ut/Annat.txt", "");  // the user's own file stays
    CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
    writer.capacity = c.capacity;
    writer.userFreesRoom = false;
    writer.SetTargetFolder("C:\\ut\\");
    writer.SetArchiveName("Kopia");
    writer.AddModule("Bolag", "C:\\src");
    writer.AddFile("*.*", false);
    EXPECT_FALSE(writer.Run(""));
    const std::vector<std::string> expected = [&] {
      std::vector<std::string> shown(size_t(c.roomQuestions), "question " + Text(IDS_BACKUP_NO_ROOM));
      shown.push_back(WriteErrorWarning());
      return shown;
    }();
    EXPECT_EQ(prompts.shown, expected);
    EXPECT_EQ(ListHostTree(tree, "ut"), std::vector<std::string>{"Annat.txt"});
  }
}

// A disk that reports room but refuses the writes (a full disk, here a file size limit of the process): one
// warning, the run fails, and the volume begun is gone.
TEST(BackupEx, ADiskThatRefusesAWriteFailsTheBackupAfterOneWarning) {
  ASSERT_TRUE(IsFileSizeSignalIgnored());
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.Write("src/Stor.txt", NoiseBytes(200000, 3));
  tree.MakeFolder("ut");
  CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
  writer.SetTargetFolder("C:\\ut\\");
  writer.SetArchiveName("Kopia");
  writer.AddModule("Bolag", "C:\\src");
  writer.AddFile("*.*", false);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limited = previous;
  limited.rlim_cur = 50000;
  setrlimit(RLIMIT_FSIZE, &limited);
  const bool done = writer.Run("");
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_FALSE(done);
  EXPECT_EQ(prompts.shown, std::vector<std::string>{WriteErrorWarning()});
  EXPECT_EQ(ListHostTree(tree, "ut"), std::vector<std::string>{});
}

TEST(BackupEx, RefusedNamesAreAskedAgain) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.MakeFolder("ut");
  CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
  writer.paths = {"C:\\ut\\A#B.PBU", "C:\\ut\\fm.PBU", "C:\\ut\\Kopia.txt"};
  ASSERT_TRUE(writer.ChooseTarget(false));
  EXPECT_EQ(writer.GetArchiveName(), "Kopia.txt");  // another extension stays part of the name
  EXPECT_EQ(writer.GetTargetFolder(), "C:\\ut\\");
  const std::vector<std::string> expected = {"warning " + Text(IDS_BACKUP_HASH_NOT_ALLOWED),
                                             "warning Filnamnet fm är inte tillåtet. Välj ett annat."};
  EXPECT_TRUE(prompts.shown == expected) << ::testing::PrintToString(prompts.shown);

  CScriptedBackupEx cancelled(CPBackup::modeBackup, "FM");
  EXPECT_FALSE(cancelled.ChooseTarget(false));
}

TEST(BackupEx, RestoreNamesFromTheChosenVolume) {
  struct Case {
    const char* file;
    const char* archive;
  };
  const Case cases[] = {{"Backup3", "Backup"}, {"Min kopia#2", "Min kopia"}, {"Min kopia", "Min kopia"},
                        {"Backupx", "Backupx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CScratchTree tree;
    CScriptedPrompts prompts;
    tree.Write(std::string("ut/") + c.file + ".PBU", CArchiveBytes().Raw("PB").U(200, 4).U(0, 8).Stamp().bytes);
    CScriptedBackupEx reader(CPBackup::modeRestore, "Backup");
    reader.paths = {std::string("C:\\ut\\") + c.file + ".PBU"};
    ASSERT_TRUE(reader.ChooseTarget(false));
    EXPECT_EQ(reader.GetArchiveName(), c.archive);
  }
}

TEST(BackupEx, VolumeNumbersOfFileTitles) {
  struct Case {
    const char* archive;
    const char* title;
    int volume;
  };
  const Case cases[] = {{"Min kopia", "Min kopia", 1}, {"Min kopia", "min kopia#3", 3}, {"Min kopia", "Min kopia#x", 0},
                        {"Min kopia", "Annan", 0},     {"FM", "FM12", 12},           {"FM", "FMx", 0}};
  for (const Case& c : cases) {
    CScriptedBackupEx backup(CPBackup::modeRestore, "FM");
    backup.SetArchiveName(c.archive);
    EXPECT_EQ(backup.GetVolumeNumber(c.title), c.volume) << c.archive << " / " << c.title;
  }
}

TEST(BackupEx, ExistingArchiveStaysUntilTheNewOneIsComplete) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.Write("src/Firma.txt", "Ny firma");
  tree.Write("ut/Kopia.PBU", "den gamla kopian");
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    prompts.shown.clear();
    prompts.answers = {6};  // replace it
    CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
    writer.paths = {"C:\\ut\\Kopia.PBU"};
    ASSERT_TRUE(writer.ChooseTarget(true));
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"question Filen '" + std::string(PathAsUserKnowsIt("C:\\ut\\Kopia.PBU")) + "' finns redan. Ska den ersättas?"});
    EXPECT_EQ(ReadHost(tree, "ut/Kopia.PBU"), "den gamla kopian");  // choosing deletes nothing
    writer.AddModule("Bolag", "C:\\src");
    writer.AddFile(complete ? "*.*" : "Saknas.txt", false);  // a module without files is not written
    EXPECT_EQ(writer.Run(""), complete);
    EXPECT_EQ(ReadHost(tree, "ut/Kopia.PBU").substr(0, 2), complete ? "PB" : "de");
    EXPECT_EQ(ListHostTree(tree, "ut"), std::vector<std::string>{"Kopia.PBU"});
  }
}

TEST(BackupEx, RemovableMediaAreAskedForAndCleared) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.MakeFolder("diskett");
  CDriveMappingOverride drive('A', CDriveMapping{tree.Host("diskett"), DRIVE_REMOVABLE});
  tree.Write("diskett/Gammal.PBU", CArchiveBytes().Raw("PB").U(200, 4).U(0, 8).Stamp().bytes);
  tree.Write("diskett/Annat.txt", "inte en kopia");
  tree.Write("src/Firma.txt", "Ny firma");
  prompts.answers = {6};  // clear the earlier archives
  CScriptedBackupEx writer(CPBackup::modeBackup, "FM");
  writer.SetTargetFolder("A:\\");
  writer.SetArchiveName("Kopia");
  writer.AddModule("Bolag", "C:\\src");
  writer.AddFile("*.*", false);
  ASSERT_TRUE(writer.Run(""));
  const std::vector<std::string> expected = {
      "question Katalogen A:\\ innehåller tidigare säkerhetskopior från . Ska dessa tas bort innan den nya "
      "säkerhetskopian skapas?",
      "buttons Säkerhetskopiering klar. [&OK;&Öppna mapp]"};
  EXPECT_TRUE(prompts.shown == expected) << ::testing::PrintToString(prompts.shown);  // volume 1 without asking
  EXPECT_EQ(ListHostTree(tree, "diskett"), (std::vector<std::string>{"Annat.txt", "Kopia.PBU"}));
  prompts.shown.clear();
  prompts.answers = {2};
  EXPECT_EQ(writer.PromptInsertDisk(2), "");
  EXPECT_EQ(prompts.shown, std::vector<std::string>{"question Sätt i diskett 2"});
}

TEST(BackupEx, SendModeMailsTheArchiveThroughTheMailProgram) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.MakeFolder("ut");
  tree.MakeFolder("temp");
  tree.Write("src/Firma.txt", "Ny firma");
  SetTempBase(tree.Host("temp"));
  const CFakeProgram mailer(tree.Host(""), "xdg-email");
  for (const bool hasMailProgram : {true, false}) {
    SCOPED_TRACE(hasMailProgram);
    if (!hasMailProgram) mailer.Hide();
    prompts.shown.clear();
    CScriptedBackupEx sender(CPBackup::modeSend, "FM");
    sender.SetTargetFolder("C:\\ut\\");
    sender.AddModule("Bolag", "C:\\src");
    sender.AddFile("*.*", false);
    EXPECT_TRUE(sender.Run(""));
    const std::string arguments = mailer.Arguments();
    EXPECT_EQ(arguments.find("--attach\n") != std::string::npos, hasMailProgram) << arguments;
    EXPECT_EQ(arguments.find(".PBU\n") != std::string::npos, hasMailProgram) << arguments;
    const bool warned = !prompts.shown.empty() && prompts.shown.back().find("e-postprogram") != std::string::npos;
    EXPECT_EQ(warned, !hasMailProgram);
    EXPECT_TRUE(ListHostTree(tree, "ut").empty()) << "the mail program works on its own copy";
    mailer.Forget();
  }
  SetTempBase("");
}

TEST(BackupEx, SendModeDeletesTheArchiveAfterwards) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  tree.MakeFolder("ut");
  tree.Write("src/Firma.txt", "Ny firma");
  struct CNotMailing : CScriptedBackupEx {
    using CScriptedBackupEx::CScriptedBackupEx;
    int ConfirmSendByMail() override { return 0; }
  };
  CNotMailing sender(CPBackup::modeSend, "FM");
  sender.SetTargetFolder("C:\\ut\\");
  sender.AddModule("Bolag", "C:\\src");
  sender.AddFile("*.*", false);
  EXPECT_TRUE(sender.Run(""));
  EXPECT_TRUE(ListHostTree(tree, "ut").empty());
}
