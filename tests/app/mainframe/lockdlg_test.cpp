// The page "Lås & Exportera" in the program: its look with the stamps, its states on a standalone and a bureau
// start, the two lock boxes with the closing check's question, read-only closings, leaving the page with only the
// report locked, and the buttons that lead to the exports and the filing.

#include "windows/report/filing/lockdlg.h"

#include <gtest/gtest.h>

#include "framework/shell/bokbaseapp.h"
#include "framework/shell/navigatedlg.h"
#include "platform/ui/messages.h"
#include "tests/app/pagefixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/windowpicture.h"
#include "windows/mainframe/mainframe.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/pageviews.h"

namespace {

// The program's own main window, which runs the commands the page sends it.
class CLockPageParts : public CProgramParts {
 public:
  CAppMainFrame* CreateMainFrame() override { return new CMainFrame; }
};

// Fixture that swaps in its own main window, closing-check count and export handlers, so a click
// on the page can be judged by what it recorded and by the closing's data. What SetUp replaces,
// TearDown puts back.
class LockPageTest : public CompanyPageTest {
 protected:
  void SetUp() override {
    CompanyPageTest::SetUp();
    previousParts_ = SetProgramParts(&parts_);
    savedCheckSetting_ = GetProgramPrintSettings().checkBeforeLockExport;
    // SetPageServices hands back the services that were installed, so installing an empty set is
    // how the current ones are read. The copy made from them keeps every other service and
    // replaces just the count.
    previousServices_ = SetPageServices({});
    CPageServices services = previousServices_;
    // Stands in for the closing check: it reports the numbers a test put in findings and counts
    // the call, so a test can also prove that no check was run.
    services.countClosingCheckFindings = [this](int& errors, int& warnings) {
      errors = findings[0];
      warnings = findings[1];
      ++counted;
      return true;
    };
    SetPageServices(std::move(services));
    // Both handlers record the kind they are given instead of exporting. They capture the fixture,
    // as the count above does, so they must be uninstalled before it is destroyed.
    previousExports_ = SetLockPageExports({[this](int kind) { kortemo.push_back(kind); },
                                           [this](int kind) { otherPrograms.push_back(kind); }});
  }
  // The program parts go back last, after the base class has torn down, so parts_ stays installed
  // for as long as that teardown runs.
  void TearDown() override {
    SetLockPageExports(previousExports_);
    SetPageServices(previousServices_);
    GetProgramPrintSettings().checkBeforeLockExport = savedCheckSetting_;
    CompanyPageTest::TearDown();
    SetProgramParts(previousParts_);
  }
  // The company data is filled in after Start. The signature is what the lock stamps show, as in
  // "Låst av: EVA 2013-02-01", and the product name appears in the texts of a bureau start.
  void StartLocking(bool standalone = true, int closingKind = kClosingKindAnnual) {
    Start(closingKind, standalone);
    GetCurrentCompanyData().signature = "EVA";
    GetCurrentCompanyData().productName = "Zelko Ombudsnav";
  }
  // Gives nullptr when the navigation is refused, the view is missing or the view holds another
  // page than CLockDlg. Tests fetch the handle again after moving to another page instead of
  // keeping the old one.
  HWND ShowLockPage() {
    if (!NavigateToPage(kLockPageId, true)) return nullptr;
    CDialogView* view = GetPageViewTable().GetView(kViewAvsluta);
    return view && dynamic_cast<CLockDlg*>(view->GetPage()) ? view->GetPage()->m_hWnd : nullptr;
  }
  void Click(HWND page, int id) {
    driver.ClickWindow(GetDlgItem(page, id));
    PumpWaitingMessages();
  }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  CBokfData& Closing() { return app.bokfData; }
  // Stamps lie in pairs: the date at the named index and the signature at the index after it.
  std::string StatusText(int index) { return Closing().statusTexts[index].GetString().c_str(); }
  // Today in the form the stamps use, year first with dashes. A test that compares with it assumes
  // that midnight does not pass between the click and the check.
  static std::string Today() { return CPDate::Today().GetTextFullYear('-').c_str(); }

  // Errors first, then warnings, as the replaced count returns them; {2, 1} gives "2 fel och 1
  // varning" in the question.
  int findings[2] = {0, 0};
  int counted = 0;
  std::vector<int> kortemo;
  std::vector<int> otherPrograms;

 private:
  CLockPageParts parts_;
  CProgramParts* previousParts_ = nullptr;
  int savedCheckSetting_ = 1;
  CPageServices previousServices_;
  CLockPageExports previousExports_;
};

}  // namespace

