// "Skriv ut bilaga..." of the form windows: the main window's command asks where the appendix goes and sends the
// active form window's appendix to the printer or the preview; the printer set-up asks again; a cancelled answer
// or a main window without a form window prints nothing. AddAppendixToJob adds a form the way the print paths do.

#include "windows/forms/window/appendixprint.h"

#include <filesystem>
#include <string>
#include <vector>

#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"
#include "tests/app/formwindowtestkit.h"
#include "tests/support/pdftools.h"
#include "tests/support/windowpicture.h"

namespace formwindowtest {
namespace {

class AppendixPrintTest : public FormWindowTest {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    tree.MakeFolder("spool");
    SetVirtualPrinterFolder(tree.Host("spool"));
    ClearPrintDialogAnswers();
    form.SetFieldText(kName, "Kassa och bank", 0);
  }
  void TearDown() override {
    SetVirtualPrinterFolder("");
    FormWindowTest::TearDown();
  }
  // The command as the form's right-button menu sends it to the main window.
  void SendPrintCommand() { app.m_pMainWnd->SendMessage(WM_COMMAND, ID_PRINT_APPENDIX, 0); }
  // Answers the question with its button of that number, keeping the question's text.
  void Answer(int button) {
    boxes.Answer(button);
  }
  std::vector<std::string> NewSpooledFiles() const {
    const std::vector<std::string> all = GetSpooledFiles();
    return std::vector<std::string>(all.begin() + long(spooledBefore), all.end());
  }

  CBoxScript boxes;
  size_t spooledBefore = GetSpooledFiles().size();
};

const char kQuestion[] = "Utskrift direkt till skrivare eller via förhandsgranskning?";

TEST_F(AppendixPrintTest, TheActiveFormsAppendixGoesToThePrinter) {
  Answer(1);  // "Skrivare"
  SetPrintWithoutSignature(true);
  SendPrintCommand();
  EXPECT_FALSE(PrintWithoutSignature()) << "the command prints with the signature footer";
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{kQuestion});
  ASSERT_EQ(NewSpooledFiles().size(), 1u);
  const std::string text = pdftools::Text(NewSpooledFiles()[0]);
  EXPECT_NE(text.find("Testblankett"), std::string::npos) << text;
  EXPECT_NE(text.find("Kassa och bank"), std::string::npos) << text;
}

TEST_F(AppendixPrintTest, ThePreviewShowsTheAppendixAndThePrinterSetUpAsksAgain) {
  // One script answers every window in turn: the question, the set-up, the question again, the preview.
  CModalScript steps{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
  auto answer = [&](int button) {
    steps.Then([&, button](HWND box) {
      char text[512] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  };
  answer(3);  // "Skrivarinställning"
  bool setupShown = false;
  steps.Then([&](HWND dialog) {
    setupShown = GetDlgItem(dialog, kPrintDlgPortrait) != nullptr;
    driver.ClickDialogItem(dialog, IDOK);
  });
  answer(2);  // "Förhandsgranska"
  bool previewShown = false, pageDrawn = false;
  std::string count;
  steps.Then([&](HWND preview) {
    previewShown = dynamic_cast<CModalPreviewDlg*>(CWnd::FromHandlePermanent(preview)) != nullptr;
    CWindowPicture picture(preview, "form_appendix_preview.png");
    pageDrawn = picture.AnyDark(GetDlgItem(preview, IDC_PREVIEW_PAGES));
    char text[64] = {};
    GetWindowText(GetDlgItem(preview, IDC_PREVIEW_PAGE_COUNT), text, sizeof text);
    count = text;
    driver.ClickDialogItem(preview, IDCANCEL);
  });
  SendPrintCommand();
  EXPECT_FALSE(steps.StepsLeft());
  EXPECT_EQ(asked, (std::vector<std::string>{kQuestion, kQuestion}));
  EXPECT_TRUE(setupShown);
  EXPECT_TRUE(previewShown);
  EXPECT_TRUE(pageDrawn) << "the previewed page shows nothing";
  EXPECT_EQ(count, " av 1");
  EXPECT_TRUE(NewSpooledFiles().empty()) << "the preview printed";
}

// "Avbryt" prints nothing; without a form window or an appendix chosen in the list the user is told to choose one.
TEST_F(AppendixPrintTest, CancelOrNoAppendixToPrintPrintsNothing) {
  Answer(4);  // "Avbryt"
  SendPrintCommand();
  EXPECT_EQ(boxes.Asked().size(), 1u);
  form.CloseWindow();
  PumpWaitingMessages();
  Answer(1);
  SendPrintCommand();  // no form window and no appendix chosen in the list: the user is told what to do
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[1], "Markera den bilaga som ska skrivas ut.");
  EXPECT_TRUE(NewSpooledFiles().empty());
}

// The closing appendix enters with its page header, without and with its actions as asked, and leaves an empty
// header behind; any other appendix enters alone; an OLE appendix only where allowed.
TEST_F(AppendixPrintTest, AppendixFormsEnterAJobAsThePrintPathsAsk) {
  struct Case {
    int formType;
    bool withoutActions, withActions, oleAllowed, withStatus;
    AppendixAdded result;
    std::vector<int> formOptions;  // the option of each document that is the form; -1 for a page header
  };
  const Case cases[] = {
      {kMainAppendixType, true, false, true, false, AppendixAdded::kOther, {-1, 0, -1}},
      {kMainAppendixType, false, true, true, false, AppendixAdded::kOther, {-1, 1, -1}},
      {kMainAppendixType, true, true, true, true, AppendixAdded::kOther, {-1, 2, 3, -1}},
      {kFormTypeId, true, false, true, false, AppendixAdded::kOther, {1}},
      {kFormTypeId, true, false, true, true, AppendixAdded::kOther, {1001}},
      {kOleAppendixType, true, false, true, false, AppendixAdded::kOle, {1}},
      {kOleAppendixType, true, false, false, false, AppendixAdded::kOleSkipped, {}},
  };
  for (const Case& c : cases) {
    CWindowTestForm appendix;
    appendix.SetFormType(c.formType);
    CPrintHandler job;
    SetPrintWithoutSignature(true);  // an earlier run's choice, which adding an appendix forgets
    EXPECT_EQ(AddAppendixToJob(job, &appendix, c.withoutActions, c.withActions, c.oleAllowed, c.withStatus),
              c.result)
        << "type " << c.formType;
    EXPECT_FALSE(PrintWithoutSignature());
    std::vector<int> options;
    for (int i = 0; i < job.GetDocumentCount(); ++i)
      options.push_back(job.GetDocument(i) == &appendix ? int(job.GetOptionWord(i)) : -1);
    EXPECT_EQ(options, c.formOptions) << "type " << c.formType << " status " << c.withStatus;
  }
  CPrintHandler job;
  SetPrintWithoutSignature(true);
  EXPECT_EQ(AddAppendixToJob(job, nullptr, true, false, true, false), AppendixAdded::kNoForm);
  EXPECT_FALSE(PrintWithoutSignature());
  EXPECT_EQ(job.GetDocumentCount(), 0);
}

}  // namespace
}  // namespace formwindowtest
