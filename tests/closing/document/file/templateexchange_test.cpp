// The statement templates to and from the user's files: every refusal of the export and the import with its
// message, the proposed file name, and a written file read back.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "closing/statements/templateexchange.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"
#include "testpaths.h"

namespace {

const char kExchangeBalance[] =
    "#RUBRIK TILLGÅNGAR\n#ID 10\n#NIVÅ 0\n#TILLGÅNGSIDA\n#SLUT\n#RUBRIK Kassa\n#ID 11\n#NIVÅ 1\n"
    "#INTERVALL 1900..1999\n#AVRUNDNINGDIFF 0\n#SLUT\n#FILSLUT\n";
const char kExchangeIncome[] = "#RUBRIK RESULTAT\n#ID 30\n#NIVÅ 0\n#SLUT\n#FILSLUT\n";

class TemplateExchangeTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    state.standaloneStart = true;
    state.live.writeAccess = 1;
    state.live.dataFolder = "C:\\Data\\7\\";
    state.live.companyName = "A/B: Test*";
    tree.MakeFolder("Data/7/bin");
    closing.reportingLaw = 2;
    CTemplateExchangeDialogs dialogs;
    dialogs.chooseStatements = [this](bool import, bool& balance, bool& income) {
      choices.push_back(import ? "import" : "export");
      if (choiceAnswers.empty()) return false;
      const auto [ok, b, i] = choiceAnswers.front();
      choiceAnswers.erase(choiceAnswers.begin());
      balance = b;
      income = i;
      return ok;
    };
    dialogs.chooseFile = [this](CTemplateFileChoice& choice) {
      proposed.push_back(std::string(choice.path));
      if (fileAnswer.empty()) return false;
      choice.path = fileAnswer.c_str();
      return true;
    };
    SetTemplateExchangeDialogs(dialogs);
    SetTemplateIncomeKindQuery([this] { return incomeKind; });
  }
  void TearDown() override {
    SetTemplateExchangeDialogs({});
    SetTemplateIncomeKindQuery(nullptr);
    ClosingTest::TearDown();
  }
  void WriteFile(const char* below, const std::string& text) { tree.Write(below, CrLfLines(text)); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(std::string(box.text));
    return texts;
  }

  CBokfData closing;
  CBoxScript script;
  std::vector<std::string> choices;
  std::vector<std::tuple<bool, bool, bool>> choiceAnswers;
  std::vector<std::string> proposed;
  std::string fileAnswer;
  int incomeKind = 0;
};

}  // namespace

TEST_F(TemplateExchangeTest, TheExportWritesTheChosenStatementsUnderTheCompanysName) {
  WriteFile("Data/own.mal", std::string("#ARL\n#BR\n#VERSION 2\n") + kExchangeBalance + "#BRSLUT\n#RR\n" +
                                kExchangeIncome + "#RRSLUT\n");
  LoadStatementTemplates(false, true, true, "C:\\Data\\own.mal");
  ASSERT_EQ(closing.brTree.GetRowCount(), 3);

  EXPECT_FALSE(ExportStatementTemplates(false)) << "nothing without a window";
  EXPECT_TRUE(boxes.Boxes().empty());

  script.Answer(2);  // "Avbryt"
  EXPECT_FALSE(ExportStatementTemplates(true));
  script.Answer(1);  // the choice of statements cancelled
  EXPECT_FALSE(ExportStatementTemplates(true));
  EXPECT_EQ(choices, (std::vector<std::string>{"export"}));

  // By function, only the balance sheet can go; with the income statement alone nothing is left.
  incomeKind = 1;
  script.Answer(1);
  choiceAnswers = {{true, false, true}};
  EXPECT_FALSE(ExportStatementTemplates(true));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Eftersom du har funktionsindelad resultaträkning så går det inte att "
                                                "exportera resultaträkningen.\nEndast balansräkningen kommer att "
                                                "exporteras."}));
  EXPECT_TRUE(proposed.empty());

  incomeKind = 0;
  script.Answer(1);
  choiceAnswers = {{true, true, true}};
  fileAnswer = "C:\\Data\\ut.mal";
  EXPECT_TRUE(ExportStatementTemplates(true));
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_EQ(proposed[0], "C:\\Data\\Gemensamma filer\\BR_RR_mall_AB Test.mal");
  EXPECT_EQ(Texts().back(), "Export av datafil klar.");
  CBrRrTreeNodePtrList back;
  ASSERT_TRUE(back.LoadTemplate("C:\\Data\\ut.mal", false, true));
  EXPECT_EQ(std::string(back.GetRow(0)->text), "RESULTAT");

  closing.k2 = CInt(1);
  script.Answer(1);
  choiceAnswers = {{true, true, false}};
  fileAnswer.clear();
  EXPECT_FALSE(ExportStatementTemplates(true)) << "the file dialog cancelled";
  EXPECT_EQ(proposed.back(), "C:\\Data\\Gemensamma filer\\K2BR_mall_AB Test.mal");

  closing.electronicFiling = CInt(1);
  EXPECT_FALSE(ExportStatementTemplates(true));
  EXPECT_EQ(Texts().back(), "Det är inte möjligt att exportera mallar när elektronisk inlämning används.");
  EXPECT_FALSE(script.AnswersLeft());
}

