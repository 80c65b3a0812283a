// The template text of the statements: a small balance sheet authored for the test read and written back byte for
// byte, combined files split, the keyword defaults, damaged files refused whole, new ids and the closing's rounding
// rows, and the save that replaces the closing's copy in one step.

#include <string>
#include <vector>

#include "closing/document/file/blockvalues.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplatetext.h"
#include "framework/files/siefile.h"
#include "platform/base/fileapi.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kTemplatesFolder[] = "C:\\Mallar\\";

class StatementTemplateTextTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.MakeFolder("Mallar");
    state.standaloneStart = true;
    state.live.writeAccess = 1;
  }

  // Writes the bytes as a template file and gives its path.
  CString Put(const std::string& name, const std::string& bytes) {
    tree.Write("Mallar/" + name, bytes);
    return CString(kTemplatesFolder) + name.c_str();
  }

  // Template lines given with LF become the file's CR LF lines.
  static std::string Lines(const std::string& text) {
    std::string bytes;
    for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
  }

  static std::vector<int> Kinds(const CBrRrTreeNodePtrList& list) {
    std::vector<int> kinds;
    for (int i = 0; i < list.GetRowCount(); ++i) kinds.push_back(list.GetRow(i)->kind);
    return kinds;
  }

  static std::vector<std::string> Captions(const CBrRrTreeNodePtrList& list) {
    std::vector<std::string> captions;
    for (int i = 0; i < list.GetRowCount(); ++i) captions.push_back(std::string(list.GetRow(i)->text));
    return captions;
  }

  CBokfData closing;
};

TEST_F(StatementTemplateTextTest, AnAuthoredBalanceSheetReadsAndWritesBackByteForByte) {
  const std::string original = Fixture("statements/balance.mal");
  CBrRrTreeNodePtrList list;
  CString error;
  ASSERT_TRUE(list.LoadTemplate(Put("in.mal", original), true, false, &error)) << error.c_str();
  EXPECT_EQ(list.version, 7);
  EXPECT_EQ(Kinds(list), (std::vector<int>{kTemplateRowTopHeading, kTemplateRowHeading, kTemplateRowSum, kTemplateRowLine, kTemplateRowBlank, kTemplateRowPageBreak,
                                           kTemplateRowTopHeading, kTemplateRowHeading, kTemplateRowEnd}));
  const CBrRrMallNodeInfo& cash = *list.GetRow(1);
  EXPECT_EQ(cash.id, 1234u);
  EXPECT_EQ(cash.level, 2);
  EXPECT_EQ(std::string(cash.intervals), "1900..1999");
  EXPECT_EQ(std::string(cash.noteRef), "@Kassa");
  EXPECT_EQ(std::string(cash.xbrlId), "KassaBank");
  EXPECT_EQ(std::vector<int>({cash.instant, cash.credit, cash.fontSize, cash.bold, cash.italic, cash.subHeading,
                              cash.boldSum, cash.rowHeight, cash.hideZeroBalance, cash.headingRow}),
            std::vector<int>({1, 0, 9, 1, 0, 1, 1, 150, 1, 1}));
  EXPECT_EQ(std::string(list.GetRow(2)->text), "Summa\r\ntillgångar \"totalt\"");
  EXPECT_EQ(list.GetRow(2)->credit, 1);
  // The this-year mark inside the assets stays there; the one outside moves to the liability side.
  EXPECT_EQ(std::vector<int>({cash.roundingThisYear, cash.roundingThisYearLiability}), std::vector<int>({1, 0}));
  EXPECT_EQ(std::vector<int>({list.GetRow(7)->roundingThisYear, list.GetRow(7)->roundingThisYearLiability}),
            std::vector<int>({0, 1}));
  EXPECT_EQ(list.GetRow(2)->roundingLastYear, 1);
  EXPECT_EQ(list.GetRow(0)->assetSide, 1);

  ASSERT_TRUE(list.SaveTemplateText(CString(kTemplatesFolder) + "Br.bin"));
  EXPECT_EQ(ReadHost("Mallar/Br.bin"), original);
  EXPECT_FALSE(tree.Exists("Mallar/TmpFileName1.tmp"));
}