TEST_F(LockPageTest, SnapshotShowsTheLocksTheExportsAndTheirStamps) {
  StartLocking();
  CBokfData& closing = Closing();
  closing.closingLocked = CInt(1);
  closing.statusTexts[kStatusClosingLockedDate] = "2013-02-01";
  closing.statusTexts[kStatusClosingLockedDate + 1] = "EVA";
  closing.statusTexts[kStatusReportLockedDate] = "2013-01-20";  // the report is not locked: its stamp stays hidden
  closing.statusTexts[kStatusReportLockedDate + 1] = "PER";
  closing.statusTexts[kStatusSieExportDate] = "2013-02-02";
  closing.statusTexts[kStatusSieExportDate + 1] = "EVA";
  closing.statusTexts[kStatusAuditExportDate] = "2013-02-03";  // without a signature: not shown
  // The filing has a date and an empty signature, and its stamp is still expected. The empty name
  // leaves two spaces in "Exporterad av:  2013-02-04". The audit export above also lacks a
  // signature but must stay hidden.
  closing.statusTexts[kStatusFilingDate] = "2013-02-04";
  closing.statusTexts[kStatusFilingDate + 1] = "";
  closing.statusTexts[kStatusSentDate] = "2013-02-05";
  closing.statusTexts[kStatusSentDate + 1] = "EVA";
  const HWND page = ShowLockPage();
  ASSERT_NE(page, nullptr);
  CWindowPicture picture(page, SnapshotPath("lockdlg.png"));
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(Checked(page, IDC_LOCK_CLOSING));
  EXPECT_FALSE(Checked(page, IDC_LOCK_REPORT));
  EXPECT_EQ(Text(page, IDC_LOCK_CLOSING_STAMP), "Låst av: EVA 2013-02-01");
  EXPECT_EQ(Text(page, IDC_LOCK_REPORT_STAMP), "");
  EXPECT_EQ(Text(page, IDC_LOCK_SIE_STAMP), "Exporterad av: EVA 2013-02-02");
  EXPECT_EQ(Text(page, IDC_LOCK_AUDIT_STAMP), "");
  EXPECT_EQ(Text(page, IDC_LOCK_FILED_STAMP), "Exporterad av:  2013-02-04") << "the filed stamp shows by its date";
  EXPECT_EQ(Text(page, IDC_LOCK_SEND_STAMP), "") << "the sending's stamp is never shown here";
  EXPECT_EQ(Text(page, IDC_LOCK_FILE), "Elektronisk inlämning K2 till Bolagsverket ...");
  // The texts alone do not prove that anything is painted, so each of these controls must also
  // have dark pixels in the picture. The report's empty stamp is the counterpart that must have
  // none.
  for (int id : {IDC_LOCK_CLOSING, IDC_LOCK_REPORT, IDC_LOCK_CLOSING_STAMP, IDC_LOCK_SIE_STAMP, IDC_LOCK_FILED_STAMP,
                 IDC_LOCK_SIE, IDC_LOCK_VOUCHERS, IDC_LOCK_OTHER_PROGRAMS, IDC_LOCK_AUDIT, IDC_LOCK_SEND,
                 IDC_LOCK_FILE})
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(page, id))) << "control " << id << " draws nothing";
  EXPECT_FALSE(picture.AnyDark(GetDlgItem(page, IDC_LOCK_REPORT_STAMP)));
}

TEST_F(LockPageTest, TheStartAndTheFilingRegimeDecideWhatThePageOffers) {
  struct Case {
    bool standalone;
    bool electronicK2;
    const char* fileButton;
  };
  // The four rows cross the two conditions to show them independent: the start alone picks the
  // button's text, and the filing regime alone decides whether it is enabled.
  const Case cases[] = {
      {true, true, "Elektronisk inlämning K2 till Bolagsverket ..."},
      {true, false, "Elektronisk inlämning K2 till Bolagsverket ..."},
      {false, true, "Överför filer för elektronisk inlämning till Zelko Ombudsnav ..."},
      {false, false, "Överför filer för elektronisk inlämning till Zelko Ombudsnav ..."},
  };
  StartLocking();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.standalone ? "standalone" : "bureau") + (c.electronicK2 ? ", electronic K2" : ""));
    SetStandaloneStart(c.standalone);
    Closing().k2 = CInt(c.electronicK2 ? 1 : 0);
    Closing().electronicFiling = CInt(c.electronicK2 ? 1 : 0);
    // Goes to another page first, so that the lock page is entered anew with this row's start and
    // filing values already set.
    ASSERT_TRUE(NavigateToPage(kClosingCheckPageId, true));
    const HWND page = ShowLockPage();
    ASSERT_NE(page, nullptr);
    // Sends the update that normally comes at idle time, so the button's enabled state is current
    // before it is read.
    SendMessage(page, WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(Text(page, IDC_LOCK_FILE), c.fileButton);
    EXPECT_EQ(Enabled(page, IDC_LOCK_FILE), c.electronicK2);
    EXPECT_EQ(Shown(page, IDC_LOCK_STATUS_LINK), !c.standalone) << "the bureau product's status link";
    EXPECT_FALSE(Shown(page, IDC_LOCK_EXPORT_ALL)) << "the export-all area is never open";
  }
}

