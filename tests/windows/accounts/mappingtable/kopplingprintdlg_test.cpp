// The mapping table's print options: the buttons follow the check boxes, the lists enter a job in their order
// (field code 1 before field code 2), the print centre's job only collects, nothing chosen is told, and printing
// from the dialog sends the pages to the printer.

#include "windows/accounts/mappingtable/kopplingprintdlg.h"

#include <filesystem>
#include <fstream>

#include "framework/messages/appmessages.h"
#include "framework/print/printhandler.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/mappingtable/mappingtablekit.h"

namespace {

class PrintOptionsTest : public MappingTableTest {
 protected:
  PrintOptionsTest() {
    AddAccount(1930, "Bank", 1930, 500);
    AddAccount(3010, "Försäljning", 3001, -800);
  }
  size_t SpooledCount() const {
    const std::filesystem::path folder = tree.Host("spool");
    return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }

  CPrintSurroundings print{tree.Host("spool")};
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(PrintOptionsTest, ThePrintCentresJobOnlyCollectsTheListsInTheirOrder) {
  CPrintHandler job;
  EXPECT_TRUE(PrintMappingLists(&job, true, false, false, true, true, false));
  EXPECT_EQ(SpooledCount(), 0u) << "nothing printed by itself";
  ASSERT_TRUE(job.RecordPages(0, 0));
  const std::string all = RecordedText(job);
  const size_t first = all.find("Fältkod 1 Konto");
  const size_t second = all.find("Fältkod 2 Konto");
  ASSERT_NE(first, std::string::npos) << all;
  ASSERT_NE(second, std::string::npos) << all;
  EXPECT_LT(first, second);

  CPrintHandler all4;
  EXPECT_TRUE(PrintMappingLists(&all4, true, false, true, true, true, true));
  ASSERT_TRUE(all4.RecordPages(0, 0));
  const std::string four = RecordedText(all4);
  const size_t byAccount = four.find("Utgående Konto");
  const size_t byBase = four.find("Baskonto Konto Fältkod");
  EXPECT_LT(byAccount, byBase);
  EXPECT_LT(byBase, four.find("Fältkod 1 Konto"));
}

TEST_F(PrintOptionsTest, NothingChosenIsTold) {
  CBoxScript boxes;
  boxes.Answer(1);
  CPrintHandler job;
  EXPECT_FALSE(PrintMappingLists(&job, true, false, false, false, false, false));
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Det fanns inget att skriva ut"});
  EXPECT_EQ(job.GetDocumentCount(), 0);
}

TEST_F(PrintOptionsTest, TheButtonsFollowTheCheckBoxesAndPrintSendsThePages) {
  std::vector<bool> printEnabled, previewEnabled;
  bool snapshot = false;
  auto record = [&](HWND window) {
    printEnabled.push_back(IsWindowEnabled(GetDlgItem(window, IDC_PRINT_PRINT)));
    previewEnabled.push_back(IsWindowEnabled(GetDlgItem(window, IDC_PRINT_PREVIEW)));
  };
  script.Then([&](HWND window) {
    record(window);
    snapshot = CWindowPicture(window, "fjolmar_mapping_print_options.png").Written();
    driver.ClickDialogItem(window, IDC_PRINT_FIELD_CODE_1);
  });
  script.Then([&](HWND window) {
    record(window);
    driver.ClickDialogItem(window, IDC_PRINT_FIELD_CODE_1);
  });
  script.Then([&](HWND window) {
    record(window);
    driver.ClickDialogItem(window, IDC_PRINT_BY_ACCOUNT);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PRINT_PRINT); });
  CKopplingPrintDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(snapshot);
  EXPECT_EQ(printEnabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(previewEnabled, printEnabled);
  EXPECT_EQ(SpooledCount(), 1u);
  EXPECT_FALSE(script.StepsLeft());
}

// A printer that cannot write the document (its folder is a file): the failure is told and the dialog stays
// open, so that the user is not left believing the lists were printed.
TEST_F(PrintOptionsTest, APrintThePrinterRefusedIsToldAndTheDialogStays) {
  std::filesystem::remove_all(tree.Host("spool"));
  std::ofstream(tree.Host("spool")) << "ingen mapp";
  bool stillOpen = false;
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PRINT_BY_ACCOUNT); });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PRINT_PRINT); });
  script.Then([&](HWND window) {
    stillOpen = GetDlgItem(window, IDC_PRINT_PRINT) != nullptr;
    driver.ClickDialogItem(window, IDCANCEL);
  });
  CKopplingPrintDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen) << "the dialog closed as if the lists were printed";
  EXPECT_NE(std::string(GetCollectedMessages(false)).find("Utskriften misslyckades"), std::string::npos);
}

TEST_F(PrintOptionsTest, PreviewShowsTheChosenListsModally) {
  bool previewShown = false;
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PRINT_BY_BASE_ACCOUNT); });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_PRINT_PREVIEW); });
  script.Then([&](HWND preview) {
    previewShown = preview != nullptr;
    PostMessage(preview, WM_COMMAND, IDCANCEL, 0);
  });
  CKopplingPrintDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(previewShown);
  EXPECT_EQ(SpooledCount(), 0u);
}

}  // namespace
