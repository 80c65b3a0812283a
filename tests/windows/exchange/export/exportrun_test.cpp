// The export to other programs as the command runs it on the small fixture closing: the XML file written where
// the user chose, the work files gone, the stamp set only after a whole export, and the command's checks and
// failures that stop it with nothing written.

#include "windows/exchange/export/exportrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/dialogs/abortdlg.h"
#include "platform/appfw/dc.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"
#include "tests/windows/exchange/export/exportfixture.h"

namespace {

class ExportRunTest : public ExportClosingTest {
 protected:
  void SetUp() override {
    ExportClosingTest::SetUp();
    AddFixtureAppendices();
    tree.MakeFolder("Ut");
    closing.SetModified(false);
  }
  void AnswerBox(int button) { QueueBoxAnswer(script, driver, asked, button); }
  void AnswerFileDialog(const std::string& path) { QueueFileDialogAnswer(script, driver, path, &proposed); }
  std::string Stamp() const { return closing.statusTexts[kStatusExportDate].GetString().c_str(); }
  CExportCommandSteps Steps(bool save = true, bool balanced = true) {
    return {[this] { ++closedWindows; }, [save] { return save; }, [balanced] { return balanced; }};
  }
  bool WorkFilesLeft() const {
    for (const char* name : {"Fjolmar inför Tax 2011.xse", "Fjolmar inför Tax 2011.se", "Fjm2Kon.xse",
                             "Fjm2KonBr.bin", "Fjm2KonRr.bin", "Fjm2KonRrFunk.bin"})
      if (ExportedExists(name)) return true;
    return false;
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  std::string proposed;
  int closedWindows = 0;
};

TEST_F(ExportRunTest, AWholeExportLeavesTheXmlFileAndStampsTheClosing) {
  AnswerFileDialog("C:\\Ut\\export.xml");
  AnswerBox(1);
  ExportToOtherPrograms(CString(), Steps());
  EXPECT_EQ(closedWindows, 1);
  EXPECT_EQ(proposed, "FJM556677-8899 2010-12-31.xml");
  EXPECT_EQ(asked, std::vector<std::string>{"Exporten är klar"});
  const std::string xml = ReadHost("Ut/export.xml");
  EXPECT_NE(xml.find("<SruSaldo Ar='0' SruKod='48' Belopp='-125.5'/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Account accountId='1930'"), std::string::npos) << xml;
  EXPECT_FALSE(WorkFilesLeft()) << "the work files go once the XML file holds them";
  EXPECT_EQ(Stamp(), CPDate::Today().GetTextFullYear('-').c_str());
  EXPECT_EQ(std::string(closing.statusTexts[kStatusExportDate + 1].GetString().c_str()), "EVA");
  EXPECT_TRUE(closing.IsModified());
  EXPECT_EQ(GetExportPrinterDC(), nullptr) << "the printer context is released";
}

TEST_F(ExportRunTest, NothingIsExportedOrStampedWhenTheCommandStops) {
  struct Case {
    const char* what;
    bool save;
    bool balanced;
    bool loaded;
  } cases[] = {{"saving refused", false, true, true},
               {"unbalanced transactions not accepted", true, false, true},
               {"no closing loaded", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closing.loadedState = c.loaded ? 1 : 0;
    ExportToOtherPrograms(CString(), Steps(c.save, c.balanced));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(tree.Exists("Data/5566778899/2010/SIE-Lager/Fjm2Kon.xse"));
    EXPECT_TRUE(Stamp().empty());
    EXPECT_FALSE(closing.IsModified());
  }
}

TEST_F(ExportRunTest, AFailedOrCancelledExportLeavesNoStampAndNoHalfFiles) {
  // The user cancels the XML file's save dialog: nothing is exported, the work files go all the same.
  AnswerFileDialog("");
  ExportToOtherPrograms(CString(), Steps());
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(WorkFilesLeft());
  EXPECT_TRUE(Stamp().empty());

  // An export folder that cannot be made: the failure is reported, no file is half written, no stamp.
  std::filesystem::remove_all(tree.Host("Data/5566778899/2010/SIE-Lager"));
  tree.Write("Data/5566778899/2010/SIE-Lager", "a file where the folder belongs");
  EXPECT_FALSE(ShowExportToOtherProgramsDialog(false, "C:\\Ut\\export.xml"));
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(std::string(boxes.Boxes().back().text.c_str()).rfind("Kan ej skapa", 0), 0u);
  EXPECT_FALSE(tree.Exists("Ut/export.xml"));
  EXPECT_TRUE(Stamp().empty());
  EXPECT_FALSE(closing.IsModified());
}

TEST_F(ExportRunTest, ThePrinterContextLivesFromPreparationToRelease) {
  CAbortDlg progress;
  ASSERT_TRUE(PrepareExportPrinting(progress));
  ASSERT_NE(GetExportPrinterDC(), nullptr);
  EXPECT_TRUE(GetExportPrinterDC()->IsPrinting());
  ReleaseExportPrinting();
  EXPECT_EQ(GetExportPrinterDC(), nullptr);
  progress.Close();
}

}  // namespace
