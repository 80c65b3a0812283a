// The content model (modules, submodules, files, info entries), the default hooks and the salvage read.

#include "framework/files/backupstrings.h"
#include "framework/filesystem/tempfiles.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "tests/framework/files/backuptestkit.h"

namespace {

std::vector<std::string> ModuleNames(const CPBackup& backup) {
  std::vector<std::string> names;
  for (const auto& module : backup.GetModules()) {
    std::string line = module->name.str() + ":";
    for (const auto& submodule : module->submodules) {
      line += " [" + submodule->name.str() + "]";
      for (const auto& file : submodule->files) line += " " + file->name.str();
    }
    names.push_back(line);
  }
  return names;
}

class CAnsweringBackup : public CPBackup {
 public:
  using CPBackup::CPBackup;
  int duplicateAnswer = 6;
  int OnDuplicateModule() override { return duplicateAnswer; }
  int OnDuplicateSubmodule() override { return duplicateAnswer; }
};

}  // namespace

TEST(BackupContents, ModulesSubmodulesAndFiles) {
  CScratchTree tree;
  tree.Write("a/BOLAG.BIN");
  tree.Write("a/Sub/X.DAT");
  tree.Write("a/Sub/Y~PBTMP~");  // left by an interrupted restore: deleted, not listed
  tree.Write("b/Z.DAT");
  CAnsweringBackup backup(CPBackup::modeBackup, "FM");
  ASSERT_TRUE(backup.AddModule("Tom", "C:\\x"));
  ASSERT_TRUE(backup.AddModule("Bolag", "C:\\a"));  // the module without submodules is dropped
  ASSERT_TRUE(backup.AddFile("\\BOLAG.BIN", true));  // an unnamed submodule is made for it
  ASSERT_TRUE(backup.AddSubmodule("A"));
  ASSERT_TRUE(backup.AddSubmodule("B"));  // A, still without files, is dropped
  ASSERT_TRUE(backup.AddFile("Sub\\*.*", true));
  ASSERT_TRUE(backup.AddModule("bolag", "C:\\b"));  // the same name without regard to case replaces it
  ASSERT_TRUE(backup.AddFile("*.*", false));
  const std::vector<std::string> replaced = {"bolag: [] Z.DAT"};
  EXPECT_EQ(ModuleNames(backup), replaced);
  EXPECT_FALSE(tree.Exists("a/Sub/Y~PBTMP~"));

  CAnsweringBackup kept(CPBackup::modeBackup, "FM");
  kept.duplicateAnswer = 7;
  ASSERT_TRUE(kept.AddModule("Bolag", "C:\\a"));
  ASSERT_TRUE(kept.AddFile("\\BOLAG.BIN", true));
  ASSERT_TRUE(kept.AddSubmodule("B"));
  ASSERT_TRUE(kept.AddFile("Sub\\*.*", true));
  EXPECT_FALSE(kept.AddModule("BOLAG", "C:\\b"));
  const std::vector<std::string> original = {"Bolag: [] \\BOLAG.BIN [B] Sub\\X.DAT"};
  EXPECT_EQ(ModuleNames(kept), original);
}

TEST(BackupContents, InfoEntriesAndModes) {
  CPBackup writer(CPBackup::modeSend, "FM");
  writer.SetInfo("CompanyType", "AB");
  writer.SetInfo("Year", "2024");
  writer.SetInfo("companytype", "HB");
  EXPECT_EQ(writer.GetInfo("COMPANYTYPE"), "HB");
  EXPECT_EQ(writer.GetInfo("Saknas"), "");
  EXPECT_EQ(writer.GetModuleCount(), 2);
  EXPECT_EQ(writer.GetModuleName(0), "");  // only a reader names modules

  CPBackup reader(CPBackup::modeRestore, "FM");
  EXPECT_FALSE(reader.AddModule("A", "C:\\"));
  EXPECT_FALSE(reader.AddSubmodule("A"));
  EXPECT_FALSE(reader.AddFile("*.*", true));
}

