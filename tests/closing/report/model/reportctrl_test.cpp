// The report's owner over real files on drive C:: what Load reads and keeps, the question before an edited document
// is dropped, when it writes, the box of each file failure, and that a failed write, read or import keeps what was
// there.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing/report/model/reportctrl.h"
#include "platform/base/cfile.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/reportfieldsbench.h"
#include "tests/support/fulldisk.h"
#include "tests/support/scratchtree.h"

namespace {

const char kCtrlTemplate[] =
    "\\FORMATVERSION \"1\" \\MALLFIL\r\n"
    "\\RUB1 \"Förvaltningsberättelse\" \\ALT \"Standard\" \\DEFAULT \"ALLTID\" \\BRÖDTEXT Mall\\TEXTSLUT\r\n"
    "\\RUB1 \"Noter\" \\ALT \"Noter\"\r\n";
const char kCtrlData[] =
    "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"AB\"\r\n"
    "\\RUB1 \"Förvaltningsberättelse\" \\ALT* \"Eget\" \\BRÖDTEXT Vår text\\TEXTSLUT\r\n"
    "\\FÄLTDEF \"Eget fält\" \"eget värde\"\r\n";

// The controller's files in the scratch tree, its boxes recorded and its question answered from a script.
class CCtrlUnderTest : public CReportCtrl {
 public:
  CCtrlUnderTest() {
    warn = [this](const CString& text) { boxes.push_back(text.str()); };
    askDiscard = [this](const CString& text) {
      boxes.push_back(text.str());
      return answerYes;
    };
  }
  CString GetTemplatePath() const override { return "C:\\mall\\ArDok.mal"; }
  CString GetDataPath() const override { return "C:\\bin\\ArDok.bin"; }

  std::vector<std::string> boxes;
  bool answerYes = true;
};

std::string CtrlRead(const CScratchTree& tree, const std::string& below) {
  std::ifstream in(tree.Host(below), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportCtrl, LoadWithoutDataFileKeepsNoDocumentAndJoinsTheFileWithTheTemplate) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("mall/ArDok.mal", kCtrlTemplate);
  tree.MakeFolder("bin");
  {
    CCtrlUnderTest gone;
    gone.Load();
    EXPECT_EQ(GetReportCtrl(), &gone);
  }
  EXPECT_EQ(GetReportCtrl(), nullptr);
  CCtrlUnderTest ctrl;
  EXPECT_TRUE(ctrl.Load());
  EXPECT_EQ(GetReportCtrl(), &ctrl);
  EXPECT_EQ(ctrl.GetDoc(), nullptr);
  ASSERT_NE(ctrl.GetTemplateDoc(), nullptr);
  EXPECT_TRUE(ctrl.boxes.empty());

  tree.Write("bin/ArDok.bin", kCtrlData);
  EXPECT_TRUE(ctrl.Load());
  ASSERT_NE(ctrl.GetDoc(), nullptr);
  EXPECT_EQ(ctrl.GetDoc()->name, "DataOut");
  EXPECT_TRUE(ctrl.GetDoc()->attached);
  // The heading both hold takes the template's alternatives; nothing chosen, so no heading is added.
  ASSERT_EQ(ctrl.GetDoc()->GetRubCount(), 1);
  EXPECT_EQ(ctrl.GetDoc()->GetRub(0)->GetAltCount(), 1);
  EXPECT_EQ(CReportElement::DataPartModified, 0);
}

TEST(ReportCtrl, MissingTemplateIsReportedAndTheDataStillRead) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("bin/ArDok.bin", kCtrlData);
  CCtrlUnderTest ctrl;
  EXPECT_TRUE(ctrl.Load());
  EXPECT_EQ(ctrl.boxes, std::vector<std::string>{"Mallfilen hittades inte."});
  ASSERT_NE(ctrl.GetDoc(), nullptr);
  EXPECT_EQ(ctrl.GetDoc()->GetRubCount(), 1);
  EXPECT_EQ(ctrl.CompareDocs().GetNodeCount(), 0);
}