TEST_F(TemplateExchangeTest, TheImportRefusesFilesThatDoNotFitTheClosing) {
  WriteFile("Data/bfl.mal", std::string("#BFL\n#BR\n") + kExchangeBalance + "#BRSLUT\n");
  WriteFile("Data/arl.mal", std::string("#ARL\n#BR\n") + kExchangeBalance + "#BRSLUT\n");
  WriteFile("Data/k2.mal", std::string("#K2\n#BR\n") + kExchangeBalance + "#BRSLUT\n");
  WriteFile("Data/none.mal", "#ARL\n#K2\n");
  const struct {
    const char* name;
    int law;
    int k2;
    const char* file;
    const char* message;
  } cases[] = {
      {"BFL file into ÅRL", 2, 0, "C:\\Data\\bfl.mal",
       "Fjolmaret som filen är exporterad från är uppställd enligt BFL. Det fjolmaret du vill importera till är "
       "uppställt enligt ÅRL. Importen kan därför inte genomföras"},
      {"ÅRL file into BFL", 0, 0, "C:\\Data\\arl.mal",
       "Fjolmaret som filen är exporterad från är uppställd enligt ÅRL. Det fjolmaret du vill importera till är "
       "uppställt enligt BFL. Importen kan därför inte genomföras"},
      {"not made for K2", 2, 1, "C:\\Data\\arl.mal",
       "Mallen du försöker importera är inte anpassad för K2-fjolmar och kan inte importeras i detta fjolmar"},
      {"no statement", 2, 1, "C:\\Data\\none.mal", "Filen innehåller ingen exporterad mall. Importen avbröts."},
  };
  for (const auto& c : cases) {
    closing.reportingLaw = c.law;
    closing.k2 = CInt(c.k2);
    closing.brTree.DeleteAll();
    script.Answer(1);  // "Import av egen mall"
    fileAnswer = c.file;
    EXPECT_FALSE(ImportTemplates(true)) << c.name;
    EXPECT_EQ(Texts().back(), c.message) << c.name;
    EXPECT_TRUE(closing.brTree.IsEmpty()) << c.name;
  }
  // A K2 file goes into a closing without K2.
  closing.k2 = CInt(0);
  script.Answer(1);
  fileAnswer = "C:\\Data\\k2.mal";
  EXPECT_TRUE(ImportTemplates(true));
  EXPECT_EQ(closing.brTree.GetRowCount(), 3);
  EXPECT_TRUE(choices.empty()) << "one statement needs no choice";
  EXPECT_EQ(closing.roundingRowAssets, 11) << "the shown statement takes its rounding row from the file";

  script.Answer(1);
  fileAnswer.clear();
  EXPECT_FALSE(ImportTemplates(true)) << "the file dialog cancelled";
  EXPECT_EQ(proposed.back(), "C:\\Data\\Gemensamma filer\\*.mal");

  closing.k2 = CInt(1);
  closing.electronicFiling = CInt(1);
  EXPECT_FALSE(ImportTemplates(true));
  EXPECT_EQ(Texts().back(), "Det är inte möjligt att importera mallar när elektronisk inlämning används.");
  EXPECT_FALSE(script.AnswersLeft());
}

TEST_F(TemplateExchangeTest, AFileWithBothStatementsImportsWhatTheUserTicks) {
  tree.Write("Program/Fjolmar/mall/BR_RR_ori.mal",
             CrLfLines(std::string("#ARL\n#BR\n") + kExchangeBalance + "#BRSLUT\n#RR\n" + kExchangeIncome +
                           "#RRSLUT\n"));
  script.Answer(2);  // "Import av standardmall"
  choiceAnswers = {{true, false, true}};
  EXPECT_TRUE(ImportTemplates(false));
  EXPECT_EQ(choices, (std::vector<std::string>{"import"}));
  EXPECT_TRUE(closing.brTree.IsEmpty()) << "the balance sheet was not ticked";
  EXPECT_EQ(closing.rrTree.GetRowCount(), 2);
  EXPECT_EQ(Texts().back(),
            "Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer du Ångra i dialogen "
            "Balans-/Resultaträkningsmall.");
  script.Answer(2);
  choiceAnswers = {{false, true, true}};
  EXPECT_FALSE(ImportTemplates(false)) << "the choice cancelled";
  EXPECT_TRUE(closing.brTree.IsEmpty());
}

// "Import av standardmall" reads the standard templates the program installs beside itself: the balance sheet and
// the income statement of the program's own templates, those of the annual accounts act, or of K2 in a K2 closing.
TEST_F(TemplateExchangeTest, TheInstalledStandardTemplatesImportAsTheProgramsOwn) {
  const struct {
    int k2;
    const char* file;
    const char* balance;
    const char* income;
  } cases[] = {{0, "BR_RR_ori.mal", "Br.Mal", "Rr.Mal"}, {1, "K2BR_RR_ori.mal", "Brk2.Mal", "Rrk2.Mal"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream installed(std::string(FJOLMAR_PROGRAM_TEMPLATES) + "/" + c.file, std::ios::binary);
    std::stringstream bytes;
    bytes << installed.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << "not installed";
    tree.Write(std::string("Program/Fjolmar/mall/") + c.file, bytes.str());
    closing.k2 = CInt(c.k2);
    closing.brTree.DeleteAll();
    closing.rrTree.DeleteAll();
    script.Answer(2);  // "Import av standardmall"
    choiceAnswers = {{true, true, true}};
    ASSERT_TRUE(ImportTemplates(false)) << (Texts().empty() ? "" : Texts().back());
    CBrRrTreeNodePtrList balance, income;
    const std::string folder = std::string("Z:") + FJOLMAR_STATEMENT_TEMPLATES + "/";
    balance.LoadTemplate((folder + c.balance).c_str(), true, false);
    income.LoadTemplate((folder + c.income).c_str(), false, false);
    EXPECT_GT(balance.GetRowCount(), 20);
    EXPECT_EQ(closing.brTree.GetRowCount(), balance.GetRowCount());
    EXPECT_EQ(closing.rrTree.GetRowCount(), income.GetRowCount());
  }
  EXPECT_FALSE(script.AnswersLeft());
}
