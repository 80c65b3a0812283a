// "BlkOLE.bin" as bytes: the empty list's fixture, items written and read back, and damaged files read as nothing.

#include "tests/windows/forms/ole/olebench.h"
#include "windows/forms/ole/olefile.h"

namespace {

TEST(OleFileTest, AnEmptyListIsTheFixtureAndReadsBackEmpty) {
  const std::string fixture = ReadFixture("empty_list.bin");
  ASSERT_EQ(fixture.size(), 16u);
  EXPECT_EQ(EncodeOleFile({}), fixture);
  std::vector<COleFileItem> items{COleFileItem{7, "x.pdf", "pdf", "x"}};
  EXPECT_TRUE(DecodeOleFile(fixture, items));
  EXPECT_TRUE(items.empty());
}

TEST(OleFileTest, ItemsComeBackAsWrittenInTheirOrder) {
  const std::vector<COleFileItem> items{
      COleFileItem{42, "Årsbokslut ö.pdf", "pdf", std::string("%PDF\0\x01\xFF", 7)},
      COleFileItem{0xFFFFFFFF, "", "", ""},
      COleFileItem{42, "b.png", "png", "second of the same appendix"},
  };
  const std::string bytes = EncodeOleFile(items);
  std::vector<COleFileItem> read;
  ASSERT_TRUE(DecodeOleFile(bytes, read));
  EXPECT_EQ(read, items);
}

TEST(OleFileTest, DamagedFilesReadAsNothing) {
  const std::string good = EncodeOleFile({COleFileItem{5, "a.txt", "txt", "abc"}});
  std::string badMagic = good, newer = good, manyItems = good, longBytes = good;
  badMagic[0] = 'X';
  newer[8] = 2;
  manyItems[12] = 2;
  longBytes[good.size() - 7] = 4;  // the bytes' length one more than the file holds
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another magic", badMagic},
      {"a newer version", newer},
      {"more items than written", manyItems},
      {"bytes running past the end", longBytes},
      {"cut in the middle", good.substr(0, good.size() - 2)},
      {"a byte after the last item", good + "x"},
      {"a count no file can hold", std::string(kOleFileMagic, 8) + std::string("\x01\0\0\0\xFF\xFF\xFF\xFF", 8)},
  };
  for (const auto& c : cases) {
    std::vector<COleFileItem> items{COleFileItem{1, "kept?", "", ""}};
    EXPECT_FALSE(DecodeOleFile(c.bytes, items)) << c.what;
    EXPECT_TRUE(items.empty()) << c.what;
  }
}

TEST(OleFileTest, SafeNamesKeepTheCopyInItsFolder) {
  const struct {
    const char* given;
    const char* name;
    const char* kind;
  } cases[] = {
      {"..\\..\\Windows\\evil.txt", "evil.txt", "txt"},
      {"/etc/a:b?c*.PDF", "abc.PDF", "pdf"},
      {"C:\\Mina dokument\\Hyresavtal.Png", "Hyresavtal.Png", "png"},
      {"..", "bilaga", ""},
      {"", "bilaga", ""},
      {"Utan ändelse", "Utan ändelse", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeOleFileName(c.given).str(), c.name) << c.given;
    EXPECT_EQ(OleKindOf(c.given), c.kind) << c.given;
  }
}

}  // namespace