TEST_F(LockPageTest, TheLockBoxesLockAndUnlockWithTheirStamps) {
  StartLocking();
  GetProgramPrintSettings().checkBeforeLockExport = 0;
  const HWND page = ShowLockPage();
  ASSERT_NE(page, nullptr);
  Click(page, IDC_LOCK_CLOSING);
  EXPECT_EQ(int(Closing().closingLocked), 1);
  EXPECT_EQ(counted, 0) << "the setting is off: no closing check";
  EXPECT_EQ(Text(page, IDC_LOCK_CLOSING_STAMP), "Låst av: EVA " + Today());
  Click(page, IDC_LOCK_REPORT);
  EXPECT_EQ(int(Closing().reportLocked), 1);
  EXPECT_EQ(Text(page, IDC_LOCK_REPORT_STAMP), "Låst av: EVA " + Today());
  EXPECT_TRUE(Closing().IsModified());
  Click(page, IDC_LOCK_CLOSING);  // unlocking the closing unlocks the report and clears every lock stamp
  EXPECT_EQ(int(Closing().closingLocked), 0);
  EXPECT_EQ(int(Closing().reportLocked), 0);
  EXPECT_FALSE(Checked(page, IDC_LOCK_REPORT));
  // The casts make every element an int; a braced list in a range-for must have a single element
  // type.
  for (int index : {int(kStatusClosingLockedDate), kStatusClosingLockedDate + 1, int(kStatusReportLockedDate),
                    kStatusReportLockedDate + 1})
    EXPECT_EQ(StatusText(index), "") << index;
  EXPECT_EQ(Text(page, IDC_LOCK_CLOSING_STAMP), "");
  EXPECT_EQ(Text(page, IDC_LOCK_REPORT_STAMP), "");
}

// Clicks the report's box with the closing unlocked as well, so "Ja" has to lock both. The test
// does not set checkBeforeLockExport and therefore needs it to be on from the start.
TEST_F(LockPageTest, TheClosingChecksQuestionDecidesTheLock) {
  struct Case {
    const char* name;
    int answer;  // 0: no question expected
    int closingAfter;
    int reportAfter;
    int pageAfter;
  };
  const Case cases[] = {
      {"Nej keeps both unlocked", 2, 0, 0, kLockPageId},
      {"Gå till leaves for the closing check", 3, 0, 0, kClosingCheckPageId},
      {"Ja locks both", 1, 1, 1, kLockPageId},
  };
  StartLocking();
  findings[0] = 2;
  findings[1] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both locks are cleared before the page is left. Leaving it with only the report locked would
    // lock the closing again, and the next row would start from the wrong state.
    Closing().closingLocked = CInt(0);
    Closing().reportLocked = CInt(0);
    ASSERT_TRUE(NavigateToPage(kClosingCheckPageId, true));
    const HWND page = ShowLockPage();
    ASSERT_NE(page, nullptr);
    CBoxScript boxes;
    boxes.Answer(c.answer);
    Click(page, IDC_LOCK_REPORT);
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0], "Fjolmarskontrollen innehåller 2 fel och 1 varning.\r\n\r\nVill du ändå låsa?");
    EXPECT_EQ(int(Closing().closingLocked), c.closingAfter);
    EXPECT_EQ(int(Closing().reportLocked), c.reportAfter);
    auto* view = dynamic_cast<CAvslutaDialogView*>(GetPageViewTable().GetView(kViewAvsluta));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentPageId(), c.pageAfter);
    // After "Gå till" another page is shown, so the box is looked at only in the rows that stay on
    // the lock page.
    if (c.pageAfter == kLockPageId) {
      EXPECT_EQ(Checked(page, IDC_LOCK_REPORT), c.reportAfter == 1);
    }
  }
  // With no findings the same setting must lead straight to the lock. No answer is scripted, and
  // the list of questions has to stay empty.
  findings[0] = findings[1] = 0;
  Closing().closingLocked = CInt(0);
  Closing().reportLocked = CInt(0);
  ASSERT_TRUE(NavigateToPage(kClosingCheckPageId, true));
  const HWND page = ShowLockPage();
  CBoxScript none;
  Click(page, IDC_LOCK_CLOSING);
  EXPECT_TRUE(none.Asked().empty()) << "a clean closing check asks nothing";
  EXPECT_EQ(int(Closing().closingLocked), 1);
}

