// The action lists to and from a file as the menu runs them: the proposed name without the characters a file
// name cannot hold, the file the lists write, a cancelled dialog, and files that are no action file.

#include "platform/base/drives.h"
#include "windows/exchange/commands/actionfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/atgardhanterare.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"

namespace {

// Runs the menu's export and import handlers for the action lists against a scratch folder, with
// the dialogs answered by a script. Each test fills the shared lists, queues the answers, calls
// the handler with the queue in place, and then checks the recorded titles, box texts, files and
// rows. The lists are reached through global accessors, so the fixture empties them around each
// test to keep rows from leaking into the next one. A refused or cancelled run is judged by what
// stayed unchanged as much as by what was shown.
std::unique_ptr<CAtgardPost> ActionFileRow(int32_t nr, const char* text) {
  auto row = std::make_unique<CAtgardPost>();
  row->Nr = nr;
  row->Kontroll = text;
  return row;
}

class ActionFilesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    closing.loadedState = 1;
    // The slash and colon are there on purpose: the export has to drop both and keep the space,
    // giving "ByggTak AB" in the proposed name.
    GetCurrentCompanyData().companyName = "Bygg/Tak: AB";
    GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2011.2\\";
    GetStandardAtgardHanterare0().Clear();
    GetStandardAtgardHanterare().Clear();
    GetBilageAtgardHanterare().Clear();
    tree.MakeFolder("Ut");
  }
  void TearDown() override {
    GetStandardAtgardHanterare0().Clear();
    GetStandardAtgardHanterare().Clear();
    AppTest::TearDown();
  }
  // The next file dialog keeps its title and proposed name and is answered with the path (empty: Cancel).
  void AnswerFileDialog(const std::string& path) {
    // Queue this before calling the handler, which opens the dialog itself. The three strings are
    // passed by address and filled when the dialog is answered, so they hold the values of the
    // latest dialog.
    QueueFileDialogAnswer(script, driver, path, &proposed, &title, &folder);
  }
  void AnswerBox() { QueueBoxAnswer(script, driver, asked, 1); }

  CBokfData closing;
  // A problem the script reports fails the test through this callback.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;
  std::string proposed, title, folder;
};

TEST_F(ActionFilesTest, TheExportProposesTheCompanysNameAndWritesTheThreeLists) {
  GetStandardAtgardHanterare0().Add(ActionFileRow(10, "Uppdragsbrev"));
  GetStandardAtgardHanterare().Add(ActionFileRow(5, "Förvaltningsberättelse"));
  AnswerFileDialog("C:\\Ut\\Atgarder.mal");
  AnswerBox();
  OnExportActions(nullptr);
  EXPECT_EQ(title, "Export av Åtgärder");
  EXPECT_EQ(proposed, "Åtgärder_ByggTak AB.mal");
  // The data folder ends in the year's "2011.2", so the proposed folder lies beside the year
  // folder, one level up.
  EXPECT_NE(folder.find("\\Data\\5566778899\\Gemensamma filer"), std::string::npos) << folder;
  EXPECT_TRUE(tree.Exists("Data/5566778899/Gemensamma filer")) << "the proposal's folder is made";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Export av åtgärder är klar");
  const std::string written = ReadHost("Ut/Atgarder.mal");
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>", 0), 0u) << written.substr(0, 80);
  EXPECT_NE(written.find("Uppdragsbrev"), std::string::npos);
  // The appendix list is empty here, yet its element must be written, because the import refuses a
  // file without it.
  EXPECT_NE(written.find("<Bilage"), std::string::npos);

  // The file read back into emptied lists gives the rows again.
  GetStandardAtgardHanterare0().Clear();
  GetStandardAtgardHanterare().Clear();
  AnswerFileDialog("C:\\Ut\\Atgarder.mal");
  OnImportActions(nullptr);
  EXPECT_EQ(title, "Import av Åtgärder");
  // The list of boxes is not cleared after the export, so a count still at 1 means the import
  // added none.
  EXPECT_EQ(asked.size(), 1u) << "a good file is read without a box";
  ASSERT_EQ(GetStandardAtgardHanterare0().GetCount(), 1);
  EXPECT_EQ(std::string(GetStandardAtgardHanterare0().GetAt(0)->Kontroll), "Uppdragsbrev");
  ASSERT_EQ(GetStandardAtgardHanterare().GetCount(), 1);
  EXPECT_TRUE(closing.IsModified());
}

TEST_F(ActionFilesTest, ACancelledExportWritesNothing) {
  AnswerFileDialog("");
  OnExportActions(nullptr);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(std::filesystem::is_empty(tree.Host("Ut")));
  // The shared folder is made before the dialog is answered, so it exists even after Cancel;
  // is_empty would throw if it did not.
  EXPECT_TRUE(std::filesystem::is_empty(tree.Host("Data/5566778899/Gemensamma filer")));
}

TEST_F(ActionFilesTest, AFileThatIsNoActionFileIsRefusedAndTheListsStay) {
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"not xml", "Detta är ingen XML"},
      {"no appendix part", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Åtgärder><Generella><Åtgärd><Nr>1</Nr>"
                           "<Kontroll>Ny</Kontroll></Åtgärd></Generella><AtgarderArsredovisning/></Åtgärder>"},
      {"another root", "<?xml version=\"1.0\"?><Mall><Generella/><Bilage/><AtgarderArsredovisning/></Mall>"},
      {"empty", ""},
  };
  GetStandardAtgardHanterare0().Add(ActionFileRow(10, "Uppdragsbrev"));
  for (const Case& c : cases) {
    tree.Write("Ut/trasig.mal", c.content);
    // Cleared for each case, so the count of 1 below belongs to this file alone.
    asked.clear();
    AnswerFileDialog("C:\\Ut\\trasig.mal");
    AnswerBox();
    OnImportActions(nullptr);
    ASSERT_EQ(asked.size(), 1u) << c.name;
    EXPECT_EQ(asked[0], "Filen '" + std::string(PathAsUserKnowsIt("C:\\Ut\\trasig.mal")) + "' är inte en godkänd åtgärdsfil.") << c.name;
    ASSERT_EQ(GetStandardAtgardHanterare0().GetCount(), 1) << c.name;
    // The count alone would not prove the list survived: the file without an appendix part also
    // holds one row, "Ny", so the text must be compared too.
    EXPECT_EQ(std::string(GetStandardAtgardHanterare0().GetAt(0)->Kontroll), "Uppdragsbrev") << c.name;
  }
  EXPECT_FALSE(closing.IsModified());
}

}  // namespace
