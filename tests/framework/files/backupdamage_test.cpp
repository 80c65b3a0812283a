// Damaged archives and failed restores leave the target as it was and no temporary file behind; the mended
// behaviours of the engine.

#include "framework/filesystem/fileops.h"
#include "framework/messages/logsink.h"
#include "platform/base/fileapi.h"
#include "tests/framework/files/backuptestkit.h"
#include "tests/support/fulldisk.h"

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

namespace {

// Two submodules of text files, written with or without part checksums into C:\arch\; the archive's bytes.
std::string WriteTwoParts(CScratchTree& tree, bool checksums) {
  std::string report;
  for (int line = 0; line < 400; ++line) report += "Rapport rad " + std::to_string(line * 7919 % 1000) + "\r\n";
  tree.Write("src/2011/BIN/BlkData.bin", NoiseBytes(3000, 5));
  tree.Write("src/2011/Rapport.txt", report);
  tree.Write("src/2012/BIN/BlkData.bin", NoiseBytes(2000, 6));
  tree.Write("src/2012/Rapport.txt", "tolv");
  std::filesystem::remove_all(tree.Host("arch"));
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  writer.SetPartChecksums(checksums);
  writer.AddModule("Bolag", "C:\\src");
  for (const char* part : {"2011", "2012"}) {
    writer.AddSubmodule(part);
    writer.AddFile((std::string(part) + "\\*.*").c_str(), true);
  }
  EXPECT_TRUE(writer.Run(""));
  return ReadHost(tree, "arch/FM1.PBU");
}

// Restores the archive's one module into C:\dst; true when the engine reports the restore done.
bool RestoreInto(CScratchTree& tree, const std::string& archive, std::vector<std::string>* calls = nullptr) {
  tree.Write("arch/FM1.PBU", archive);
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  reader.promptsLeft = 2;
  const bool done = Restore(reader);
  if (calls) *calls = reader.calls;
  return done;
}

// The host files below dst with their bytes.
std::map<std::string, std::string> Restored(CScratchTree& tree) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListHostTree(tree, "dst")) files[name] = ReadHost(tree, "dst/" + name);
  return files;
}

size_t StreamOf(const std::string& archive, const std::string& name) {
  const size_t record = archive.find(name + '\0');
  return record == std::string::npos ? record : record + name.size() + 1 + 15 + 15 + 1 + 8 + 8;
}

}  // namespace

// A changed byte can leave the compressed stream whole and its length right: nothing but a check value tells. An
// archive written with part checksums refuses such a stream; one without them cannot tell it (the format has no
// check of its own), which is why the program's backups carry them.
TEST(BackupDamage, PartChecksumsRefuseAChangeThatKeepsTheStreamWhole) {
  CScratchTree tree;
  const std::string plain = WriteTwoParts(tree, false);
  const std::string checked = WriteTwoParts(tree, true);
  const std::string name = "2011\\Rapport.txt";
  const size_t plainStream = StreamOf(plain, name), checkedStream = StreamOf(checked, name);
  ASSERT_NE(plainStream, std::string::npos);
  ASSERT_NE(checkedStream, std::string::npos);
  ASSERT_EQ(plain.substr(plainStream, 200), checked.substr(checkedStream, 200)) << "the same stream in both";
  ASSERT_TRUE(RestoreInto(tree, checked));
  const std::map<std::string, std::string> whole = Restored(tree);
  int found = 0;
  for (size_t at = 2; at < 400 && found < 3; ++at) {
    for (const int bit : {0x01, 0x10, 0x80}) {
      std::string changed = plain;
      changed[plainStream + at] = char(changed[plainStream + at] ^ bit);
      std::filesystem::remove_all(tree.Host("dst"));
      if (!RestoreInto(tree, changed) || Restored(tree) == whole) continue;
      ++found;  // restored, and not as written
      SCOPED_TRACE(at);
      std::string refused = checked;
      refused[checkedStream + at] = char(refused[checkedStream + at] ^ bit);
      std::filesystem::remove_all(tree.Host("dst"));
      tree.Write("dst/2011/Rapport.txt", "gammal");
      std::vector<std::string> calls;
      EXPECT_FALSE(RestoreInto(tree, refused, &calls));
      EXPECT_TRUE(std::find(calls.begin(), calls.end(), "damaged at Bolag/2011") != calls.end())
          << ::testing::PrintToString(calls);
      EXPECT_EQ(ListHostTree(tree, "dst"), std::vector<std::string>{"2011/Rapport.txt"});
      EXPECT_EQ(ReadHost(tree, "dst/2011/Rapport.txt"), "gammal");
      break;
    }
  }
  EXPECT_GT(found, 0) << "no change kept the stream whole: the test shows nothing";
}

