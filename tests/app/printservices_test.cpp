// Printing in the started program: the message list's "Skriv ut ..." reaches the printer through the print
// services, the conversion report's "Skriv ut" reaches the preview, and exit removes the services again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/fjolmarapp.h"
#include "app/programservices.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/print/logmessage.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printdata.h"
#include "framework/shell/dialogview2.h"
#include "platform/appfw/mdiframe.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/pdftools.h"
#include "tests/support/windowpicture.h"
#include "windows/dialogs/konvertdlg.h"
#include "windows/dialogs/previewwindow.h"
#include "windows/dialogs/printlaunch.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

// Starts the whole program for each test with a virtual printer that writes into a folder of the
// test's own tree, so that printed output can be read back as files. A call that opens a modal
// window does not return until the window closes, so a test first queues its answers in the
// script, in the order the windows will appear, and only then makes the call. Windows that are not
// modal are driven directly, with the message queue pumped between the steps. TearDown ends the
// program unless the test has already done so, then destroys the windows that remain.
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
    // A test that calls ExitInstance itself sets exited, so that the program is not ended twice.
    if (!exited) app.ExitInstance();
    SetPageMaker(nullptr);
    // The main window may already be gone here, so both the pointer and its handle are checked
    // before it is destroyed.
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetVirtualPrinterFolder("");
    AppTest::TearDown();
  }
  void ClickLater(int id) {
    // The step receives its window only when it runs, so the click can be queued before that
    // window exists. The id is copied into the step because this call has returned by then.
    script.Then([this, id](HWND window) { driver.ClickDialogItem(window, id); });
  }
  std::vector<std::string> NewSpooledFiles() const {
    const std::vector<std::string> all = GetSpooledFiles();
    // Relies on new files being added at the end of the list: with 2 files before the test and 3
    // now, only the third is returned.
    return std::vector<std::string>(all.begin() + long(spooledBefore), all.end());
  }

  CFjolmarApp app;
  CUiDriver driver;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  // Counted when the fixture is constructed, which is before SetUp and the test body, so whatever
  // the test prints counts as new.
  size_t spooledBefore = GetSpooledFiles().size();
  bool exited = false;
};

}  // namespace

// "Skriv ut ..." shows the print dialog window over the printers of the machine; its OK prints.
TEST_F(PrintServicesTest, TheMessageListPrintsOnThePrinterAndTheBoxComesBack) {
  CLogMessage log;
  log.title = "Import";  // a titled list offers its print button
  log.SetText("Import av saldon");
  log.Add("Konto 1930 saknas i kontoplanen");
  ClickLater(MessageBoxButtonId(2));  // "Skriv ut ..."
  std::string printer;
  bool dialogDrawn = false;
  // The step writes to locals of the test by reference. That is sound because it runs inside
  // ShowMessageBox below, while they are still alive.
  script.Then([&](HWND dialog) {
    char name[128] = {};
    GetWindowText(GetDlgItem(dialog, kPrintDlgPrinter), name, sizeof name);
    printer = name;
    const std::string png =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "app_print_dialog.png").string();
    CWindowPicture picture(dialog, png);
    dialogDrawn = picture.Written() && picture.AnyDark(GetDlgItem(dialog, kPrintDlgPrinter)) &&
                  picture.AnyDark(GetDlgItem(dialog, kPrintDlgCopies));
    // The click comes last, since the printer name and the picture must be taken while the dialog
    // is still open.
    driver.ClickDialogItem(dialog, IDOK);
  });
  // Printing does not end the message list. It comes back and needs this second answer, whose
  // number 1 is what ShowMessageBox returns.
  ClickLater(MessageBoxButtonId(1));
  EXPECT_EQ(log.ShowMessageBox(false), 1);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(printer, kVirtualPrinterName);
  EXPECT_TRUE(dialogDrawn) << "the print dialog does not show the printer and the copies";
  // An assertion that stops the test, because the lines below index the first new file.
  ASSERT_EQ(NewSpooledFiles().size(), 1u);
  const std::string text = pdftools::Text(NewSpooledFiles()[0]);
  EXPECT_NE(text.find("Konto 1930 saknas i kontoplanen"), std::string::npos) << text;
  EXPECT_NE(text.find("Import av saldon"), std::string::npos) << text;
  // The user is told that it printed, and which file in which folder the built-in printer wrote.
  const std::filesystem::path written(NewSpooledFiles()[0]);
  const std::string expected = "Utskriften \xE4r klar.\nEn sida har skickats till skrivaren\n\nDen inbyggda skrivaren "
                               "sparade utskriften som PDF-filen \"" + written.filename().string() + "\" i mappen\n" +
                               tree.Host("spool");
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(std::string(boxes.Boxes().back().text), expected);
}

TEST_F(PrintServicesTest, APrinterThatFailsIsToldAndNotReportedAsPrinted) {
  // An ordinary file stands where the spool folder's parent should be, so no folder can be made
  // below it, whatever rights the test runs with.
  std::ofstream(tree.Host("inte-en-mapp")) << "x";
  SetVirtualPrinterFolder(tree.Host("inte-en-mapp") + "/spool");
  CLogMessage log;
  log.title = "Import";
  log.Add("Rad");
  ClickLater(MessageBoxButtonId(2));
  ClickLater(IDOK);  // the print dialog
  // The list comes back after a failed printout as well, so it must be closed here too.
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
  // The report is given a pointer to the lines, so they must outlive DoModal.
  report.lines = &lines;
  ClickLater(IDC_KONVERT_PRINT);
  bool previewShown = false;
  script.Then([&](HWND preview) {
    // Looks up the window object already attached to the handle. If there is none, or it is of
    // another class, the cast gives null and previewShown stays false.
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
    // Closing the preview returns to the report, which the next queued step then closes.
    driver.ClickDialogItem(preview, IDCANCEL);
  });
  ClickLater(IDC_KONVERT_CLOSE);
  report.DoModal();
  EXPECT_TRUE(previewShown);
  EXPECT_TRUE(report.printed);
  EXPECT_FALSE(script.StepsLeft());
}

