// The main window's account commands on a form window of the started program: 45001 on a text field and on an
// account field, with a half-typed number that the form does not check while the command runs, and 33032 with
// the create dialog, whose untouched OK writes nothing into the field.

#include "windows/accounts/dialogs/accountcommands.h"

#include <sys/stat.h>

#include "app/fjolmarapp.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/kit/blkdata2.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/shell/appmainframe.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/closing/forms/engine/layouttestkit.h"
#include "tests/support/appfixture.h"
#include "windows/accounts/dialogs/kontoselectdlg.h"
#include "windows/forms/window/bilageview.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

// The ids and the layout number are repeated as plain numbers in kLayout, so both must change
// together.
enum : int { kText = 1100, kAccount = 1200, kFormType = 7, kLayoutId = 951 };

inline constexpr const char* kLayout = R"L(layout 951
label 300 100 6000 400 font 19 on screen "Kontoblankett"
field 300 500 3000 800 id 1100 font 18 lines b align left on screen
field 3100 500 5000 800 id 1200 font 18 lines b align left on screen
)L";

// A form with a text field and an account field; it notes the account checks it would make on a commit.
class CAccountForm : public CBlkData {
 public:
  CAccountForm() {
    SetFormType(kFormType);
    text.Bind(this, kText, 0, kBlkText, 40);
    account.Bind(this, kAccount, 0, kBlkLong, 999999);
  }
  // Layout numbers, ended by -1.
  const int* GetPageList(int) override {
    static const int pages[] = {kLayoutId, -1};
    return pages;
  }
  CString GetTitle(CString& title) override {
    title = "Kontoblankett";
    return title;
  }
  // Notes an account check only while no account command runs, which lets a test see that a
  // half-typed number was not checked. The answer is true in either case, so a commit is never
  // held up here.
  bool ConfirmEdit(int fieldId, int) override {
    if (fieldId == kAccount && CBlkData2::accountCommandRunning == 0) checks.push_back(fieldId);
    return true;
  }

  CBlkString text;
  CBlkLong account;
  std::vector<int> checks;
};

// The product's main window as far as these commands go.
class CAccountCommandFrame : public CAppMainFrame {
 public:
  CAccountCommandFrame() : CAppMainFrame(nullptr, 0) {}
  void PrepareExit(int) override {}

