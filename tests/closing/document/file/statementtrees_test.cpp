// The closing's statements through its file: opened with the closing from "Br.bin" and "Rr.bin" (the program's
// templates where they are missing), written back by the save, the same outline after a second open, and a
// damaged copy that gives way to the program's template without taking the closing down with it.

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "framework/files/cachefile.h"
#include "tests/support/closingbytes.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kTreesClosingFolder[] = "C:\\Data\\5566778899\\2011\\";
constexpr char kTreesBin[] = "Data/5566778899/2011/bin/";

std::string TreesLines(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

const char kTreesProgramBalance[] =
    "#VERSION 6\n#RUBRIK TILLGÅNGAR\n#ID 10\n#NIVÅ 0\n#TILLGÅNGSIDA\n#SLUT\n"
    "#RUBRIK \"Kassa och bank\"\n#ID 11\n#NIVÅ 1\n#INTERVALL 1900-1999\n#AVRUNDNINGDIFF 0\n#SLUT\n"
    "#SUMMA \"SUMMA TILLGÅNGAR\"\n#ID 12\n#NIVÅ 1\n#SLUT\n#RUBRIK SKULDER\n#ID 20\n#NIVÅ 0\n#SLUT\n"
    "#RUBRIK Skulder\n#ID 21\n#NIVÅ 1\n#INTERVALL 2400..2499\n#AVRUNDNINGDIFF -1\n#SLUT\n#FILSLUT\n";
const char kTreesProgramIncome[] =
    "#VERSION 4\n#RUBRIK RESULTAT\n#ID 30\n#NIVÅ 0\n#SLUT\n#RUBRIK Intäkter\n#ID 31\n#NIVÅ 1\n"
    "#INTERVALL 3000..3999\n#AVRUNDNINGDIFF 0\n#SLUT\n#FILSLUT\n";

class StatementTreesTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
      RegisterClosingSection(EClosingSection(section), nullptr);
    tree.MakeFolder(kTreesBin);
    state.standaloneStart = true;
    state.live.writeAccess = 1;
    state.live.dataFolder = kTreesClosingFolder;
    state.scratch.dataFolder = kTreesClosingFolder;
    for (const char* name : {"Br.Mal", "Brg.mal", "Brk2.Mal", "Brxbrl.Mal"})
      tree.Write(std::string("Program/Fjolmar/mall/") + name, TreesLines(kTreesProgramBalance));
    for (const char* name : {"Rr.Mal", "Rrg.mal", "Rrk2.Mal", "Rrxbrl.Mal"})
      tree.Write(std::string("Program/Fjolmar/mall/") + name, TreesLines(kTreesProgramIncome));
    CKontoHanterare& chart = GetKontoHanterare();
    for (const int number : {1930, 2440, 3010}) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      account->name = "Konto";
    }
    chart.SortAccounts();
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    SetConversionReportShower(nullptr);
    ClosingTest::TearDown();
  }
  int Open(const std::string& bytes, bool interactive = false) {
    tree.Write(std::string(kTreesBin) + "BlkData.bin", bytes);
    CPReadFile file;
    EXPECT_TRUE(file.Open(CString(kTreesClosingFolder) + "bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
    CLoadOptions options;
    options.interactive = interactive;
    return doc.LoadFile(file, options);
  }
  // Every row with its kind, level, id, caption, filter and rounding marks.
  static std::vector<std::string> Rows(const CBrRrTreeNodePtrList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetRowCount(); ++i) {
      const CBrRrMallNodeInfo* row = list.GetRow(i);
      rows.push_back(std::to_string(row->kind) + "|" + std::to_string(row->level) + "|" + std::to_string(row->id) +
                     "|" + std::string(row->text) + "|" + std::string(row->intervals) + "|" +
                     std::to_string(row->signFilter) + "|" + std::to_string(row->roundingThisYear) +
                     std::to_string(row->roundingLastYear) + std::to_string(row->roundingThisYearLiability) +
                     std::to_string(row->roundingLastYearLiability));
    }
    return rows;
  }
  CBokfData doc;
};

