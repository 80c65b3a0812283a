// The closing check's done marks: applied to the findings by id and reference (letter case aside) but never to
// errors or findings without a chain key, rebuilt from a run (a run of some groups keeping the others' marks), and
// kept in the closing file's last block through a save and a load, a damaged or oversized block adding none.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "closing/checks/ccheck.h"
#include "closing/checks/checkdonemarks.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "framework/files/cachefile.h"
#include "tests/support/closingbytes.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kDoneMarksFolder[] = "C:\\Data\\5566778899\\2010\\";
constexpr char kDoneMarksBin[] = "Data/5566778899/2010/bin/BlkData.bin";

std::unique_ptr<CCheck> MarkableFinding(int32_t kind, int32_t id, const char* reference, int32_t key) {
  return std::make_unique<CBrRrCheck>(kind, id, "Kontoplan\tKonto finns mer än en gång", reference, 61165, key);
}

CKlarCheckDekl Mark(int32_t id, const char* reference, const char* signature) {
  CKlarCheckDekl mark;
  mark.id = id;
  mark.reference = reference;
  mark.signature = signature;
  mark.date = CPDate(2012, 12, 31);
  return mark;
}

// A list whose findings are marked done as the test says, stored as the marks of a whole run.
void StoreMarks(std::initializer_list<CKlarCheckDekl> marks) {
  CCheckList list;
  list.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  int32_t key = 100;
  for (const CKlarCheckDekl& mark : marks) {
    auto finding = MarkableFinding(kCheckWarning, mark.id, mark.reference, key++);
    finding->done = true;
    finding->doneDate = mark.date;
    finding->signature = mark.signature;
    list.AddCheck(std::move(finding));
  }
  StoreCheckDoneMarks(list, true);
}

class DoneMarksTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    ClearCheckDoneMarks();
    tree.MakeFolder("Data/5566778899/2010/bin");
  }
  void TearDown() override {
    ClearCheckDoneMarks();
    RegisterClosingSection(EClosingSection::kDoneMarks, nullptr);
    ClosingTest::TearDown();
  }
  // The block as a file holds it, read back into the marks; whether it read whole.
  bool ReadBlock(const std::string& bytes) {
    tree.Write("marks.bin", bytes);
    CPReadFile file;
    EXPECT_TRUE(file.Open("C:\\marks.bin", CFile::modeRead | CFile::typeBinary));
    return ReadCheckDoneMarks(file);
  }
  std::string WrittenBlock() {
    CPWriteFile file;
    EXPECT_TRUE(file.Open("C:\\marks.bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    EXPECT_TRUE(WriteCheckDoneMarks(file));
    file.Close();
    return ReadHost("marks.bin");
  }
};

std::string LittleEndian32(int32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = char((uint32_t(value) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string MarkBlockText(const std::string& text) {
  return std::string{char(text.size() & 0xFF), char(text.size() >> 8)} + text + std::string(1, '\0');
}

}  // namespace

TEST_F(DoneMarksTest, AMarkFindsItsFindingByIdAndReferenceButNeverAnErrorOrAnUnchainedFinding) {
  StoreMarks({Mark(6, "1930 Bank", "EA"), Mark(7, "2440", "EA")});
  CCheckList list;
  list.AddCheck(MarkableFinding(kCheckWarning, 6, "1930 BANK", 1));  // another letter case: marked
  list.AddCheck(MarkableFinding(kCheckWarning, 6, "1931", 2));       // another reference
  list.AddCheck(MarkableFinding(kCheckError, 7, "2440", 3));         // an error is never done
  list.AddCheck(MarkableFinding(kCheckWarning, 7, "2440", -1));      // no chain key: never marked
  list.AddCheck(MarkableFinding(kCheckWarning, 7, "2440", 3));       // chained behind the error: marked
  ApplyCheckDoneMarks(list);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_TRUE(list.GetAt(0)->done);
  EXPECT_EQ(list.GetAt(0)->signature, CString("EA"));
  EXPECT_EQ(list.GetAt(0)->doneDate.GetTextFullYear('-'), CString("2012-12-31"));
  EXPECT_FALSE(list.GetAt(1)->done);
  EXPECT_FALSE(list.GetAt(2)->done);
  ASSERT_NE(list.GetAt(2)->GetNext(), nullptr);
  EXPECT_TRUE(list.GetAt(2)->GetNext()->done);
  EXPECT_FALSE(list.GetAt(3)->done);
}

TEST_F(DoneMarksTest, StoringTakesTheDoneWarningsOnlyAndAListOfHeadingsLeavesNone) {
  CCheckList list;
  list.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  auto warning = MarkableFinding(kCheckWarning, 6, "1930", 1);
  warning->done = true;
  auto error = MarkableFinding(kCheckError, 7, "2440", 2);
  error->done = true;
  auto open = MarkableFinding(kCheckWarning, 8, "2650", 3);
  list.AddCheck(std::move(warning));
  list.AddCheck(std::move(error));
  list.AddCheck(std::move(open));
  StoreCheckDoneMarks(list, true);
  ASSERT_EQ(GetCheckDoneMarks().size(), 1u);
  EXPECT_EQ(GetCheckDoneMarks()[0].id, 6);

  CCheckList headings;
  headings.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  StoreCheckDoneMarks(headings, true);
  EXPECT_TRUE(GetCheckDoneMarks().empty());
}

// The template editor runs the statement group alone: the marks of the other groups must outlive its store, while
// a finding of its own run that is no longer done loses its mark.
TEST_F(DoneMarksTest, ARunOfSomeGroupsKeepsTheMarksOfTheOthers) {
  StoreMarks({Mark(6, "1930", "EA"), Mark(32, "1915-1919", "EA"), Mark(34, "Vernr: 3", "EA")});
  CCheckList statements;
  statements.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Balans- och resultaträkningen"));
  statements.AddCheck(MarkableFinding(kCheckWarning, 32, "1915-1919", 5));  // shown, unmarked by the user
  auto marked = MarkableFinding(kCheckWarning, 30, "2010", 6);
  marked->done = true;
  marked->signature = "OB";
  statements.AddCheck(std::move(marked));
  StoreCheckDoneMarks(statements, false);
  std::string ids;
  for (const CKlarCheckDekl& mark : GetCheckDoneMarks()) ids += std::to_string(mark.id) + " ";
  EXPECT_EQ(ids, "6 34 30 ");
  // A whole run with the same findings answers for every mark.
  StoreCheckDoneMarks(statements, true);
  ASSERT_EQ(GetCheckDoneMarks().size(), 1u);
  EXPECT_EQ(GetCheckDoneMarks()[0].id, 30);
}

TEST_F(DoneMarksTest, TheBlockHoldsCountIdSignatureDateAndReference) {
  StoreMarks({Mark(6, "1930 Bank", "EA")});
  EXPECT_EQ(WrittenBlock(), LittleEndian32(1) + LittleEndian32(6) + MarkBlockText("EA") + MarkBlockText("2012-12-31") +
                                MarkBlockText("1930 Bank"));
}

TEST_F(DoneMarksTest, ADamagedOrOversizedBlockAddsNoMark) {
  const std::string oneMark =
      LittleEndian32(6) + MarkBlockText("EA") + MarkBlockText("2012-12-31") + MarkBlockText("1930");
  struct Case {
    const char* what;
    std::string bytes;
    size_t marks;
    bool whole;
  } cases[] = {
      {"one mark", LittleEndian32(1) + oneMark, 1, true},
      {"no mark", LittleEndian32(0), 0, true},
      {"a count above 100000", LittleEndian32(100001) + oneMark, 0, false},
      {"a count the bytes left cannot hold", LittleEndian32(5000) + oneMark, 0, false},
      {"a negative count", LittleEndian32(-1) + oneMark, 0, false},
      {"the second mark cut off", LittleEndian32(2) + oneMark + LittleEndian32(7) + MarkBlockText("EA") + "\x0a",
       1, false},
      {"no block at all", "", 0, false},
  };
  for (const Case& c : cases) {
    ClearCheckDoneMarks();
    EXPECT_EQ(ReadBlock(c.bytes), c.whole) << c.what;
    EXPECT_EQ(GetCheckDoneMarks().size(), c.marks) << c.what;
  }
  ClearCheckDoneMarks();
  EXPECT_TRUE(ReadBlock(LittleEndian32(1) + oneMark));
  ASSERT_EQ(GetCheckDoneMarks().size(), 1u);
  EXPECT_EQ(GetCheckDoneMarks()[0].date.GetTextFullYear('-'), CString("2012-12-31"));
  EXPECT_EQ(GetCheckDoneMarks()[0].reference, CString("1930"));
}

// A closing whose block of marks is damaged still opens, without the marks, and the user is told so.
TEST_F(DoneMarksTest, ADamagedBlockOfMarksIsSaidWhenTheClosingOpens) {
  state.standaloneStart = true;
  state.live.dataFolder = kDoneMarksFolder;
  state.scratch.dataFolder = kDoneMarksFolder;
  for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
    RegisterClosingSection(EClosingSection(section), nullptr);
  RegisterCheckDoneMarksSection();
  for (const int32_t count : {0, -1, 100001}) {
    SCOPED_TRACE(count);
    ClosingFixture fixture;
    fixture.doneMarks = count;
    tree.Write(kDoneMarksBin, ClosingBytes(fixture));
    CScriptedMessageBox shown;
    CBokfData closing;
    CPReadFile file;
    ASSERT_TRUE(file.Open(CString(kDoneMarksFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
    EXPECT_EQ(closing.LoadFile(file, {}), kLoadOk);
    EXPECT_TRUE(GetCheckDoneMarks().empty());
    if (count == 0) {
      EXPECT_TRUE(shown.Boxes().empty());
      continue;
    }
    ASSERT_EQ(shown.Boxes().size(), 1u);
    EXPECT_EQ(std::string(shown.Boxes()[0].text),
              "Klarmarkeringarna för fjolmarskontrollen är skadade i fjolmaret och kunde inte läsas in. Markera de "
              "varningar du har granskat som klara igen.");
  }
}

// Through the closing file: saved as its last block, and an opened closing has the marks of its file only.
TEST_F(DoneMarksTest, MarksGoThroughSaveAndLoadOfTheClosing) {
  state.standaloneStart = true;
  state.live.dataFolder = kDoneMarksFolder;
  state.scratch.dataFolder = kDoneMarksFolder;
  for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
    RegisterClosingSection(EClosingSection(section), nullptr);
  RegisterCheckDoneMarksSection();
  tree.Write(kDoneMarksBin, ClosingBytes(ClosingFixture{}));
  CBokfData closing;
  auto load = [&] {
    CPReadFile file;
    EXPECT_TRUE(file.Open(CString(kDoneMarksFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
    return closing.LoadFile(file, {});
  };
  ASSERT_EQ(load(), kLoadOk);
  StoreMarks({Mark(6, "1930 Bank", "EA"), Mark(29, "Årets resultat", "OB")});
  SetCheckListFilter(2);
  ASSERT_TRUE(closing.Save());
  StoreMarks({Mark(99, "x", "y")});
  ASSERT_EQ(load(), kLoadOk);
  ASSERT_EQ(GetCheckDoneMarks().size(), 2u);
  EXPECT_EQ(GetCheckDoneMarks()[1].id, 29);
  EXPECT_EQ(GetCheckDoneMarks()[1].reference, CString("Årets resultat"));
  EXPECT_EQ(GetCheckDoneMarks()[1].signature, CString("OB"));
  EXPECT_EQ(GetCheckListFilter(), 0) << "another closing starts showing all findings";
  CCheckList list;
  list.AddCheck(MarkableFinding(kCheckWarning, 29, "ÅRETS RESULTAT", 1));
  ApplyCheckDoneMarks(list);
  EXPECT_TRUE(list.GetAt(0)->done);
}
