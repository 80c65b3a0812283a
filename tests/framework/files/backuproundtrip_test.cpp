// Archives written and restored again: one volume, volumes spanned by a small disk's capacity, and the byte layout.

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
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
      {"BIN\\BlkData.bin", NoiseBytes(300000, 7), 1650000000, false},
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
  writer.AddModule("Bolag", "C:\\src");
  writer.AddSubmodule("Data");
  writer.AddFile("*.*", true);
  const int volumes = WriteOnSmallDisks(tree, writer, 100000);
  ASSERT_GE(volumes, 4);  // 300 000 random bytes do not shrink
  for (int n = 1; n <= volumes; ++n) {
    const std::string volume = ReadHost(tree, "arch/FM" + std::to_string(n) + ".PBU");
    SCOPED_TRACE(n);
    if (n < volumes - 1) {
      EXPECT_EQ(volume.size(), 100000u);  // compressed data fills a disk to its last byte
    }
    if (n > 1 && n < volumes - 1) {
      EXPECT_EQ(volume.substr(29, 2), "CF");  // inside the large file's data
    }
  }

  CScriptedBackup reader(CPBackup::modeRestore, "FM", kProgramWord);
  ASSERT_TRUE(RestoreTree(reader, "C:\\dst\\"));
  ExpectTree("C:\\dst\\", SampleTree());
  EXPECT_EQ(ListHostTree(tree, "dst").size(), SampleTree().size());
}

TEST(BackupRoundTrip, FilesSkippedOrRefused) {
  struct Case {
    const char* name;
    std::vector<int> answers;  // of AskOverwriteFile for A, B, C of the first submodule, then D
    std::vector<std::string> restored;
    bool done;
  };
  const Case cases[] = {
      {"all", {}, {"A.TXT", "B.TXT", "C.TXT", "Sub/D.TXT"}, true},
      {"skip only B", {6, 10}, {"A.TXT", "C.TXT", "Sub/D.TXT"}, true},
      {"skip B and the rest of its submodule", {6, 7}, {"A.TXT", "Sub/D.TXT"}, true},
      {"cancel at B", {6, 2}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchTree tree;
    tree.Write("src/A.TXT", "a");
    tree.Write("src/B.TXT", NoiseBytes(9000, 3));  // spans volumes: skipping it crosses volume boundaries
    tree.Write("src/C.TXT", "c");
    tree.Write("src/Sub/D.TXT", "d");
    CScriptedBackup writer(CPBackup::modeBackup, "FM");
    writer.AddModule("Bolag", "C:\\src");
    writer.AddSubmodule("Ett");
    writer.AddFile("*.TXT", false);
    writer.AddSubmodule("Två");
    writer.AddFile("Sub\\*.*", false);
    ASSERT_GE(WriteOnSmallDisks(tree, writer, 4000), 3);
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    reader.overwriteAnswers = c.answers;
    EXPECT_EQ(RestoreTree(reader, "C:\\dst\\"), c.done);
    EXPECT_EQ(ListHostTree(tree, "dst"), c.restored);
  }
}

TEST(BackupRoundTrip, TooLongTemporaryPath) {
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    CScratchTree tree;
    CScriptedPrompts prompts;
    prompts.answers = {button};
    tree.Write("src/" + std::string(200, 'n') + ".txt", "lång");
    tree.Write("src/Kort.txt", "kort");
    CScriptedBackup writer(CPBackup::modeBackup, "FM");
    writer.AddModule("Bolag", "C:\\src");
    writer.AddFile("*.*", false);
    ASSERT_TRUE(writer.Run(""));
    CScriptedBackup reader(CPBackup::modeRestore, "FM");
    const CString target = "C:\\" + CString(std::string(50, 'm')) + "\\";
    EXPECT_EQ(RestoreTree(reader, target), button == 1);  // the first button skips the file, the second cancels
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].substr(0, 18), "buttons Filnamnet ");
    const std::vector<std::string> kept = button == 1 ? std::vector<std::string>{"Kort.txt"} : std::vector<std::string>{};
    EXPECT_EQ(ListHostTree(tree, std::string(50, 'm')), kept);
  }
}

