// The byte layout of a small archive, and archives of the older layout and of stored modules read back.

#include <cstdio>

#include "platform/base/clock.h"
#include "platform/base/fileapi.h"
#include "platform/compress/crc32.h"
#include "platform/compress/implode.h"
#include "tests/framework/files/backuptestkit.h"

namespace {

// Checks the backup engine against archive bytes put together by hand, in both directions. A
// writer's volume is compared with expected bytes or read at fixed offsets, and volumes built with
// CArchiveBytes are given to a reader. The tests share the volumes FM1.PBU and up in the folder
// arch of a scratch tree. A reader has to load the index with ReadArchiveIndex before module
// targets are set and Run restores, because the index tells on which volume and at which offset a
// module begins.
constexpr int64_t kNow = 1718000000;

std::string StampOf(int64_t seconds) { return FormatTimeStamp(seconds).str(); }

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a missing file
// marks the test as failed but lets it run on.
CFileStatus StatusOf(const char* path) {
  CFileStatus status;
  EXPECT_TRUE(CFile::GetStatus(path, status));
  return status;
}

}  // namespace

TEST(BackupLayout, SmallArchiveByteForByte) {
  CScratchTree tree;
  // The header's stamp and the volume's write time come from the clock, so it is held still to
  // make them predictable.
  CClockOverride clock(kNow);
  const std::string text = "Hej hej hej hej hej hej\r\n";
  tree.Write("src/A.TXT", "");
  tree.Write("src/B.TXT", text);
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  ASSERT_TRUE(writer.AddModule("Bolag", "C:\\src"));
  ASSERT_TRUE(writer.AddSubmodule("S"));
  // The pattern begins with a backslash, yet the names in the records below have none.
  ASSERT_TRUE(writer.AddFile("\\*.TXT", false));
  ASSERT_TRUE(writer.Run(""));

  std::string compressed;
  // The expected bytes match only while the engine compresses with this same literal mode and
  // dictionary size.
  ASSERT_EQ(ImplodeBuffer(text, LiteralMode::Ascii, 2048, compressed), CompressResult::Ok);
  const CFileStatus a = StatusOf("C:\\src\\A.TXT"), b = StatusOf("C:\\src\\B.TXT");
  CArchiveBytes records;
  records.Raw("HM").Raw("HS").Text("S");
  records.Raw("HF").Text("A.TXT").Stamp(StampOf(a.m_ctime)).Stamp(StampOf(a.m_mtime)).U(a.m_attribute, 1);
  // An empty file has both its sizes, 0 and 0, and no data behind them.
  records.U(0, 8).U(0, 8);
  records.Raw("HF").Text("B.TXT").Stamp(StampOf(b.m_ctime)).Stamp(StampOf(b.m_mtime)).U(b.m_attribute, 1);
  records.U(text.size(), 8).U(compressed.size(), 8).Raw(compressed);
  CArchiveBytes expected;
  // The 8-byte field holds the offset of the index: a header of 2 + 4 + 8 + 15 = 29 bytes, then
  // the records.
  expected.Raw("PB").U(200, 4).U(29 + records.bytes.size(), 8).Stamp(StampOf(kNow)).Raw(records.bytes);
  // One entry: the name, volume 1, offset 29 just behind the header, and flag 1 for a compressed
  // module.
  expected.Raw("HI").U(1, 4).Text("Bolag").U(1, 2).U(29, 8).U(1, 4);
  EXPECT_EQ(ReadHost(tree, "arch/FM1.PBU"), expected.bytes);

  const CFileStatus volume = StatusOf("C:\\arch\\FM1.PBU");  // the engine's time stamp, archive attribute only
  EXPECT_EQ(volume.m_mtime, kNow);
  EXPECT_EQ(volume.m_attribute, FILE_ATTRIBUTE_ARCHIVE);
}

