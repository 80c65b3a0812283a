// Damaged archives and failed restores leave the target as it was and no temporary file behind; the mended
// behaviours of the engine.

#include "framework/filesystem/fileops.h"
#include "platform/base/fileapi.h"
#include "tests/framework/files/backuptestkit.h"

namespace {

constexpr int kCapacity = 30000;

const std::map<std::string, std::string> kArchived = {
    {"BIN/BlkData.bin", NoiseBytes(60000, 11)}, {"Firma.txt", "Ny firma\r\n"}, {"tom.dat", ""}};
const std::map<std::string, std::string> kExisting = {
    {"BIN/BlkData.bin", "gammal data"}, {"Firma.txt", "Gammal firma\r\n"}, {"Extra.txt", "finns kvar"}};

// Writes kArchived into volumes on small disks gathered in C:\arch\; answers the number of volumes.
int WriteSpannedArchive(CScratchTree& tree) {
  for (const auto& [name, content] : kArchived) tree.Write("src/" + name, content);
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  writer.AddModule("Bolag", "C:\\src");
  writer.AddSubmodule("");
  writer.AddFile("*.*", true);
  return WriteOnSmallDisks(tree, writer, kCapacity);
}

void FillTarget(CScratchTree& tree) {
  for (const auto& [name, content] : kExisting) tree.Write("dst/" + name, content);
}

void ExpectTargetUntouched(CScratchTree& tree) {
  std::vector<std::string> names;
  for (const auto& [name, content] : kExisting) {
    names.push_back(name);
    EXPECT_EQ(ReadHost(tree, "dst/" + name), content) << name;
  }
  EXPECT_EQ(ListHostTree(tree, "dst"), names);  // and no temporary file
}

bool Restore(CScriptedBackup& reader) {
  if (reader.ReadArchiveIndex() != 1) return false;
  reader.SetModuleTarget(0, "C:\\dst");
  return reader.Run("C:\\dst");
}

void Truncate(CScratchTree& tree, const std::string& below, size_t size) {
  std::filesystem::resize_file(tree.Host(below), size);
}

void ChangeByte(CScratchTree& tree, const std::string& below, size_t offset, char value) {
  std::fstream file(tree.Host(below), std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(std::streamoff(offset));
  file.put(value);
}

}  // namespace

TEST(BackupDamage, FailedRestoresLeaveTheTargetAsItWas) {
  struct Case {
    const char* name;
    void (*damage)(CScratchTree&);
  };
  const Case cases[] = {
      {"truncated volume", [](CScratchTree& tree) { Truncate(tree, "arch/FM2.PBU", 1000); }},
      // Volume 1 holds the small files first; the large file's stream begins behind its record in volume 1.
      {"changed header byte of the compressed stream",
       [](CScratchTree& tree) {
         const std::string one = ReadHost(tree, "arch/FM1.PBU");
         const size_t record = one.find(std::string("BIN\\BlkData.bin") + '\0');
         ChangeByte(tree, "arch/FM1.PBU", record + 16 + 15 + 15 + 1 + 8 + 8, '\x07');  // the stream's mode byte
       }},
      // This flip breaks the stream's codes, so the reading fails. A flip that only changes a literal byte keeps
      // the stream whole and its length right, and is restored as it reads: neither the archive nor the stream
      // carries a checksum that could tell.
      {"flipped byte inside the compressed body",
       [](CScratchTree& tree) {
         const std::string one = ReadHost(tree, "arch/FM1.PBU");
         const size_t stream = one.find(std::string("BIN\\BlkData.bin") + '\0') + 16 + 15 + 15 + 1 + 8 + 8;
         ASSERT_LT(stream + 2000, one.size());
         ChangeByte(tree, "arch/FM1.PBU", stream + 2000, char(one[stream + 2000] ^ 0x10));
       }},
      {"missing volume", [](CScratchTree& tree) { std::filesystem::remove(tree.Host("arch/FM2.PBU")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchTree tree;
    ASSERT_GE(WriteSpannedArchive(tree), 3);
    c.damage(tree);
    FillTarget(tree);
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    reader.promptsLeft = 5;
    reader.clearBeforeRestore = true;  // the target is emptied only after the whole archive was read
    EXPECT_FALSE(Restore(reader));
    EXPECT_TRUE(reader.Called("OnReadError")) << ::testing::PrintToString(reader.calls);
    EXPECT_FALSE(reader.Called("OnFinished"));
    ExpectTargetUntouched(tree);
  }
}

TEST(BackupDamage, UnsafeNamesAreRefused) {
  for (const char* name : {"..\\x.txt", "a\\..\\..\\x.txt", "C:x.txt", "\\x.txt", "a/b.txt", "a\\\\b.txt", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeRestoreName(name));
    CScratchTree tree;
    CArchiveBytes archive;
    archive.Raw("PB").U(200, 4).U(0, 8).Stamp().Raw("HM").Raw("HS").Text("");
    archive.Raw("HF").Text(name).Stamp().Stamp().U(0, 1).U(1, 8).U(0, 8).Raw("x");
    const size_t index = archive.bytes.size();
    archive.Raw("HI").U(1, 4).Text("Bolag").U(1, 2).U(29, 8).U(0, 4);
    archive.bytes.replace(6, 8, CArchiveBytes().U(index, 8).bytes);
    tree.Write("arch/FM1.PBU", archive.bytes);
    FillTarget(tree);
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    EXPECT_FALSE(Restore(reader));
    EXPECT_TRUE(reader.Called("OnReadError"));
    ExpectTargetUntouched(tree);
    EXPECT_EQ(ListHostTree(tree, "").size(), kExisting.size() + 1);  // the archive and the target, nothing more
  }
  for (const char* name : {"x.txt", "BIN\\BlkData.bin", "a..b\\c", "~$x"}) EXPECT_TRUE(IsSafeRestoreName(name)) << name;
}

TEST(BackupDamage, ClearedTargetHoldsOnlyTheRestoredFiles) {
  CScratchTree tree;
  WriteSpannedArchive(tree);
  FillTarget(tree);
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  reader.clearBeforeRestore = true;
  ASSERT_TRUE(Restore(reader));
  std::vector<std::string> names;
  for (const auto& [name, content] : kArchived) {
    names.push_back(name);
    EXPECT_EQ(ReadHost(tree, "dst/" + name), content) << name;
  }
  EXPECT_EQ(ListHostTree(tree, "dst"), names);
}

TEST(BackupDamage, FailedFinalRenameFailsTheRestore) {
  CScratchTree tree;
  WriteSpannedArchive(tree);
  FillTarget(tree);
  tree.Write("dst/tom.dat/inuti.txt", "en mapp med filens namn");
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  EXPECT_FALSE(Restore(reader));
  EXPECT_FALSE(reader.Called("OnFinished"));
  EXPECT_TRUE(reader.Called("OnWriteError"));
  for (const std::string& name : ListHostTree(tree, "dst")) EXPECT_EQ(name.find("~PBTMP~"), std::string::npos) << name;
}

TEST(BackupDamage, ExistingArchiveIsReplacedOnlyByACompleteOne) {
  CScratchTree tree;
  tree.Write("src/Firma.txt", "Ny firma\r\n");
  tree.Write("arch/FM1.PBU", "den gamla kopian");
  struct CReplacingBackup : CScriptedBackup {
    using CScriptedBackup::CScriptedBackup;
    bool ClearTarget(const char*) override { return true; }  // the user agreed to replace the old archive
  };
  for (int cancelAfter : {0, -1}) {
    SCOPED_TRACE(cancelAfter);
    CReplacingBackup writer(CPBackup::modeBackup, "FM");
    writer.cancelProgressAfter = cancelAfter;
    writer.AddModule("Bolag", "C:\\src");
    writer.AddFile("*.*", false);
    EXPECT_EQ(writer.Run(""), cancelAfter < 0);
    EXPECT_EQ(ListHostTree(tree, "arch"), std::vector<std::string>{"FM1.PBU"});
    const std::string archive = ReadHost(tree, "arch/FM1.PBU");
    if (cancelAfter == 0) {
      EXPECT_EQ(archive, "den gamla kopian");
      const std::vector<std::string> reported = {"OnAborted", "OnWriteError"};
      EXPECT_TRUE(std::search(writer.calls.begin(), writer.calls.end(), reported.begin(), reported.end()) !=
                  writer.calls.end());
    } else {
      EXPECT_EQ(archive.substr(0, 2), "PB");
    }
  }
}