// A run killed while it read leaves temporary files, part of a file each, beside files that are whole. The next
// restore into the same folders removes them before it reads and puts only its own files in place: the whole ones
// stay as they were, also where a leftover has a final name of its own.
TEST(BackupRoundTrip, TemporaryFilesOfAnEarlierRunAreRemovedAndNeverPlaced) {
  CScratchTree tree;
  MakeTree("C:\\src\\", SampleTree());
  CScriptedBackup writer(CPBackup::modeBackup, "FM", kProgramWord);
  ASSERT_TRUE(WriteTree(writer, "C:\\src"));
  tree.Write("dst/Annat/BIN/BlkData.bin", "hel");
  tree.Write("dst/Annat/BIN/~PBTMP~BlkData.bin~PBTMP~", "en del");
  tree.Write("dst/Annat/Rapport.txt~PBTMP~", "en del");
  tree.Write("dst/BIN/~PBTMP~BlkData.bin~PBTMP~", std::string(400000, 'x'));  // a name it writes
  CScriptedBackup reader(CPBackup::modeRestore, "FM", kProgramWord);
  ASSERT_TRUE(RestoreTree(reader, "C:\\dst\\"));
  ExpectTree("C:\\dst\\", SampleTree());
  EXPECT_EQ(ReadHost(tree, "dst/Annat/BIN/BlkData.bin"), "hel");
  std::vector<std::string> expected = ListHostTree(tree, "src");
  expected.push_back("Annat/BIN/BlkData.bin");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListHostTree(tree, "dst"), expected);
}

// Files whose names end in the marks of a placement in progress ("~PBOLD~" set aside, "~PBDEL~" replaced) are
// what a killed older run left, or a copy of them a backup brought from another data folder. Nothing moves a file
// because of its name: the next restore into the same folders puts none of them over the file of their name, and
// leaves them as they lie.
TEST(BackupRoundTrip, FilesNamedAsSetAsideRevertNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> left;  // below dst/Annat/
    std::string blockData, report;                          // afterwards
  };
  const Case cases[] = {
      {"set aside beside a placed file",
       {{"BIN/BlkData.bin~PBOLD~", "gammal hel"},
        {"BIN/~PBTMP~BlkData.bin~PBTMP~", "ny hel"},
        {"Rapport.txt", "ny rapport"},
        {"Rapport.txt~PBOLD~", "gammal rapport"}},
       "",
       "ny rapport"},
      {"set aside beside the user's saved file",
       {{"BIN/BlkData.bin", "sparad efter"},
        {"BIN/BlkData.bin~PBDEL~", "gammal hel"},
        {"Rapport.txt", "ny rapport"},
        {"Rapport.txt~PBOLD~", "gammal rapport"}},
       "sparad efter",
       "ny rapport"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScratchTree tree;
    MakeTree("C:\\src\\", SampleTree());
    CScriptedBackup writer(CPBackup::modeBackup, "FM", kProgramWord);
    ASSERT_TRUE(WriteTree(writer, "C:\\src"));
    for (const auto& [name, bytes] : c.left) tree.Write("dst/Annat/" + name, bytes);
    CScriptedBackup reader(CPBackup::modeRestore, "FM", kProgramWord);
    ASSERT_TRUE(RestoreTree(reader, "C:\\dst\\"));
    ExpectTree("C:\\dst\\", SampleTree());
    EXPECT_EQ(ReadHost(tree, "dst/Annat/BIN/BlkData.bin"), c.blockData);
    EXPECT_EQ(ReadHost(tree, "dst/Annat/Rapport.txt"), c.report);
    std::vector<std::string> expected = ListHostTree(tree, "src");
    for (const auto& [name, bytes] : c.left)
      if (name.find("~PBTMP~") == std::string::npos) {
        EXPECT_EQ(ReadHost(tree, "dst/Annat/" + name), bytes) << name;
        expected.push_back("Annat/" + name);
      }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListHostTree(tree, "dst"), expected);
  }
}