TEST(BackupLayout, InfoEntriesComeFirstAndAreReadBack) {
  CScratchTree tree;
  tree.Write("src/X.DAT", "x");
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  ASSERT_TRUE(writer.AddModule("Bolag", "C:\\src"));
  ASSERT_TRUE(writer.AddFile("X.DAT", false));
  writer.SetInfo("CompanyType", "AB");
  // Setting a key again replaces its value, so one entry is left, and it stands before the module
  // although it was set later.
  writer.SetInfo("CompanyType", "HB");
  ASSERT_TRUE(writer.Run(""));
  const std::string bytes = ReadHost(tree, "arch/FM1.PBU");
  EXPECT_EQ(bytes.substr(29, 4), "HMHM");  // the info entry's record has nothing behind it

  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  ASSERT_EQ(reader.ReadArchiveIndex(), 1);
  // Keys are found whatever their case. GetModuleName counts data modules only, while GetModules
  // also holds the info entries.
  EXPECT_EQ(reader.GetInfo("companytype"), "HB");
  EXPECT_EQ(reader.GetModuleName(0), "Bolag");
  EXPECT_EQ(reader.GetModules().front()->name, "^~iNfO~^\tCompanyType\tHB");
}

// An archive with part checksums keeps them as one info entry a data module, standing first with the other info
// entries: the check value of the module's name, then of each submodule (its name with its terminator, then each
// file's name with its terminator, both time stamps, attribute byte, size as 8 bytes and uncompressed bytes).
TEST(BackupLayout, PartChecksumsStandFirstAsInfoEntries) {
  CScratchTree tree;
  tree.Write("src/2011/A.TXT", "elva");
  tree.Write("src/2012/B.TXT", "");
  CScriptedBackup writer(CPBackup::modeBackup, "FM");
  writer.SetPartChecksums(true);
  // Info entries separate their parts with tabs, so a tab in a data module's name must not make it
  // pass for one.
  ASSERT_TRUE(writer.AddModule("Bolag\tNamn", "C:\\src"));
  for (const char* part : {"2011", "2012"}) {
    ASSERT_TRUE(writer.AddSubmodule(part));
    ASSERT_TRUE(writer.AddFile((std::string(part) + "\\*.TXT").c_str(), false));
  }
  writer.SetInfo("CompanyType", "AB");
  ASSERT_TRUE(writer.Run(""));
  EXPECT_EQ(ReadHost(tree, "arch/FM1.PBU").substr(29, 6), "HMHMHM");

  // Passing the earlier value in continues the sum, so chained calls give the check value of the
  // joined bytes.
  const auto crc = [](uint32_t value, const std::string& bytes) { return Crc32(value, bytes.data(), bytes.size()); };
  const auto head = [&](uint32_t value, const char* path, const std::string& name, const std::string& content) {
    const CFileStatus status = StatusOf(path);
    const std::string stamps = StampOf(status.m_ctime) + '\0' + StampOf(status.m_mtime) + '\0';
    return crc(crc(crc(value, name + '\0' + stamps + char(status.m_attribute)),
                   CArchiveBytes().U(content.size(), 8).bytes),
               content);
  };
  // The std::string is needed: a bare literal + '\0' is pointer arithmetic and would lose the
  // terminator. Each submodule also starts again from 0, not from this value.
  const uint32_t name = crc(0, std::string("Bolag\tNamn") + '\0');
  const uint32_t first = head(crc(0, std::string("2011") + '\0'), "C:\\src\\2011\\A.TXT", "2011\\A.TXT", "elva");
  const uint32_t second = head(crc(0, std::string("2012") + '\0'), "C:\\src\\2012\\B.TXT", "2012\\B.TXT", "");
  // Eight upper-case digits with leading zeros, so 0x1A2B becomes 00001A2B.
  const auto hex = [](uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return std::string(text);
  };
  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  ASSERT_EQ(reader.ReadArchiveIndex(), 1);
  EXPECT_EQ(reader.GetInfo("Crc32:0").str(), hex(name) + "," + hex(first) + "," + hex(second));
  EXPECT_EQ(reader.GetInfo("companytype"), "AB");
  EXPECT_EQ(reader.GetModuleName(0), "Bolag\tNamn");
  reader.SetModuleTarget(0, "C:\\dst");
  ASSERT_TRUE(reader.Run("C:\\dst"));
  EXPECT_EQ(ReadHost(tree, "dst/2011/A.TXT"), "elva");
}

