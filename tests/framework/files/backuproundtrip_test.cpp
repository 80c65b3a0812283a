// Archives written and restored again: one volume, volumes spanned by a small disk's capacity, and the byte layout.

#include <random>

#include "framework/types/fileops.h"
#include "framework/types/paths.h"
#include "platform/base/clock.h"
#include "platform/base/fileapi.h"
#include "platform/compress/implode.h"
#include "tests/framework/files/backuptestkit.h"

namespace {

constexpr uint16_t kProgramWord = 0x4265;

struct CTreeFile {
  CString name;  // below the module's folder, Windows-1252
  std::string content;
  int64_t writeTime;
  bool readOnly;
};

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& ch : bytes) ch = char(random() & 0xFF);
  return bytes;
}

void CreateFolderPathFor(const CString& path) { CreateFolderPath(GetFolderOfPath(path)); }

void WriteWindowsFile(const CString& path, const std::string& content, int64_t writeTime, bool readOnly) {
  CreateFolderPathFor(path);
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  file.Write(content.data(), UINT(content.size()));
  file.Close();
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(path, status));
  status.m_mtime = writeTime;
  status.m_attribute = readOnly ? BYTE(FILE_ATTRIBUTE_READONLY) : BYTE(0);
  CFile::SetStatus(path, status);
}

std::string ReadWindowsFile(const CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return "<missing>";
  std::string content(size_t(file.GetLength()), '\0');
  file.Read(content.data(), UINT(content.size()));
  return content;
}

std::vector<CTreeFile> SampleTree() {
  return {
      {"Årsbokslut för företaget.txt", "Balansräkning och resultaträkning\r\n", 1700000000, false},
      {"tom.dat", "", 1600000000, false},
      {"BIN\\BlkData.bin", RandomBytes(300000, 7), 1650000000, false},
      {"BIN\\Låst.ini", "[Inställningar]\r\nSkrivskydd=1\r\n", 1690000000, true},
  };
}

void MakeTree(const CString& folder, const std::vector<CTreeFile>& files) {
  for (const CTreeFile& file : files) WriteWindowsFile(folder + file.name, file.content, file.writeTime, file.readOnly);
}

// Every file of the tree is in the folder with its content, write time and read-only flag.
void ExpectTree(const CString& folder, const std::vector<CTreeFile>& files) {
  for (const CTreeFile& file : files) {
    const CString path = folder + file.name;
    SCOPED_TRACE(path.str());
    EXPECT_TRUE(ReadWindowsFile(path) == file.content);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_mtime, file.writeTime);
    EXPECT_EQ((status.m_attribute & FILE_ATTRIBUTE_READONLY) != 0, file.readOnly);
  }
}

bool WriteTree(CScriptedBackup& writer, const CString& source) {
  EXPECT_TRUE(writer.AddModule("Bolag", source));
  EXPECT_TRUE(writer.AddSubmodule("Data"));
  EXPECT_TRUE(writer.AddFile("*.*", true));
  return writer.Run("");
}

bool RestoreTree(CScriptedBackup& reader, const CString& target) {
  if (reader.ReadArchiveIndex() != 1) return false;
  reader.SetModuleTarget(0, target);
  return reader.Run(target);
}

}  // namespace

TEST(BackupRoundTrip, OneVolumeKeepsContentsTimesAndReadOnly) {
  CScratchTree tree;
  MakeTree("C:\\src\\", SampleTree());
  CScriptedBackup writer(CPBackup::modeBackup, "FM", kProgramWord);
  ASSERT_TRUE(WriteTree(writer, "C:\\src"));
  EXPECT_EQ(writer.GetCurrentVolume(), 1);
  EXPECT_EQ(ListHostTree(tree, "arch"), std::vector<std::string>{"FM1.PBU"});

  CScriptedBackup reader(CPBackup::modeRestore, "FM", kProgramWord);
  ASSERT_TRUE(RestoreTree(reader, "C:\\dst\\"));
  ExpectTree("C:\\dst\\", SampleTree());
  EXPECT_EQ(ListHostTree(tree, "dst").size(), SampleTree().size());  // no temporary file left
  EXPECT_TRUE(reader.Called("OnFinished"));
}

TEST(BackupRoundTrip, SeveralVolumesOnSmallDisks) {
  CScratchTree tree;
  MakeTree("C:\\src\\", SampleTree());
  CScriptedBackup writer(CPBackup::modeBackup, "FM", kProgramWord);
  writer.capacity = 100000;
  writer.volumeFolders.clear();
  for (int n = 1; n <= 12; ++n) writer.volumeFolders.push_back("C:\\d" + std::to_string(n) + "\\");
  ASSERT_TRUE(WriteTree(writer, "C:\\src")) << ::testing::PrintToString(writer.calls);
  const int volumes = writer.GetCurrentVolume();
  ASSERT_GE(volumes, 4);  // 300 000 random bytes do not shrink
  std::filesystem::create_directories(tree.Host("arch"));
  for (int n = 1; n <= volumes; ++n) {
    const std::string name = "FM" + std::to_string(n) + ".PBU";
    const std::string volume = ReadHost(tree, "d" + std::to_string(n) + "/" + name);
    SCOPED_TRACE(name);
    if (n < volumes - 1) {
      EXPECT_EQ(volume.size(), 100000u);  // compressed data fills a disk to its last byte
    }
    if (n > 1 && n < volumes - 1) {
      EXPECT_EQ(volume.substr(29, 2), "CF");  // inside the large file's data
    }
    std::filesystem::copy_file(tree.Host("d" + std::to_string(n) + "/" + name), tree.Host("arch/" + name),
                               std::filesystem::copy_options::none);
  }

  CScriptedBackup reader(CPBackup::modeRestore, "FM", kProgramWord);
  ASSERT_TRUE(RestoreTree(reader, "C:\\dst\\"));
  ExpectTree("C:\\dst\\", SampleTree());
  EXPECT_EQ(ListHostTree(tree, "dst").size(), SampleTree().size());
}