TEST_F(StatementTreesTest, BothStatementsGoThroughASaveAndComeBackWithTheClosing) {
  const std::string closingBytes = ClosingBytes(ClosingFixture());
  ASSERT_EQ(Open(closingBytes), kLoadOk);
  // No copies yet: the program's templates, with the chart's accounts under their headings.
  ASSERT_EQ(doc.brTree.GetRowCount(), 8);
  EXPECT_EQ(std::string(doc.brTree.GetRow(2)->text), "1930 Konto");
  EXPECT_EQ(doc.roundingRowAssets, 11);
  EXPECT_EQ(doc.roundingRowLiabilitiesPrev, 21);
  EXPECT_EQ(doc.roundingRowIncome, 31);

  // The user's own changes: a renamed heading, a new caption over two lines, and this year's rounding row moved.
  doc.brTree.GetRow(1)->text = "Kassa, bank\r\noch \"plusgiro\"";
  doc.brTree.GetRow(1)->roundingThisYear = 0;
  doc.rrTree.GetRow(0)->text = "RESULTATRÄKNING";
  doc.brTree.version = 7;
  doc.closingName = "2011";
  ASSERT_TRUE(doc.Save());
  ASSERT_TRUE(tree.Exists(std::string(kTreesBin) + "Br.bin"));
  ASSERT_TRUE(tree.Exists(std::string(kTreesBin) + "Rr.bin"));
  const std::vector<std::string> balance = Rows(doc.brTree);
  const std::vector<std::string> income = Rows(doc.rrTree);

  doc.Clear();
  ASSERT_TRUE(doc.brTree.IsEmpty());
  ASSERT_EQ(Open(ReadHost(std::string(kTreesBin) + "BlkData.bin")), kLoadOk);
  EXPECT_EQ(Rows(doc.brTree), balance);
  EXPECT_EQ(Rows(doc.rrTree), income);
  EXPECT_EQ(doc.brTree.version, 7);
  EXPECT_EQ(doc.rrTree.version, 4);
  EXPECT_EQ(doc.roundingRowAssets, -1) << "the mark the user took away stays away";
  EXPECT_EQ(doc.roundingRowLiabilitiesPrev, 21);
  EXPECT_FALSE(doc.IsModified()) << "opening an unchanged closing changes nothing";
  EXPECT_TRUE(boxes.Boxes().empty());

  // Saved again, the copies are byte for byte what they were.
  const std::string savedBalance = ReadHost(std::string(kTreesBin) + "Br.bin");
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(ReadHost(std::string(kTreesBin) + "Br.bin"), savedBalance);
}

TEST_F(StatementTreesTest, ADamagedBalanceSheetCopyGivesWayToTheProgramsTemplateAndIsKept) {
  const std::string closingBytes = ClosingBytes(ClosingFixture());
  const std::string ownIncome = TreesLines("#VERSION 9\n#RUBRIK Egen\n#ID 40\n#NIVÅ 0\n#SLUT\n#FILSLUT\n");
  tree.Write(std::string(kTreesBin) + "Rr.bin", ownIncome);
  std::vector<std::string> reported;
  SetConversionReportShower([&](const std::vector<CString>& lines) {
    for (const CString& line : lines) reported.push_back(std::string(line));
  });
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut inside a row", TreesLines("#VERSION 2\n#RUBRIK Egen\n#ID 5\n#NIVÅ 0\n")},
      {"zeroed bytes", TreesLines("#VERSION 2\n#RUBRIK Egen\n") + std::string(200, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedMessageBox shown;
    reported.clear();
    tree.Write(std::string(kTreesBin) + "Br.bin", c.bytes);
    ASSERT_EQ(Open(closingBytes, true), kLoadOk) << "the closing opens";
    ASSERT_EQ(shown.Boxes().size(), 1u);
    const std::string warning(shown.Boxes()[0].text);
    EXPECT_NE(warning.find("Br.bin"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Br.skadad"), std::string::npos) << warning;
    EXPECT_EQ(std::string(doc.brTree.GetRow(0)->text), "TILLGÅNGAR") << "the program's balance sheet";
    EXPECT_EQ(doc.brTree.version, 6);
    EXPECT_EQ(std::string(doc.rrTree.GetRow(0)->text), "Egen") << "the sound income statement is the closing's own";
    EXPECT_EQ(ReadHost(std::string(kTreesBin) + "Br.skadad"), c.bytes);
    EXPECT_EQ(ReadHost(std::string(kTreesBin) + "Br.bin"), c.bytes) << "nothing is written before a save";
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("Balansräkningsmallen var skadad"), std::string::npos);
    EXPECT_NE(reported[1].find("har ersatts av programmets standardmall"), std::string::npos);
    EXPECT_TRUE(doc.IsModified()) << "the replacement is to be saved";
  }
  doc.closingName = "2011";
  ASSERT_TRUE(doc.Save());
  CBrRrTreeNodePtrList reread;
  ASSERT_TRUE(reread.LoadTemplate(CString(kTreesClosingFolder) + "bin\\Br.bin", true, false));
  EXPECT_EQ(std::string(reread.GetRow(0)->text), "TILLGÅNGAR");
  EXPECT_EQ(ReadHost(std::string(kTreesBin) + "Rr.bin"),
            TreesLines("#VERSION 9\n#RUBRIK Egen\n#ID 40\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n"));
}

}  // namespace