// Format 150 keeps offsets, sizes and counts in 4 bytes; a stored module (flag 0) holds the raw bytes, which
// continue behind the next volume's plain header.
TEST(BackupLayout, OlderLayoutStoredModuleOverTwoVolumes) {
  CScratchTree tree;
  const std::string content = "0123456789abcdefghij";
  CArchiveBytes one, two;
  one.Raw("PB").U(150, 4).U(0, 4).Stamp();
  one.Raw("HM").Raw("HS").Text("").Raw("HF").Text("SUB\\F.TXT").Stamp("20200102030405").Stamp("20210102030405");
  // A stored file has a single size. Of its 20 bytes, 8 lie in this volume and 12 in the next.
  one.U(FILE_ATTRIBUTE_READONLY, 1).U(content.size(), 4).Raw(content.substr(0, 8));
  two.Raw("PB").U(150, 4).U(0, 4).Stamp().Raw(content.substr(8));
  const size_t indexOffset = 25 + content.size() - 8;  // 25-byte header in the older layout
  two.Raw("HI").U(1, 4).Text("Gammal").U(1, 2).U(25, 4).U(0, 4);
  // The offset field follows the 2-byte mark and the 4-byte format, at bytes 6 to 9. It is filled
  // in afterwards with 25 + 20 - 8 = 37; volume one keeps 0, as it has no index.
  two.bytes.replace(6, 4, CArchiveBytes().U(indexOffset, 4).bytes);
  tree.Write("arch/FM1.PBU", one.bytes);
  tree.Write("arch/FM2.PBU", two.bytes);

  CScriptedBackup reader(CPBackup::modeRestore, "FM");
  ASSERT_EQ(reader.ReadArchiveIndex(), 1);
  // The index was found on volume 2, so the restore has to go back to volume 1, where the module
  // begins.
  EXPECT_EQ(reader.GetCurrentVolume(), 2);
  reader.SetModuleTarget(0, "C:\\dst");
  ASSERT_TRUE(reader.Run("C:\\dst")) << ::testing::PrintToString(reader.calls);
  EXPECT_EQ(ReadHost(tree, "dst/SUB/F.TXT"), content);
  const CFileStatus status = StatusOf("C:\\dst\\SUB\\F.TXT");
  // The second stamp of the record is the write time; the first is the creation time.
  EXPECT_EQ(status.m_mtime, ParseTimeStamp("20210102030405"));
  EXPECT_TRUE(status.m_attribute & FILE_ATTRIBUTE_READONLY);
}

TEST(BackupLayout, VolumeHeaderChecks) {
  struct Case {
    const char* name;
    uint16_t word;
    int32_t format;
    int index;  // of ReadArchiveIndex
    const char* hook;
  };
  // 0x4250 is "PB" with the low byte first. Formats on either side of the readable 150 and 200
  // call the same hook, which is given the number found.
  const Case cases[] = {
      {"newer format", 0x4250, 201, -1, "OnNewerArchiveVersion 201"},
      {"too old format", 0x4250, 99, -1, "OnNewerArchiveVersion 99"},
      {"other kind", 0x4265, 200, -1, "OnWrongArchiveType"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchTree tree;
    // Offset 60 lies beyond the file's 31 bytes, so there is no index to read; the hook called
    // shows which check refused the header.
    tree.Write("arch/FM1.PBU", CArchiveBytes().U(c.word, 2).U(uint32_t(c.format), 4).U(60, 8).Stamp().Raw("HI").bytes);
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    reader.promptsLeft = 2;
    EXPECT_EQ(reader.ReadArchiveIndex(), c.index);
    EXPECT_TRUE(reader.Called(c.hook)) << ::testing::PrintToString(reader.calls);
  }
}

// A stamp is 14 digits from year to second, and parsing then formatting must give back the same
// digits.
TEST(BackupLayout, TimeStamps) {
  EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("20231224153000")), "20231224153000");
  EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("19991231235959")), "19991231235959");
}