// Three pages, one text a page.
class CThreePages : public CPrintData {
 public:
  int Print(uint32_t) override {
    for (int page = 1; page <= 3; ++page) {
      // A break only between pages: one before the first text as well would make four pages of
      // three.
      if (page > 1) NewPage();
      SetTextStyle(0);
      PrintValue(0, ("Sida " + std::to_string(page) + " av rapporten").c_str(), 1);
    }
    return 0;
  }
  int PrintWithContext(CPrintInfoStruct*) override { return Print(0); }
};

// Whether the main window would enable the command now, as its menus and buttons ask.
bool CommandEnabled(CWnd* main, UINT id) {
  CCmdUI state;
  state.m_nID = id;
  // In MFC, TRUE disables a command that has no handler, so an unhandled command reads as not
  // enabled.
  state.DoUpdate(main, TRUE);
  return state.m_bEnabled;
}

// A preview that is not modal opens as a window of the main window: it shows the pages, the main window's record
// commands page through it and are enabled only where they lead somewhere, and "Stäng" closes it.
TEST_F(PrintServicesTest, ANonModalPreviewIsAWindowOfTheMainWindowThatPagesAndCloses) {
  auto* main = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  ASSERT_NE(main, nullptr);
  CThreePages document;
  // Not modal, so the call returns with the preview open and no script step is needed.
  PrintOrPreview(&document, true, 0, false, nullptr);
  PumpWaitingMessages();
  auto* frame = dynamic_cast<CPreviewMDI*>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr) << "no preview window";
  char title[64] = {};
  GetWindowText(frame->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "Förhandsgranskning");
  CPreviewDlg* dialog = frame->GetPreviewDialog();
  ASSERT_NE(dialog, nullptr);
  char count[64] = {};
  GetWindowText(GetDlgItem(dialog->m_hWnd, IDC_PREVIEW_PAGE_COUNT), count, sizeof count);
  EXPECT_STREQ(count, " av 3");
  const HWND pages = GetDlgItem(dialog->m_hWnd, IDC_PREVIEW_PAGES);
  RECT area{}, client{};
  GetWindowRect(pages, &area);
  GetClientRect(dialog->m_hWnd, &client);
  // The client area starts at 0, so its right edge is its width: in a client area 800 wide the
  // pages must take more than 400.
  EXPECT_GT(area.right - area.left, client.right / 2) << "the pages do not fill the window";
  const std::string png =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "app_preview_window.png").string();
  {
    CWindowPicture picture(main->m_hWnd, png);
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(pages)) << "the page shows no text";
  }
  CPreviewCtrlMeta& preview = dialog->GetBase().GetPreview();
  struct Step {
    UINT command;
    // Counted from zero, so the last of the three pages is 2.
    int page;
    bool backEnabled, forwardEnabled;
  };
  // Each row continues from the page the row before left: 0, then next to 1, last to 2, previous
  // to 1 and first to 0. Command 0 sends nothing and checks the state just after opening.
  const Step steps[] = {{0, 0, false, true},
                        {ID_RECORD_NEXT_CMD, 1, true, true},
                        {ID_RECORD_LAST_CMD, 2, true, false},
                        {ID_RECORD_PREV_CMD, 1, true, true},
                        {ID_RECORD_FIRST_CMD, 0, false, true}};
  for (const Step& step : steps) {
    if (step.command) main->SendMessage(WM_COMMAND, step.command, 0);
    EXPECT_EQ(preview.GetCurrentPage(), step.page) << step.command;
    EXPECT_EQ(CommandEnabled(main, ID_RECORD_FIRST_CMD), step.backEnabled) << step.command;
    EXPECT_EQ(CommandEnabled(main, ID_RECORD_PREV_CMD), step.backEnabled) << step.command;
    EXPECT_EQ(CommandEnabled(main, ID_RECORD_NEXT_CMD), step.forwardEnabled) << step.command;
    EXPECT_EQ(CommandEnabled(main, ID_RECORD_LAST_CMD), step.forwardEnabled) << step.command;
  }
  // The handles are copied before the click because the frame and dialog objects may not outlive
  // their windows.
  const HWND frameWindow = frame->m_hWnd, dialogWindow = dialog->m_hWnd;
  driver.ClickDialogItem(dialogWindow, IDCANCEL);
  PumpWaitingMessages();
  EXPECT_FALSE(IsWindow(dialogWindow)) << "\"Stäng\" left the dialog";
  EXPECT_FALSE(IsWindow(frameWindow)) << "\"Stäng\" left the window open";
  CMDIChildWnd* active = main->MDIGetActive();
  // No active window, or another one, is accepted; only the closed frame must not be it.
  EXPECT_TRUE(!active || active->m_hWnd != frameWindow) << "the closed window is still the active one";
}

TEST_F(PrintServicesTest, StartUpInstallsThePrintServicesAndExitRemovesThem) {
  // Setting the services returns the ones set before, so they are swapped out to be looked at.
  // They are put back before ExitInstance, as otherwise the null found afterwards would prove
  // nothing about the exit.
  CPrintServices* installed = SetPrintServices(nullptr);
  EXPECT_NE(installed, nullptr);
  SetPrintServices(installed);
  app.ExitInstance();
  exited = true;
  EXPECT_EQ(SetPrintServices(nullptr), nullptr);
}
