#include "framework/filesystem/paths.h"

#include <gtest/gtest.h>

#include "tests/support/scratchtree.h"

TEST(Paths, Joining) {
  struct Case {
    const char* folder;
    const char* name;
    const char* combined;
  };
  const Case cases[] = {
      {"C:\\A\\", "\\b", "C:\\A\\b"},
      {"C:\\A", "b.txt", "C:\\A\\b.txt"},
      {"C:\\A\\", "b", "C:\\A\\b"},
      {"", "b", "b"},
      {"C:\\A", "", "C:\\A\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(CombinePath(c.folder, c.name), c.combined) << c.folder << " + " << c.name;
  EXPECT_EQ(CombineFolderPath("C:\\A", "b"), "C:\\A\\b\\");
  CString simple = "C:\\A";
  AppendPathSimple(simple, "\\b");
  EXPECT_EQ(simple, "C:\\A\\\\b");
  CString withExtension = "f";
  AppendExtension(withExtension, "txt");
  EXPECT_EQ(withExtension, "f.txt");
  AppendExtension(withExtension, ".gz");
  EXPECT_EQ(withExtension, "f.txt.gz");
  CString empty;
  EXPECT_EQ(AddBackslash(empty), "");
  CString slash = "C:\\A/";
  EXPECT_EQ(AddBackslash(slash), "C:\\A/\\");
  CString doubled = "C:\\A\\\\";
  EXPECT_EQ(RemoveBackslash(doubled), "C:\\A\\");
}

TEST(Paths, Splitting) {
  struct Case {
    const char* path;
    const char* folder;
    const char* title;
    const char* extension;
    const char* parent;
    const char* root;
  };
  const Case cases[] = {
      {"C:\\A\\b.tar.gz", "C:\\A\\", "b.tar", ".gz", "C:\\A\\", "C:\\"},
      {"b", "", "b", "", "", "\\"},
      {"a\\b", "a\\", "b", "", "a\\", "\\"},
      {"C:\\A\\B\\", "C:\\A\\B\\", "", "", "C:\\A\\", "C:\\"},
      {"C:\\", "C:\\", "", "", "C:\\", "C:\\"},
      {"C:/A/f.txt", "C:/A/\\", "f", ".txt", "C:/A/\\", "C:\\"},
      {"\\\\srv\\data\\x\\y.txt", "\\\\srv\\data\\x\\", "y", ".txt", "\\\\srv\\data\\x\\", "\\\\srv\\data\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileTitleOfPath(c.path), c.title) << c.path;
    EXPECT_EQ(GetExtensionOfPath(c.path), c.extension) << c.path;
    EXPECT_EQ(GetFileNameOfPath(c.path), CString(c.title) + c.extension) << c.path;
    EXPECT_EQ(GetParentFolder(c.path), c.parent) << c.path;
    EXPECT_EQ(GetPathRoot(c.path), c.root) << c.path;
  }
  EXPECT_EQ(GetParentFolder("C:\\A\\B"), "C:\\A\\");
  CString server, share, drive, directory, name, extension;
  SplitPathEx("\\\\srv\\data\\dir\\f.txt", &server, &share, &drive, &directory, &name, &extension);
  EXPECT_EQ(server, "\\\\srv");
  EXPECT_EQ(share, "data");
  EXPECT_EQ(drive, "");
  EXPECT_EQ(directory, "\\dir\\");
  EXPECT_EQ(name, "f");
  EXPECT_EQ(extension, ".txt");
  CString untouched = "keep";
  SplitPath("C:\\x.y", nullptr, &untouched, nullptr);
  EXPECT_EQ(untouched, "x.y");
}

TEST(Paths, FileNames) {
  EXPECT_EQ(GetInvalidNameChars(), "<>:\"/\\|*?\t\r\n");
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {" leading", true}, {"trailing ", false}, {"", false},    {" .", false},
      {"what?", false},   {"..", false},        {"a.b", true},  {"tab\there", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << "[" << c.name << "]";
  EXPECT_EQ(MakeValidFileName("a:b"), "a_b");
  EXPECT_EQ(MakeValidFileName("   "), "_");
  EXPECT_EQ(MakeValidFileName(".."), "_.._");
  EXPECT_EQ(MakeValidFileName(" . "), "_._");
  EXPECT_EQ(MakeValidFileName(CString('x', 300)), CString('x', 255));
}

// Texts from a closing's data taken into file names: nothing that could lead the name out of its folder survives.
TEST(Paths, FileNamePartsFromTexts) {
  struct Case {
    const char* text;
    const char* chars;  // FileNameCharsOf
    const char* part;   // MakeFileNamePart
  };
  const Case cases[] = {
      {"Ek & Son AB", "Ek & Son AB", "Ek & Son AB"},
      {"\\..\\..\\BOLAG", "....BOLAG", "....BOLAG"},
      {"../../ab", "....ab", "....ab"},
      {"C:\\Windows", "CWindows", "CWindows"},
      {"a/b:c*d?e\"f<g>h|i", "abcdefghi", "abcdefghi"},
      {"rad\r\nbrytning\t\x01", "radbrytning", "radbrytning"},
      {"..", "..", "_"},
      {"\\..", "..", "_"},
      {"Namn. ", "Namn. ", "Namn"},
      {"", "", "_"},
      {"Trä \xE5r", "Trä \xE5r", "Trä \xE5r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameCharsOf(c.text), c.chars) << "[" << c.text << "]";
    EXPECT_EQ(MakeFileNamePart(c.text), c.part) << "[" << c.text << "]";
    const CString part = MakeFileNamePart(c.text);
    EXPECT_TRUE(IsValidFileName(part)) << "[" << c.text << "]";
    EXPECT_EQ(GetFileNameOfPath(CString("C:\\Ut\\") + part), part) << "[" << c.text << "]";
  }
}

TEST(Paths, CheckPathAndExistence) {
  CScratchTree tree;
  tree.Write("Data/f.txt");
  struct Case {
    const char* path;
    int code;
  };
  const Case cases[] = {
      {"C:\\Data", 0},
      {"C:\\data\\", 0},
      {"C:\\Data\\F.TXT", 1},
      {"C:\\Data\\missing.txt", 2},
      {"missing.txt", 2},
      {"C:\\Missing\\x.txt", 3},
      {"Q:\\Data", 3},
      {"\\\\srv\\share\\x", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckPath(c.path), c.code) << c.path;
  EXPECT_TRUE(PathExists("C:\\Data"));
  EXPECT_FALSE(PathExists("C:\\Data\\f.txt"));
  EXPECT_TRUE(FileExists("C:\\Data\\f.txt"));
  EXPECT_TRUE(FileExists("C:\\Data"));
  EXPECT_TRUE(FileExists("C:\\Data\\*.txt"));
  EXPECT_FALSE(FileExists("C:\\"));
  EXPECT_FALSE(FileExists(("C:\\" + std::string(270, 'x')).c_str()));
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Data"));
  EXPECT_EQ(GetCurrentDir(), "C:\\Data");
}

TEST(Paths, SpecialFoldersAndTheirDisplayNames) {
  CScratchTree tree;
  tree.MakeFolder("Users/Dokument");
  CSpecialFolderOverride documents(CSIDL_PERSONAL, tree.Host("Users/Dokument"));
  CString path;
  ASSERT_TRUE(GetSpecialFolderPath(path, CSIDL_PERSONAL));
  EXPECT_EQ(path, "C:\\Users\\Dokument\\");
  CString display;
  ASSERT_TRUE(GetSpecialFolderDisplayName(display, CSIDL_PERSONAL));
  EXPECT_EQ(display, "Dokument");
  EXPECT_EQ(SpecialFolderToDisplayName("C:\\users\\dokument\\Bolag\\x.bin", CSIDL_PERSONAL), "Dokument\\Bolag\\x.bin");
  EXPECT_EQ(SpecialFolderToDisplayName("C:\\Users\\Dokument", CSIDL_PERSONAL), "Dokument\\");
  EXPECT_EQ(SpecialFolderToDisplayName("D:\\Other", CSIDL_PERSONAL), "D:\\Other");
  EXPECT_EQ(DisplayNameToSpecialFolder("Dokument\\Bolag", CSIDL_PERSONAL), "C:\\Users\\Dokument\\Bolag");
  EXPECT_EQ(DisplayNameToSpecialFolder("dokument", CSIDL_PERSONAL), "C:\\Users\\Dokument\\");
  EXPECT_EQ(ReplaceSpecialFolderPrefix("C:\\Users\\Dokument\\a.txt", CSIDL_PERSONAL, "<DOC>"), "<DOC>\\a.txt");
  EXPECT_EQ(RestoreSpecialFolderPrefix("<doc>\\a.txt", CSIDL_PERSONAL, "<DOC>"), "C:\\Users\\Dokument\\a.txt");
  {
    CSpecialFolderOverride missing(CSIDL_PERSONAL, "");
    EXPECT_FALSE(GetSpecialFolderPath(path, CSIDL_PERSONAL));
    EXPECT_EQ(path, "");
    EXPECT_EQ(SpecialFolderToDisplayName("C:\\Users\\Dokument\\x", CSIDL_PERSONAL), "C:\\Users\\Dokument\\x");
  }
}

TEST(Paths, FindCdDriveSkipsTheFloppyLetters) {
  CScratchTree tree;
  EXPECT_EQ(FindCdDrive(), "");
  CDriveMappingOverride floppyCd('A', CDriveMapping{tree.Root(), DRIVE_CDROM});
  EXPECT_EQ(FindCdDrive(), "");
  CDriveMappingOverride cdG('G', CDriveMapping{tree.Root(), DRIVE_CDROM});
  CDriveMappingOverride cdE('E', CDriveMapping{tree.Root(), DRIVE_CDROM});
  EXPECT_EQ(FindCdDrive(), "E:\\");
}