TEST_F(StatementTemplateTextTest, ACombinedFileSplitsIntoItsTwoStatements) {
  const std::string combined = Lines(
      "#ARL\n#K2\n#VERSION 99\n#BR\n#VERSION 4\n#RUBRIK Tillgångar\n#ID 5\n#NIVÅ 0\n#SLUT\n#FILSLUT\n#BRSLUT\n"
      "#RUBRIK Utanför\n#ID 6\n#NIVÅ 0\n#SLUT\n#VERSION 98\n"
      "#RR\n#VERSION 3\n#RUBRIK Intäkter\n#ID 7\n#NIVÅ 0\n#SLUT\n#SUMMA Resultat\n#ID 8\n#NIVÅ 1\n#SLUT\n#FILSLUT\n#RRSLUT\n");
  const CString path = Put("both.mal", combined);
  CBrRrTreeNodePtrList balance;
  CBrRrTreeNodePtrList income;
  ASSERT_TRUE(balance.LoadTemplate(path, true, true));
  ASSERT_TRUE(income.LoadTemplate(path, false, true));
  EXPECT_EQ(Captions(balance), (std::vector<std::string>{"Tillgångar", ""}));
  EXPECT_EQ(balance.version, 4);
  EXPECT_EQ(Captions(income), (std::vector<std::string>{"Intäkter", "Resultat", ""}));
  EXPECT_EQ(income.version, 3);

  // Written back, the combined file names the report law and K2 and carries both sections.
  closing.reportingLaw = 2;
  closing.k2 = CInt(1);
  closing.electronicFiling = CInt(0);
  ASSERT_TRUE(WriteCombinedTemplate(CString(kTemplatesFolder) + "out.mal", balance, income));
  EXPECT_EQ(ReadHost("Mallar/out.mal"),
            Lines("#ARL\n#K2\n#BR\n#VERSION 4\n#RUBRIK Tillgångar\n#ID 5\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n"
                  "#BRSLUT\n#RR\n#VERSION 3\n#RUBRIK Intäkter\n#ID 7\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n"
                  "#SUMMA Resultat\n#ID 8\n#NIVÅ 1\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n#RRSLUT\n"));
  // An empty statement is left out whole; the bookkeeping act's files say "BFL".
  closing.reportingLaw = 0;
  closing.k2 = CInt(0);
  CBrRrTreeNodePtrList empty;
  ASSERT_TRUE(WriteCombinedTemplate(CString(kTemplatesFolder) + "out2.mal", empty, income));
  const std::string head = Lines("#BFL\n#RR\n#VERSION 3\n");
  EXPECT_EQ(ReadHost("Mallar/out2.mal").substr(0, head.size()), head);
}

// Files the reader takes, with the rows it makes of them.
struct AcceptedTemplateCase {
  const char* what;
  const char* text;
  std::vector<int> kinds;
  std::vector<int> levels;
};

TEST_F(StatementTemplateTextTest, KeywordDefaultsAndOddButReadableFiles) {
  const AcceptedTemplateCase cases[] = {
      {"no FILSLUT still ends with one end row", "#VERSION 1\n#RUBRIK A\n#ID 5\n#NIVÅ 0\n#SLUT\n",
       {kTemplateRowTopHeading, kTemplateRowEnd}, {0, -1}},
      {"a heading without NIVÅ is kind 1 at level -1; a line, blank row and page break without it level 1",
       "#RUBRIK A\n#ID 5\n#SLUT\n#LINJE\n#ID 6\n#SLUT\n#TOMRAD\n#ID 7\n#SLUT\n#SIDBRYT\n#ID 8\n#SLUT\n#FILSLUT\n",
       {kTemplateRowHeading, kTemplateRowLine, kTemplateRowBlank, kTemplateRowPageBreak, kTemplateRowEnd}, {-1, 1, 1, 1, -1}},
      {"an unknown attribute ends the row and what follows up to the next row is ignored",
       "#RUBRIK A\n#ID 5\n#NIVÅ 0\n#OKÄND 3\n#NIVÅ 4\n#INTERVALL 1910\n#SLUT\n#SUMMA S\n#ID 6\n#NIVÅ 1\n#SLUT\n#FILSLUT\n",
       {kTemplateRowTopHeading, kTemplateRowSum, kTemplateRowEnd}, {0, 1, -1}},
      {"rows after FILSLUT follow the end row", "#RUBRIK A\n#ID 5\n#NIVÅ 0\n#SLUT\n#FILSLUT\n#SUMMA S\n#ID 6\n#NIVÅ 1\n#SLUT\n",
       {kTemplateRowTopHeading, kTemplateRowEnd, kTemplateRowSum}, {0, -1, 1}},
      {"empty lines, tabs and runs of blanks", "\n\n#RUBRIK\t\"A  B\"\n#ID   5\n\n#NIVÅ\t0\n#SLUT\n#FILSLUT\n",
       {kTemplateRowTopHeading, kTemplateRowEnd}, {0, -1}},
  };
  for (const AcceptedTemplateCase& c : cases) {
    CBrRrTreeNodePtrList list;
    CString error;
    ASSERT_TRUE(list.LoadTemplate(Put("case.mal", Lines(c.text)), true, false, &error)) << c.what << error.c_str();
    EXPECT_EQ(Kinds(list), c.kinds) << c.what;
    std::vector<int> levels;
    for (int i = 0; i < list.GetRowCount(); ++i) levels.push_back(list.GetRow(i)->level);
    EXPECT_EQ(levels, c.levels) << c.what;
  }
  CBrRrTreeNodePtrList blanks;
  ASSERT_TRUE(blanks.LoadTemplate(Put("case.mal", Lines(cases[4].text)), true, false));
  EXPECT_EQ(std::string(blanks.GetRow(0)->text), "A  B") << "blanks inside quotes are kept";
}