TEST(ReportCtrl, AnEditedDocumentGoesOnlyOnYesAndOnlyForAGoodFile) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("bin/ArDok.bin", kCtrlData);
  tree.Write("bin/trasig.bin", "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"AB\" \\RUB1 \"A\" x");
  CCtrlUnderTest ctrl;
  ASSERT_TRUE(ctrl.LoadData("C:\\bin\\ArDok.bin"));
  CReportDoc* first = ctrl.GetDoc();

  ctrl.answerYes = false;
  ctrl.boxes.clear();
  EXPECT_FALSE(ctrl.LoadData("C:\\bin\\saknas.bin"));
  EXPECT_EQ(ctrl.boxes, std::vector<std::string>{
                            "Det finns ett editerat dokument. Vill du fortsätta och förlora ändringar?"});
  EXPECT_EQ(ctrl.GetDoc(), first);

  ctrl.answerYes = true;
  EXPECT_FALSE(ctrl.LoadData("C:\\bin\\trasig.bin"));
  EXPECT_EQ(ctrl.GetDoc(), first);
  EXPECT_FALSE(ctrl.LoadData("C:\\bin\\saknas.bin"));
  EXPECT_EQ(ctrl.boxes.back(), "Datafilen hittades inte.");
  EXPECT_EQ(ctrl.GetDoc(), first);
  EXPECT_TRUE(ctrl.LoadData("C:\\bin\\ArDok.bin"));
  EXPECT_NE(ctrl.GetDoc(), nullptr);
}

TEST(ReportCtrl, SaveIfModifiedWritesOnlyAfterAnEditAndExportLeavesTheFlag) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("mall/ArDok.mal", kCtrlTemplate);
  tree.Write("bin/ArDok.bin", kCtrlData);
  CCtrlUnderTest ctrl;
  ASSERT_TRUE(ctrl.Load());
  tree.Write("bin/ArDok.bin", "orörd");
  EXPECT_TRUE(ctrl.SaveIfModified());
  EXPECT_EQ(CtrlRead(tree, "bin/ArDok.bin"), "orörd");

  ctrl.GetDoc()->GetRub(0)->SetTitle("Ny titel");
  EXPECT_FALSE(ctrl.ExportDataDoc("C:\\ut\\Egen.usr"));  // no such folder
  EXPECT_EQ(ctrl.boxes.back(), "Exportfilen hittades inte.");
  tree.MakeFolder("ut");
  EXPECT_TRUE(ctrl.ExportDataDoc("C:\\ut\\Egen.usr"));
  EXPECT_NE(CtrlRead(tree, "ut/Egen.usr").find("Ny titel"), std::string::npos);
  EXPECT_TRUE(ctrl.SaveIfModified());
  EXPECT_NE(CtrlRead(tree, "bin/ArDok.bin").find("Ny titel"), std::string::npos);
  EXPECT_EQ(CReportElement::DataPartModified, 0);
}

TEST(ReportCtrl, AFullDiskKeepsTheOldFile) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("bin/ArDok.bin", kCtrlData);
  CCtrlUnderTest ctrl;
  ASSERT_TRUE(ctrl.LoadData("C:\\bin\\ArDok.bin"));
  CRepText* text = ctrl.GetDoc()->GetRub(0)->chosenAlt->IsText(0);
  text->SetText(CString(std::string(20000, 'x').c_str()));
  {
    CFullDisk full;
    EXPECT_FALSE(ctrl.SaveData("C:\\bin\\ArDok.bin"));
  }
  EXPECT_EQ(ctrl.boxes, std::vector<std::string>{"Datafil kunde ej skrivas ut p g a full disk."});
  EXPECT_EQ(CtrlRead(tree, "bin/ArDok.bin"), kCtrlData);
  EXPECT_FALSE(tree.Exists("bin/ArDok.bin.tmp"));
  EXPECT_EQ(CReportElement::DataPartModified, 1);
  EXPECT_TRUE(ctrl.SaveData("C:\\bin\\ArDok.bin"));
  EXPECT_EQ(CtrlRead(tree, "bin/ArDok.bin").size() > 20000, true);
}

TEST(ReportCtrl, ImportRefusalsAndFailuresKeepTheReport) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("bin/ArDok.bin", kCtrlData);
  tree.Write("Vanlig.usr", kCtrlData);
  CCtrlUnderTest ctrl;
  ASSERT_TRUE(ctrl.LoadData("C:\\bin\\ArDok.bin"));
  CReportDoc* kept = ctrl.GetDoc();

  EXPECT_FALSE(ctrl.ImportDoc("C:\\Saknas.usr"));
  EXPECT_EQ(ctrl.boxes.back(), "Importfilen hittades inte.");
  EXPECT_EQ(ctrl.GetDoc(), kept);

  bench.SetRegime(true, false);
  EXPECT_FALSE(ctrl.ImportDoc("C:\\Vanlig.usr"));
  EXPECT_EQ(ctrl.boxes.back(),
            "Mallen du försöker importera är inte anpassad för K2-fjolmar och kan inte importeras i detta fjolmar.");
  EXPECT_EQ(ctrl.GetDoc(), kept);

  bench.SetRegime(false, false);
  CReportElement::DataPartModified = 0;
  EXPECT_TRUE(ctrl.ImportDoc("C:\\Vanlig.usr"));
  EXPECT_NE(ctrl.GetDoc(), kept);
  EXPECT_EQ(CReportElement::DataPartModified, 1);
}