 protected:
  void OnSelectAccount() { OnSelectAccountCommand(*this); }
  void OnCreateAccount() { OnCreateAccountCommand(*this); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAccountCommandFrame, CAppMainFrame)
  ON_COMMAND(kCommandSelectAccount, OnSelectAccount)
  ON_COMMAND(kCommandCreateAccount, OnCreateAccount)
END_MESSAGE_MAP()

class CCommandParts : public CProgramParts {
 public:
  CAppMainFrame* CreateMainFrame() override { return new CAccountCommandFrame; }
  CMultiDocTemplate* CreateFormWindowTemplate() override { return MakeFormWindowTemplate(); }
};

class AccountCommandTest : public AppTest {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kLayout}); }

  void SetUp() override {
    AppTest::SetUp();
    SetScreenSize(1024, 768);
    channelFolder = tree.Host("run");
    tree.MakeFolder("run");
    ::chmod(channelFolder.c_str(), 0700);
    ForgetRememberedPaths();
    // Installed before InitInstance, so that the program starts with the frame whose message map
    // knows the two commands.
    previousParts = SetProgramParts(&parts);
    app.m_lpCmdLine = "";
    app.SetInstanceChannelFolder(channelFolder.c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    GetBokfData()->loadedState = 1;
    // The select dialog lists these as "1910 Kassa" and "1930 Bank", the lines the tests look for.
    for (const auto& [number, name] : {std::pair{1910, "Kassa"}, std::pair{1930, "Bank"}}) {
      GetKontoHanterare().FindOrAddAccount(number)->name = name;
    }
    ASSERT_EQ(form.OpenWindow(1), 1);
    PumpWaitingMessages();
    doc = dynamic_cast<CBlkDocument*>(form.GetDocument());
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<CBilageView*>(doc->GetBlkView());
    ASSERT_NE(view, nullptr);
  }
  // Runs even when an ASSERT in SetUp stopped it half-way, hence the check for a main window. The
  // windows go first; then the previous parts are put back, since parts itself dies with this
  // object.
  void TearDown() override {
    form.CloseWindow();
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetProgramParts(previousParts);
    GetKontoHanterare().DeleteAllAccounts();
    AppTest::TearDown();
  }

  // Reads what the form has stored, while EditorText reads what stands in the open editor; the two
  // can differ until an edit is committed.
  std::string Value(int fieldId) {
    char text[128] = {};
    form.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
    return text;
  }
  std::string EditorText() {
    char text[128] = {};
    GetWindowText(view->GetEditor().m_hWnd, text, sizeof text);
    return text;
  }
  static std::string Text(HWND dialog, int id) {
    char text[128] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  // The field's editor holds a text typed but not yet stored.
  void EditField(int fieldId, const char* typed) {
    ASSERT_TRUE(doc->FocusField(view, fieldId, true));
    SetWindowText(view->GetEditor().m_hWnd, typed);
    // SetWindowText leaves an edit control unmodified, so the flag is set by hand to make the text
    // count as typed.
    view->GetEditor().SendMessage(EM_SETMODIFY, 1);
  }
  // SendMessage returns only when the command is done, its modal dialogs included, so script steps
  // must be queued before this call.
  void Command(UINT id) { app.m_pMainWnd->SendMessage(WM_COMMAND, id, 0); }

  std::string channelFolder;
  CCommandParts parts;
  CProgramParts* previousParts = nullptr;
  CFjolmarApp app;
  CAccountForm form;
  CBlkDocument* doc = nullptr;
  CBilageView* view = nullptr;
  CUiDriver driver;
  // Answers the modal dialogs with the queued steps; a problem it reports fails the test.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};

// The command has no account field to serve, yet the open edit is still committed, so the stored
// "Kassa" becomes "Kas".
TEST_F(AccountCommandTest, ChooseOnATextFieldShowsNothing) {
  form.SetFieldText(kText, "Kassa", 0);
  EditField(kText, "Kas");
  Command(kCommandSelectAccount);  // a dialog would wait for an answer the script does not have
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(script.StallCount(), 0);
  EXPECT_EQ(Value(kText), "Kas") << "the edit was taken over";
  EXPECT_EQ(view->GetEditor().fieldId, kText);
}

// The dialog's first selection follows the typed text, not the stored number: with 1930 stored and
// 19 typed, the first account starting with 19 is selected, 1910. The choice is then written to
// the field and shown in the editor alike.
TEST_F(AccountCommandTest, ChooseOnAnAccountFieldPreselectsItAndWritesTheChoice) {
  struct Case {
    const char* stored;
    const char* typed;  // in the editor, not yet stored
    const char* selected;
    const char* chosen;
  };
  const Case cases[] = {{"1930", "1930", "1930 Bank", "1910 Kassa"}, {"1930", "19", "1910 Kassa", "1930 Bank"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each case so that the check at the end sees this case alone.
    form.checks.clear();
    form.SetFieldText(kAccount, c.stored, 0);
    EditField(kAccount, c.typed);
    std::string selected;
    // Two steps on the same dialog: the first reads the preselected line before its own click
    // changes it, the second transfers the choice.
    script.Then([&](HWND dialog) {
      const HWND list = GetDlgItem(dialog, IDC_KS_LIST);
      char line[64] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(SendMessage(list, LB_GETCURSEL, 0, 0)), LPARAM(line));
      selected = line;
      // Searching from -1 covers the list from its first line.
      driver.ClickListItem(list, int(SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(c.chosen))));
    });
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_KS_TRANSFER); });
    Command(kCommandSelectAccount);
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_EQ(selected, c.selected);
    // The account number is the first four characters: "1910 Kassa" gives "1910".
    const std::string chosen = std::string(c.chosen).substr(0, 4);
    EXPECT_EQ(Value(kAccount), chosen);
    EXPECT_EQ(view->GetEditor().fieldId, kAccount) << "the editor stays open on the field";
    EXPECT_EQ(EditorText(), chosen);
    EXPECT_TRUE(form.checks.empty()) << "no account check while the command runs";
  }
}

// The create dialog's OK without a change writes nothing: no account was made.
TEST_F(AccountCommandTest, CreateWritesTheCreatedAccountAndAnUntouchedOkNothing) {
  // The untouched pass has to come first: the named one creates account 500, which stays in the
  // chart until TearDown.
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    form.SetFieldText(kAccount, "", 0);
    // The field was stored empty, so a 500 in the dialog or in the field afterwards can only stem
    // from this edit.
    EditField(kAccount, "500");
    std::string preset;
    script.Then([&](HWND create) {
      preset = Text(create, 1820);
      if (named) {
        ::SetFocus(GetDlgItem(create, 1821));
        driver.TypeText("Liten kassa");
      }
    });
    script.Then([&](HWND create) { driver.ClickDialogItem(create, 1000); });
    // Only the named account brings up the question. Queued in the other pass, the step would be
    // left over and fail the StepsLeft check.
    if (named) script.Then([&](HWND box) { driver.ClickDialogItem(box, MessageBoxButtonId(1)); });  // "&Ja"

    Command(kCommandCreateAccount);
    EXPECT_FALSE(script.StepsLeft());
    EXPECT_EQ(preset, "500");
    EXPECT_EQ(GetKontoHanterare().AccountExists(500), named);
    EXPECT_EQ(Value(kAccount), "500") << "the typed text was taken over either way";
    if (named) {
      EXPECT_EQ(view->GetEditor().fieldId, kAccount) << "the editor shows the stored account";
    }
  }
}

}  // namespace