// Texts no save writes, read as the save would write them back: a row id past the signed range (in either form),
// switches other than -1, 0 and 1, sizes not above 0, attributes on rows that do not keep them, and rows behind
// the end. Each reads, writes the text given, and that text reads back into the same list.
TEST_F(StatementTemplateTextTest, WhatIsReadIsWhatIsWrittenBack) {
  const struct {
    const char* what;
    const char* text;
    const char* written;  // behind "#VERSION 0"
  } cases[] = {
      {"an id written as a negative number", "#RUBRIK A\n#ID -2147483648\n#NIVÅ 0\n#SLUT\n#FILSLUT\n",
       "#RUBRIK A\n#ID 2147483648\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n"},
      {"the highest id", "#RUBRIK A\n#ID 4294967295\n#NIVÅ 0\n#SLUT\n#FILSLUT\n",
       "#RUBRIK A\n#ID 4294967295\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n"},
      {"switches and sizes", "#RUBRIK A\n#ID 5\n#NIVÅ 1\n#FONTFET 5\n#FONTKURSIV -9\n#FONTSTORLEK 0\n#DELRUBRIK -1\n"
       "#RADHÖJD -3\n#SLUT\n#FILSLUT\n",
       "#RUBRIK A\n#ID 5\n#NIVÅ 1\n#FONTFET 1\n#FONTKURSIV 1\n#DELRUBRIK 1\n#SLUT\n\n#FILSLUT\n"},
      {"a line's attributes of a heading", "#LINJE\n#ID 6\n#NIVÅ 2\n#FONTSTORLEK 9\n#RUBRIKRAD\n#DELRUBRIK 1\n#SLUT\n#FILSLUT\n",
       "#LINJE\n#ID 6\n#NIVÅ 2\n#DELRUBRIK 1\n#SLUT\n\n#FILSLUT\n"},
      {"rows behind the end", "#RUBRIK A\n#ID 5\n#NIVÅ 0\n#SLUT\n#FILSLUT\n#TOMRAD\n#ID 7\n#NIVÅ 1\n#SLUT\n",
       "#RUBRIK A\n#ID 5\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n#TOMRAD\n#ID 7\n#NIVÅ 1\n#SLUT\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CBrRrTreeNodePtrList list;
    CString error;
    ASSERT_TRUE(list.LoadTemplate(Put("in.mal", Lines(c.text)), true, false, &error)) << error.c_str();
    ASSERT_TRUE(list.SaveTemplateText(CString(kTemplatesFolder) + "out.mal"));
    EXPECT_EQ(ReadHost("Mallar/out.mal"), Lines(std::string("#VERSION 0\n") + c.written));
    CBrRrTreeNodePtrList again;
    ASSERT_TRUE(again.LoadTemplate(CString(kTemplatesFolder) + "out.mal", true, false));
    ASSERT_TRUE(again.SaveTemplateText(CString(kTemplatesFolder) + "again.mal"));
    EXPECT_EQ(ReadHost("Mallar/again.mal"), ReadHost("Mallar/out.mal"));
    EXPECT_EQ(Kinds(again), Kinds(list));
    for (int i = 0; i < list.GetRowCount() && i < again.GetRowCount(); ++i)
      EXPECT_EQ(again.GetRow(i)->id, list.GetRow(i)->id) << i;
  }
}

// Files the reader refuses whole, with the words its message holds.
struct RefusedTemplateCase {
  const char* what;
  std::string bytes;
  bool combined;
  const char* message;
};

TEST_F(StatementTemplateTextTest, CutAndGarbledFilesAreRefusedAndLeaveTheListAsItWas) {
  const std::string whole = Fixture("statements/balance.mal");
  const RefusedTemplateCase cases[] = {
      {"cut inside a row", whole.substr(0, whole.find("#FETSUMMA")), false, "tar slut mitt i en rad"},
      {"cut inside the last row's attributes", Lines("#RUBRIK A\n#ID 5\n#NIVÅ 0\n"), false, "tar slut mitt i en rad"},
      {"a combined section that never closes", Lines("#BFL\n#BR\n#VERSION 2\n#RUBRIK A\n#ID 5\n#SLUT\n"), true,
       "tar slut mitt i en rad"},
      {"binary bytes", Lines("#RUBRIK A\n#ID 5\n") + std::string("\x00\x01\x02\xff", 4) + Lines("\n#SLUT\n"), false,
       "inte hör till en mall"},
      {"a zeroed block in the middle", whole.substr(0, 40) + std::string(64, '\0') + whole.substr(104), false,
       "inte hör till en mall"},
  };
  for (const RefusedTemplateCase& c : cases) {
    CBrRrTreeNodePtrList list;
    ASSERT_TRUE(list.LoadTemplate(Put("good.mal", Lines("#VERSION 9\n#RUBRIK Kvar\n#ID 4\n#NIVÅ 0\n#SLUT\n#FILSLUT\n")),
                                  true, false));
    CString error;
    EXPECT_FALSE(list.LoadTemplate(Put("bad.mal", c.bytes), true, c.combined, &error)) << c.what;
    EXPECT_NE(std::string(error).find(c.message), std::string::npos) << c.what << ": " << error.c_str();
    EXPECT_NE(std::string(error).find("bad.mal"), std::string::npos) << c.what;
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"Kvar", ""})) << c.what << ": nothing half-loaded";
    EXPECT_EQ(list.version, 9) << c.what;
  }
  CBrRrTreeNodePtrList list;
  CString error;
  EXPECT_FALSE(list.LoadTemplate(CString(kTemplatesFolder) + "saknas.mal", true, false, &error));
  EXPECT_NE(std::string(error).find("saknas.mal"), std::string::npos);
}