TEST(ReportCtrl, OwnFieldsSurviveStoringRightAfterLoadAndASave) {
  CScratchTree tree;
  CReportBench bench;
  CFieldBench fields;
  fields.company = {{"Adress", "Storgatan 1"}};
  tree.Write("bin/ArDok.bin", kCtrlData);
  CCtrlUnderTest ctrl;
  ASSERT_TRUE(ctrl.Load());
  ctrl.StoreFieldsInDoc();
  ASSERT_TRUE(ctrl.SaveData("C:\\bin\\ArDok.bin"));
  EXPECT_NE(CtrlRead(tree, "bin/ArDok.bin").find("\\FÄLTDEF \"Eget fält\" \"eget värde\""), std::string::npos);
  EXPECT_EQ(CtrlRead(tree, "bin/ArDok.bin").find("Adress"), std::string::npos);

  CArFieldMan& man = ctrl.GetFieldMan();
  EXPECT_TRUE(man.RemoveFieldByName("Eget fält"));
  EXPECT_TRUE(man.AddDocField("Nytt", "1"));
  ctrl.StoreFieldsInDoc();
  ASSERT_TRUE(ctrl.SaveData("C:\\bin\\ArDok.bin"));
  const std::string saved = CtrlRead(tree, "bin/ArDok.bin");
  EXPECT_EQ(saved.find("Eget fält"), std::string::npos);
  EXPECT_NE(saved.find("\\FÄLTDEF \"Nytt\" \"1\""), std::string::npos);
}

TEST(ReportCtrl, EachFileFailureHasTheTextOfItsRole) {
  using R = CReportCtrl;
  const struct {
    int cause;
    const char* texts[5];
  } cases[] = {
      {CFileException::fileNotFound,
       {"Mallfilen hittades inte.", "Datafilen hittades inte.", "Datafilen hittades inte.",
        "Exportfilen hittades inte.", "Importfilen hittades inte."}},
      {CFileException::badPath,
       {"Mallfilen hittades inte.", "Datafilen hittades inte.", "Datafilen hittades inte.",
        "Exportfilen hittades inte.", "Importfilen hittades inte."}},
      {CFileException::accessDenied,
       {"Nekad åtkomst till mallfil.", "Nekad åtkomst till datafil.", "Nekad åtkomst till datafil.",
        "Nekad åtkomst till exportfil.", "Nekad åtkomst till importfil."}},
      {CFileException::invalidFile, {"", "", "", "", ""}},
      {CFileException::hardIO,
       {"Mallfil kunde ej läsas in p g a hårdvarufel.", "Datafil kunde ej läsas in p g a hårdvarufel.",
        "Datafil kunde ej skrivas ut p g a hårdvarufel.", "Exportfil kunde ej skrivas ut p g a hårdvarufel.",
        "Importfil kunde ej läsas in p g a hårdvarufel."}},
      {CFileException::diskFull,
       {"Fel under öppnande eller inläsning av mallfil.", "Fel under öppnande eller inläsning av datafil.",
        "Datafil kunde ej skrivas ut p g a full disk.", "Exportfil kunde ej skrivas ut p g a full disk.",
        "Fel under öppnande eller inläsning av importfil."}},
      {CFileException::sharingViolation,
       {"Fel under öppnande eller inläsning av mallfil.", "Fel under öppnande eller inläsning av datafil.",
        "Fel under öppnande eller utskrift till datafil.", "Fel under öppnande eller utskrift till exportfil.",
        "Fel under öppnande eller inläsning av importfil."}},
  };
  const R::FileRole roles[] = {R::kTemplateFile, R::kDataRead, R::kDataWrite, R::kExportFile, R::kImportFile};
  for (const auto& c : cases)
    for (int role = 0; role < 5; ++role)
      EXPECT_EQ(R::FileErrorText(roles[role], c.cause), c.texts[role]) << c.cause << " " << role;
}

}  // namespace