TEST_F(LockPageTest, OnABureauStartOnlyAnAnnualClosingIsOfferedTheStatusFardigstalld) {
  StartLocking(false);
  // With the closing check off, the question about the status is the only one that can be expected
  // here.
  GetProgramPrintSettings().checkBeforeLockExport = 0;
  for (int kind : {kClosingKindAnnual, kClosingKindInterim}) {
    SCOPED_TRACE(kind == kClosingKindAnnual ? "annual closing" : "interim report");
    Closing().closingKind = kind;
    Closing().closingLocked = CInt(0);
    ASSERT_TRUE(NavigateToPage(kClosingCheckPageId, true));
    const HWND page = ShowLockPage();
    ASSERT_NE(page, nullptr);
    CBoxScript boxes;
    // The second button declines the change of status, yet the closing must end up locked: the
    // answer concerns the status in the other product and not the lock.
    if (kind == kClosingKindAnnual) boxes.Answer(2);
    Click(page, IDC_LOCK_CLOSING);
    EXPECT_EQ(boxes.Asked(), kind == kClosingKindAnnual
                                 ? std::vector<std::string>{"Vill du ändra fjolmarstatus i Zelko Ombudsnav till "
                                                            "\"Färdigställd\"?"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(int(Closing().closingLocked), 1);
  }
}

TEST_F(LockPageTest, AReadOnlyClosingRefusesBothBoxes) {
  StartLocking();
  GetProgramPrintSettings().checkBeforeLockExport = 0;
  const HWND page = ShowLockPage();
  ASSERT_NE(page, nullptr);
  // Write access is taken away after the page has opened, so the refusal has to come at the click
  // itself.
  GetStartState()->live.writeAccess = 0;
  Click(page, IDC_LOCK_CLOSING);
  Click(page, IDC_LOCK_REPORT);
  EXPECT_EQ(int(Closing().closingLocked), 0);
  EXPECT_EQ(int(Closing().reportLocked), 0);
  EXPECT_FALSE(Checked(page, IDC_LOCK_CLOSING));
  // The start state is shared and this fixture's TearDown does not reset it. The checks above are
  // EXPECTs, which carry on after a failure, so this line is reached even then.
  GetStartState()->live.writeAccess = 1;
}

TEST_F(LockPageTest, LeavingThePageWithOnlyTheReportLockedLocksTheClosing) {
  StartLocking();
  const HWND page = ShowLockPage();
  ASSERT_NE(page, nullptr);
  // Cleared so that the modified mark found after leaving the page cannot be an old one.
  Closing().SetModified(false);
  Closing().reportLocked = CInt(1);  // as another part of the program may leave it
  ASSERT_TRUE(NavigateToPage(kClosingCheckPageId, true));
  EXPECT_EQ(int(Closing().closingLocked), 1);
  EXPECT_TRUE(Closing().IsModified());
  EXPECT_EQ(StatusText(kStatusClosingLockedDate), "") << "no stamp, no question";
}

TEST_F(LockPageTest, TheButtonsLeadToTheExportsAndTheFiling) {
  StartLocking();
  Closing().k2 = CInt(1);
  Closing().electronicFiling = CInt(1);
  HWND page = ShowLockPage();
  ASSERT_NE(page, nullptr);
  Click(page, IDC_LOCK_OTHER_PROGRAMS);
  // The page is shown again and its handle fetched anew before each further click, so no click
  // depends on where the previous button led.
  page = ShowLockPage();
  Click(page, IDC_LOCK_AUDIT);
  EXPECT_EQ(otherPrograms, std::vector<int>{0});
  EXPECT_EQ(kortemo, std::vector<int>{1});
  // The filing from its button: the closing has no board, so no member marked to review and file, which the
  // filing says first; refused, it leaves the user on this page.
  page = ShowLockPage();
  // The filing button gets its enabled state from this update, and a disabled button would not
  // take the click.
  SendMessage(page, WM_IDLEUPDATECMDUI, TRUE, 0);
  CBoxScript boxes;
  // One answer for each expected box: first the reason for the refusal, then the message that the
  // filing could not be done.
  boxes.Answer(1);
  boxes.Answer(1);
  Click(page, IDC_LOCK_FILE);
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[0], "En person i styrelsen måste vara markerad för att granska och lämna in ÅR");
  EXPECT_EQ(boxes.Asked()[1], "Inlämning till Bolagsverket kunde inte göras.");
  CDialogView* shown = GetActiveDialogView();
  EXPECT_TRUE(shown && dynamic_cast<CLockDlg*>(shown->GetPage())) << "the filing left the lock page";
}