TEST_F(StatementTemplateTextTest, NewIdsComeFromTheListReadIntoAndOnlyTheClosingsListsMoveItsRoundingRows) {
  const std::string withoutIds =
      Lines("#RUBRIK A\n#NIVÅ 0\n#TILLGÅNGSIDA\n#SLUT\n#RUBRIK B\n#NIVÅ 1\n#AVRUNDNINGDIFF 0\n#SLUT\n"
            "#RUBRIK C\n#NIVÅ 0\n#SLUT\n#RUBRIK D\n#NIVÅ 1\n#AVRUNDNINGDIFF -1\n#SLUT\n#FILSLUT\n");
  const CString path = Put("noids.mal", withoutIds);
  // The closing's lists already hold ids up to 40.
  ASSERT_TRUE(closing.rrTree.LoadTemplate(Put("rr.mal", Lines("#RUBRIK R\n#ID 40\n#NIVÅ 0\n#SLUT\n#FILSLUT\n")),
                                          false, false));
  closing.roundingRowAssets = 7;
  closing.roundingRowLiabilitiesPrev = 8;

  CBrRrTreeNodePtrList temporary;
  ASSERT_TRUE(temporary.LoadTemplate(path, true, false));
  std::vector<uint32_t> ids;
  for (int i = 0; i < temporary.GetRowCount(); ++i) ids.push_back(temporary.GetRow(i)->id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{3, 4, 5, 6, 0})) << "each row its own id, counted in the list read into";
  EXPECT_EQ(closing.roundingRowAssets, 7) << "a temporary list leaves the user's rounding rows alone";
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, 8);

  ASSERT_TRUE(closing.brTree.LoadTemplate(path, true, false));
  ids.clear();
  for (int i = 0; i < closing.brTree.GetRowCount(); ++i) ids.push_back(closing.brTree.GetRow(i)->id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{41, 42, 43, 44, 0})) << "the closing's rows are unique over both lists";
  EXPECT_EQ(closing.roundingRowAssets, 42);
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, 44) << "a mark outside the assets is the liability side's";
  EXPECT_EQ(closing.roundingRowLiabilities, -1);
  EXPECT_EQ(closing.roundingRowAssetsPrev, -1);
}