TEST(BackupContents, ModuleNamesByNumberAmongDataModules) {
  CScratchTree tree;
  tree.Write("src/F.DAT");
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  for (const char* name : {"Ett", "Två", "Tre"}) {
    writer.AddModule(name, "C:\\src");
    writer.AddFile("F.DAT", false);
  }
  writer.SetInfo("Nyckel", "Värde");
  ASSERT_TRUE(writer.Run(""));
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  ASSERT_EQ(reader.ReadArchiveIndex(), 3);
  const std::vector<std::pair<int, std::string>> cases = {{1, "Två"}, {2, "Tre"}, {0, "Ett"}, {5, "Tre"}, {-1, ""}};
  for (const auto& [n, name] : cases) EXPECT_TRUE(reader.GetModuleName(n) == name.c_str()) << n;
  reader.SetModuleTarget(7, "C:\\ingen");  // beyond the list: nothing changes
  for (const auto& module : reader.GetModules()) EXPECT_EQ(module->selected, 0);
  reader.SetModuleTarget(1, "C:\\dst");
  ASSERT_TRUE(reader.Run("C:\\dst"));
  EXPECT_EQ(ListHostTree(tree, "dst"), std::vector<std::string>{"F.DAT"});
}

TEST(BackupHooks, DefaultTextsAndAnswers) {
  CScratchTree tree;
  CScriptedPrompts prompts;
  prompts.answers = {1, 2, 1};
  CPBackup backup(CPBackup::modeBackup, "Backup");
  CPBackup restore(CPBackup::modeRestore, "Backup");
  EXPECT_EQ(backup.PromptInsertDisk(-1), "A:\\");
  EXPECT_EQ(backup.PromptInsertDisk(3), "");
  EXPECT_EQ(restore.PromptInsertRestoreDisk(2), "A:\\");
  EXPECT_EQ(backup.OnWriteError(), 3);
  EXPECT_EQ(restore.OnReadError(""), 3);
  EXPECT_EQ(backup.OnFolderMissing("C:\\X\\"), 6);
  tree.Write("ut/Backup1.PBU");
  EXPECT_FALSE(backup.ClearTarget("C:\\ut\\"));
  tree.MakeFolder("tom");
  EXPECT_TRUE(backup.ClearTarget("C:\\tom\\"));
  const std::vector<std::string> expected = {
      "question Sätt i sista disketten",
      "question Sätt i diskett 3",
      "question Sätt i diskett 2",
      "warning Skrivfel. Säkerhetskopieringen avbryts.",
      "warning Läsfel. Återställningen avbryts.",
      "warning Katalogen " + std::string(PathAsUserKnowsIt("C:\\X\\")) + " finns inte.",
      "warning Disketten innehåller redan en säkerhetskopia.",
  };
  EXPECT_TRUE(prompts.shown == expected) << ::testing::PrintToString(prompts.shown);
  EXPECT_TRUE(tree.Exists("ut/Backup1.PBU"));

  const std::pair<const char*, int> titles[] = {{"Backup12", 12}, {"Backup", 0}, {"Backupx", 0}, {"Backup7a", 7}};
  for (const auto& [title, volume] : titles) EXPECT_EQ(backup.GetVolumeNumber(title), volume) << title;
  EXPECT_EQ(backup.GetMailRequest(), "\x01\x01\x01\x01\x01" "Backup-1.PBU");
}

TEST(BackupSalvage, ModulesIntoTheSalvageFolder) {
  CScratchTree tree;
  tree.Write("a/Ett.txt", "första");
  tree.Write("b/Sub/Andra.txt", "andra");
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  writer.AddModule("A", "C:\\a");
  writer.AddFile("*.*", false);
  writer.AddModule("B", "C:\\b");
  writer.AddFile("*.*", true);
  ASSERT_TRUE(writer.Run("")) << ::testing::PrintToString(writer.calls);
  tree.Write("temp/SeqBackupRead/Gammal.txt", "från förra läsningen");

  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  reader.SetSalvage(true);
  EXPECT_EQ(reader.ReadArchiveIndex(), -1);
  EXPECT_TRUE(reader.Called("OnReadError")) << ::testing::PrintToString(reader.calls);  // ends at the index
  const std::string folder = tree.Root() + "/temp/SeqBackupRead/";
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"Ett.txt", "Module2/Sub/Andra.txt"};
  EXPECT_TRUE(names == expected) << ::testing::PrintToString(names);
}
