// Printing in the started program: the message list's "Skriv ut ..." reaches the printer through the print
// services, the conversion report's "Skriv ut" reaches the preview, and exit removes the services again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/fjolmarapp.h"
#include "app/programservices.h"
#include "dialogs/konvertdlg.h"
#include "dialogs/printlaunch.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/print/logmessage.h"
#include "framework/print/previewdlg.h"
#include "pages/fjolmarnavigate.h"
#include "pages/pageviews.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/pdftools.h"
#include "tests/support/windowpicture.h"

namespace {

class PrintServicesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    tree.MakeFolder("spool");
    SetVirtualPrinterFolder(tree.Host("spool"));
    ClearPrintDialogAnswers();
    SetPageMaker(nullptr);
    app.m_lpCmdLine = "-sim C:\\Prov";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
  }
  void TearDown() override {
    if (!exited) app.ExitInstance();
    SetPageMaker(nullptr);
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetVirtualPrinterFolder("");
    AppTest::TearDown();
  }
  void ClickLater(int id) {
    script.Then([this, id](HWND window) { driver.ClickDialogItem(window, id); });
  }
  std::vector<std::string> NewSpooledFiles() const {
    const std::vector<std::string> all = GetSpooledFiles();
    return std::vector<std::string>(all.begin() + long(spooledBefore), all.end());
  }

  CFjolmarApp app;
  CUiDriver driver;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  size_t spooledBefore = GetSpooledFiles().size();
  bool exited = false;
};

}  // namespace

TEST_F(PrintServicesTest, TheMessageListPrintsOnThePrinterAndTheBoxComesBack) {
  CLogMessage log;
  log.title = "Import";  // a titled list offers its print button
  log.SetText("Import av saldon");
  log.Add("Konto 1930 saknas i kontoplanen");
  ClickLater(MessageBoxButtonId(2));  // "Skriv ut ..."; the print dialog answers OK
  ClickLater(MessageBoxButtonId(1));
  EXPECT_EQ(log.ShowMessageBox(false), 1);
  EXPECT_FALSE(script.StepsLeft());
  ASSERT_EQ(NewSpooledFiles().size(), 1u);
  const std::string text = pdftools::Text(NewSpooledFiles()[0]);
  EXPECT_NE(text.find("Konto 1930 saknas i kontoplanen"), std::string::npos) << text;
  EXPECT_NE(text.find("Import av saldon"), std::string::npos) << text;
}

TEST_F(PrintServicesTest, APrinterThatFailsIsToldAndNotReportedAsPrinted) {
  std::ofstream(tree.Host("inte-en-mapp")) << "x";
  SetVirtualPrinterFolder(tree.Host("inte-en-mapp") + "/spool");
  CLogMessage log;
  log.title = "Import";
  log.Add("Rad");
  ClickLater(MessageBoxButtonId(2));
  ClickLater(MessageBoxButtonId(1));
  log.ShowMessageBox(false);
  EXPECT_FALSE(script.StepsLeft());
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_STREQ(boxes.Boxes().back().text, "Utskriften misslyckades");
  EXPECT_TRUE(NewSpooledFiles().empty());
}

TEST_F(PrintServicesTest, TheConversionReportPrintsToThePreview) {
  const std::vector<CString> lines{"Bilaga 3 har f\xE5tt ny layout.", "Mallen f\xF6r balansr\xE4kningen har delats."};
  CKonvertDlg report(IDD_KONVERT);
  report.lines = &lines;
  ClickLater(IDC_KONVERT_PRINT);
  bool previewShown = false;
  script.Then([&](HWND preview) {
    CWnd* window = CWnd::FromHandlePermanent(preview);
    previewShown = dynamic_cast<CModalPreviewDlg*>(window) != nullptr;
    const std::string png =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "app_conversion_preview.png").string();
    CWindowPicture picture(preview, png);
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(preview, IDC_PREVIEW_PAGES))) << "the page shows its text";
    char count[64] = {};
    GetWindowText(GetDlgItem(preview, IDC_PREVIEW_PAGE_COUNT), count, sizeof count);
    EXPECT_STREQ(count, " av 1");
    driver.ClickDialogItem(preview, IDCANCEL);
  });
  ClickLater(IDC_KONVERT_CLOSE);
  report.DoModal();
  EXPECT_TRUE(previewShown);
  EXPECT_TRUE(report.printed);
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(PrintServicesTest, StartUpInstallsThePrintServicesAndExitRemovesThem) {
  CPrintServices* installed = SetPrintServices(nullptr);
  EXPECT_NE(installed, nullptr);
  SetPrintServices(installed);
  app.ExitInstance();
  exited = true;
  EXPECT_EQ(SetPrintServices(nullptr), nullptr);
}