TEST_F(StatementTemplateTextTest, AFailedRenameKeepsTheOldCopyAndAReadOnlyClosingWritesNothing) {
  CBrRrTreeNodePtrList list;
  ASSERT_TRUE(list.LoadTemplate(Put("in.mal", Fixture("statements/balance.mal")), true, false));
  const CString target = CString(kTemplatesFolder) + "Br.bin";
  tree.Write("Mallar/Br.bin", "gammal");
  ASSERT_TRUE(SetFileAttributesA(target, FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(list.SaveTemplateText(target));
  EXPECT_EQ(ReadHost("Mallar/Br.bin"), "gammal");
  EXPECT_FALSE(tree.Exists("Mallar/TmpFileName1.tmp"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(std::string(boxes.Boxes()[0].text).find("Kan ej döpa om"), std::string::npos);

  SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
  state.live.writeAccess = 0;
  EXPECT_FALSE(list.SaveTemplateText(target));
  EXPECT_EQ(ReadHost("Mallar/Br.bin"), "gammal");
  state.live.writeAccess = 1;
  CBrRrTreeNodePtrList empty;
  EXPECT_FALSE(empty.SaveTemplateText(target)) << "an empty list never replaces a copy";
  EXPECT_EQ(ReadHost("Mallar/Br.bin"), "gammal");
}

TEST_F(StatementTemplateTextTest, TheClosingsSaveWritesBothListsIntoItsBinFolder) {
  state.live.dataFolder = "C:\\Data\\1\\";
  tree.MakeFolder("Data/1/bin");
  ASSERT_TRUE(closing.brTree.LoadTemplate(Put("in.mal", Fixture("statements/balance.mal")), true, false));
  ASSERT_TRUE(closing.rrTree.LoadTemplate(Put("rr.mal", Lines("#VERSION 2\n#RUBRIK R\n#ID 40\n#NIVÅ 0\n#SLUT\n#FILSLUT\n")),
                                          false, false));
  ASSERT_TRUE(SaveStatementTrees());
  EXPECT_EQ(ReadHost("Data/1/bin/Br.bin"), Fixture("statements/balance.mal"));
  EXPECT_EQ(ReadHost("Data/1/bin/Rr.bin"),
            Lines("#VERSION 2\n#RUBRIK R\n#ID 40\n#NIVÅ 0\n#DELRUBRIK 0\n#SLUT\n\n#FILSLUT\n"));
}

}  // namespace

namespace {

int g_reimportedBalance = 0;
int g_reimportedIncome = 0;

bool CountReimport(bool balanceSheet) {
  ++(balanceSheet ? g_reimportedBalance : g_reimportedIncome);
  return true;
}

TEST_F(StatementTemplateTextTest, ElectronicFilingTemplatesNewerThanTheClosingsAreOfferedForImport) {
  tree.Write("Program/Fjolmar/mall/Brxbrl.Mal", Lines("#VERSION 4\n#FILSLUT\n"));
  tree.Write("Program/Fjolmar/mall/Rrxbrl.Mal", Lines("#VERSION 5\n#FILSLUT\n"));
  SetStatementTemplateReimporter(CountReimport);
  closing.brTree.version = 3;
  closing.rrTree.version = 5;
  EXPECT_TRUE(CheckXbrlTemplatesUpToDate()) << "not filed electronically: nothing to check";
  closing.k2 = CInt(1);
  closing.electronicFiling = CInt(1);
  {
    CBoxScript script;
    script.Answer(1);
    EXPECT_FALSE(CheckXbrlTemplatesUpToDate());
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_NE(script.Asked()[0].find("uppdaterade mallar"), std::string::npos);
  }
  EXPECT_EQ(g_reimportedBalance, 1) << "only the outdated statement is imported";
  EXPECT_EQ(g_reimportedIncome, 0);
  {
    CBoxScript script;
    script.Answer(2);
    EXPECT_FALSE(CheckXbrlTemplatesUpToDate());
    EXPECT_EQ(script.Asked().size(), 1u);
  }
  EXPECT_EQ(g_reimportedBalance, 1) << "a no imports nothing";
  closing.brTree.version = 4;
  CBoxScript none;
  EXPECT_TRUE(CheckXbrlTemplatesUpToDate());
  EXPECT_TRUE(none.Asked().empty()) << "up to date: no question";
  SetStatementTemplateReimporter(nullptr);
}

}  // namespace