// Records cut short or lost inside a module do not end it early: its records must reach the next one the index
// names. Without checksums, a file record whose size and count were zeroed once restored as an empty file, and
// the bytes behind it ended the submodule and the module.
TEST(BackupDamage, AModuleMustEndWhereTheIndexPutsTheNextRecord) {
  CScratchTree tree;
  const std::string plain = WriteTwoParts(tree, false);
  const std::string name = "2011\\Rapport.txt";
  const size_t sizeField = StreamOf(plain, name) - 16;
  struct Case {
    const char* what;
    size_t at;
    size_t count;
  } const cases[] = {
      {"size and count of a file zeroed", sizeField, 16},
      {"the tag of the second submodule zeroed", plain.find(std::string("HS\x05\0\0\0" "2012", 10)), 2},
      {"64 zero bytes over a file's head", plain.find(name) - 4, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.at, std::string::npos);
    std::string damaged = plain;
    damaged.replace(c.at, c.count, std::string(c.count, '\0'));
    std::filesystem::remove_all(tree.Host("dst"));
    tree.Write("dst/2011/Rapport.txt", "gammal");
    std::vector<std::string> calls;
    EXPECT_FALSE(RestoreInto(tree, damaged, &calls));
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "OnReadError") != calls.end()) << ::testing::PrintToString(calls);
    EXPECT_EQ(ListHostTree(tree, "dst"), std::vector<std::string>{"2011/Rapport.txt"});
    EXPECT_EQ(ReadHost(tree, "dst/2011/Rapport.txt"), "gammal");
  }
  std::filesystem::remove_all(tree.Host("dst"));
  EXPECT_TRUE(RestoreInto(tree, plain)) << "the archive itself reads whole";
}

// A restore that fails leaves no folder it made behind, and names the part it failed in: damage, or a file that
// could not be written.
TEST(BackupDamage, AFailedRestoreRemovesTheFoldersItMadeAndNamesThePart) {
  CScratchTree tree;
  const std::string checked = WriteTwoParts(tree, true);
  std::string damaged = checked;
  const size_t stream = StreamOf(damaged, "2012\\BIN\\BlkData.bin");
  ASSERT_NE(stream, std::string::npos);
  damaged[stream] = '\x07';  // the stream's mode byte
  std::vector<std::string> calls;
  EXPECT_FALSE(RestoreInto(tree, damaged, &calls));
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "damaged at Bolag/2012") != calls.end())
      << ::testing::PrintToString(calls);
  EXPECT_FALSE(tree.Exists("dst")) << "the target and every folder below it were made by the restore";

  tree.Write("arch/FM1.PBU", checked);
  {
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    CFullDisk full(1500);  // the first BIN\BlkData.bin is larger
    EXPECT_FALSE(Restore(reader));
    calls = reader.calls;
  }
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "write failed at Bolag/2011") != calls.end())
      << ::testing::PrintToString(calls);
  EXPECT_FALSE(tree.Exists("dst"));
  EXPECT_TRUE(RestoreInto(tree, checked, &calls));
  EXPECT_EQ(ReadHost(tree, "dst/2012/Rapport.txt"), "tolv");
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

// A restore whose files cannot all take their names changes nothing: each final name is checked before the first
// move, whether or not the target is to be cleared, and the folders made for the refused archive go. The debug log
// names the folder whose files could not take their names.
TEST(BackupDamage, AFinalNameThatCannotBeTakenLeavesTheTargetByteForByte) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "cleared target" : "target kept");
    CScratchTree tree;
    WriteSpannedArchive(tree);
    FillTarget(tree);
    tree.Write("dst/tom.dat/inuti.txt", "en mapp med filens namn");
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    reader.clearBeforeRestore = clear;
    CLogSinkCapture log;
    EXPECT_FALSE(Restore(reader));
    EXPECT_EQ(log.Lines(), std::vector<CString>{"Error in RenameAllTempFiles('C:\\dst\\')."});
    EXPECT_FALSE(reader.Called("OnFinished"));
    EXPECT_TRUE(reader.Called("OnWriteError"));
    for (const auto& [name, content] : kExisting) EXPECT_EQ(ReadHost(tree, "dst/" + name), content) << name;
    EXPECT_EQ(ReadHost(tree, "dst/tom.dat/inuti.txt"), "en mapp med filens namn");
    EXPECT_EQ(ListHostTree(tree, "dst"),
              (std::vector<std::string>{"BIN/BlkData.bin", "Extra.txt", "Firma.txt", "tom.dat/inuti.txt"}));
  }
}

// An archive holding a file and a folder of one name: the archive of a file "aa.txt" and a folder "ab.txt" with the
// folder's name changed in its bytes.
TEST(BackupDamage, AFileAndAFolderOfOneNameAreRefusedLeavingNoFolder) {
  CScratchTree tree;
  tree.Write("src/aa.txt", "filen");
  tree.Write("src/ab.txt/djup/y.txt", "i mappen");
  {
    CScriptedBackup writer(CPBackup::modeBackup, "FM");
    writer.AddModule("Bolag", "C:\\src");
    writer.AddSubmodule("");
    writer.AddFile("*.*", true);
    ASSERT_EQ(WriteOnSmallDisks(tree, writer, 1 << 20), 1);
  }
  std::string archive = ReadHost(tree, "arch/FM1.PBU");
  const size_t at = archive.find("ab.txt\\djup");
  ASSERT_NE(at, std::string::npos);
  archive[at + 1] = 'a';
  tree.Write("arch/FM1.PBU", archive);
  FillTarget(tree);
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  EXPECT_FALSE(Restore(reader));
  EXPECT_FALSE(reader.Called("OnFinished"));
  ExpectTargetUntouched(tree);
  EXPECT_FALSE(tree.Exists("dst/aa.txt")) << "the folder made for the archive is removed";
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
