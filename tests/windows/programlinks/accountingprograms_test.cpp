// The accounting programs on a computer that has none of them, and the desktop program's stand-ins: App Paths
// entries, company folders with a "prm.dbf" written here, the program choice and the company choice as the user
// sees them (pictures looked at).

#include "windows/programlinks/accountingprograms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "framework/values/boundnumber.h"
#include "platform/base/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/framework/files/dbfbytes.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/programlinks/programbalances.h"
#include "windows/programlinks/selectaccountingprgdlg.h"
#include "windows/programlinks/selectvendrocompanydlg.h"

namespace {

// Each test builds the computer it needs before anything runs: registry values, company folders on
// the fixture's drive, and callbacks that answer for other programs. The dialog steps are queued
// in the script next, because the call that opens a dialog returns only when the dialog is closed,
// and the queued steps are what closes it. Inside the steps the controls are read and clicked;
// after the call the result is read from the dialog object or from the closing. Registry keys and
// callbacks live outside the test object, so they are taken away again in TearDown or at the end
// of the test that set them.
constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Opens the key when it exists, so several values can be put in one key. The assertion leaves only
// this helper when it fails; the calling test goes on.
void SetRegistryText(const std::string& path, const char* name, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            LONG(ERROR_SUCCESS));
  // The size of a REG_SZ value counts the terminating null: "C:\\Gamla" is 8 characters and is
  // stored as 9 bytes.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
  RegCloseKey(key);
}

// LB_GETTEXT is given no buffer size, so a list text has to be shorter than 512 characters.
std::string ProgramListItem(HWND list, int index) {
  char text[512] = {};
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text));
  return text;
}

class AccountingProgramsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    closing.loadedState = 1;
  }
  void TearDown() override {
    // Both spellings of the kaxovnd key are listed because the tests write one each. The result of
    // the delete is ignored, so a test that made no key does not fail here.
    for (const char* program : {"zelkovnd.exe", "kaxovnd.exe", "KaxoVnd.exe"})
      RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kAppPathsKey) + program).c_str());
    // A picker set by a test may hold references to that test's local variables, so it must not
    // outlive the test.
    SetCompanyFolderPicker({});
    ClosingTest::TearDown();
  }
  // A company folder with its "prm.dbf" (DOS code page texts), a deleted record first when asked.
  void Company(const std::string& folder, const char* name, const char* orgNo, bool deletedFirst = false) {
    // Record takes its texts in the order of these columns.
    CDbfTableBytes table({{"NAMN", 'C', 30}, {"ORGNR", 'C', 11}, {"ADRESS", 'C', 20}});
    // Placed before the live record, so that a reader taking the first record unchecked would
    // answer "Borttaget AB".
    if (deletedFirst) table.Record({"Borttaget AB", "000000-0000", ""}, true);
    table.Record({name, orgNo, "Gatan 1"});
    // The tree's root is drive C: to the code under test: folder "ftg1" is read back as
    // C:\Vendra\ftg1.
    tree.Write("Vendra/" + folder + "/prm.dbf", table.Bytes());
  }

  CBokfData closing;
  // A problem met by the script fails the test but does not stop it.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

// The cases fix the order of the lookup: zelkovnd.exe wins when both keys have a path, and an
// empty "Path" counts as none, so {"", "C:\\Gamla"} gives the kaxovnd.exe path. A backslash is
// added to "C:\\Gamla" but not doubled after "C:\\Vendra\\".
TEST_F(AccountingProgramsTest, TheVendraProgramIsFoundThroughAppPaths) {
  struct Case {
    const char* zelkoPath;  // the "Path" values; null: no key
    const char* kaxoPath;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, ""},
      {"C:\\Vendra\\", nullptr, "C:\\Vendra\\zelkovnd.exe"},
      {nullptr, "C:\\Gamla", "C:\\Gamla\\kaxovnd.exe"},
      {"C:\\Vendra\\", "C:\\Gamla", "C:\\Vendra\\zelkovnd.exe"},
      {"", "C:\\Gamla", "C:\\Gamla\\kaxovnd.exe"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    if (c.zelkoPath) SetRegistryText(std::string(kAppPathsKey) + "zelkovnd.exe", "Path", c.zelkoPath);
    if (c.kaxoPath) SetRegistryText(std::string(kAppPathsKey) + "kaxovnd.exe", "Path", c.kaxoPath);
    EXPECT_EQ(GetVendraExePath(), c.expected) << c.expected;
    EXPECT_FALSE(IsVendraInstalled()) << "no program file there";
  }
  tree.Write("Vendra/zelkovnd.exe", "MZ");
  // Replaces the empty "Path" that the last case left in this key. Key and file are now both
  // there, which is what it takes to count as installed.
  SetRegistryText(std::string(kAppPathsKey) + "zelkovnd.exe", "Path", "C:\\Vendra\\");
  EXPECT_TRUE(IsVendraInstalled());
  EXPECT_FALSE(IsMivoxInstalled());
  EXPECT_FALSE(IsPellorInstalled());
}

// Without the key the folder under the common data is the answer. A registry value wins over it
// and loses its closing backslash.
TEST_F(AccountingProgramsTest, TheDefaultCompanyFolderIsTheRegistrysOrTheCommonData) {
  EXPECT_EQ(GetVendraDefaultCompanyPath(), "C:\\ProgramData\\KAXOData");
  SetRegistryText(std::string(kAppPathsKey) + "KaxoVnd.exe", "DefaultCompanyPath", "D:\\Bokf\\");
  EXPECT_EQ(GetVendraDefaultCompanyPath(), "D:\\Bokf");
}

TEST_F(AccountingProgramsTest, TheCompaniesAreTheFoldersWithAPrmTable) {
  Company("ftg1", "Testab AB", "556677-8899");
  // The escape ends at the "v", which is no hexadecimal digit. A letter from a to f there would be
  // read as part of it.
  Company("ftg2", "Bolaget \x94vre", "556000-1111", true);  // "ö" in the DOS code page
  // Neither of these two is a company: a folder that holds some other table, and a "prm.dbf" lying
  // in the base folder itself.
  tree.Write("Vendra/tom/annat.dbf", "x");
  tree.Write("Vendra/prm.dbf", "x");
  std::vector<CCompanyInfoVendro> companies = ListVendraCompanies("C:\\Vendra");
  ASSERT_EQ(companies.size(), 2u);
  // The checks below go by index, and the order in which folders are listed is not part of what is
  // tested.
  std::sort(companies.begin(), companies.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  EXPECT_EQ(companies[0].key, "ftg1");
  EXPECT_EQ(companies[0].name, "Testab AB");
  EXPECT_EQ(companies[0].orgNo, "556677-8899");
  EXPECT_EQ(companies[0].kind, kProgramVendra);
  EXPECT_EQ(std::string(companies[1].name.c_str()), "Bolaget övre") << "the first record that is not deleted, converted";
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListVendraCompanies("C:\\Saknas\\").empty());
  EXPECT_TRUE(ListAccountingCompanies(kCompanyDialogMivox, "C:\\Vendra").empty()) << "no Mivox link here";
}

// Nothing installed: only "Valfritt ekonomiprogram via SIE-fil" can be chosen, and the command that needs a
// program cancels without touching the closing.
TEST_F(AccountingProgramsTest, WithNothingInstalledOnlyTheSieChoiceIsOpen) {
  script.Then([this](HWND dialog) {
    const CWindowPicture picture(dialog, "select_accounting_program.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_PRG_NONE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRG_VENDRA)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRG_MIVOX)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRG_PELLOR)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRG_NONE)));
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_PRG_NONE), BM_GETCHECK, 0, 0), BST_CHECKED);
    driver.ClickDialogItem(dialog, IDC_PRG_VENDRA);  // a disabled choice does not take the click
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_PRG_VENDRA), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  OnUpdateBalancesFromProgram(nullptr);
  EXPECT_EQ(int(closing.accountingProgram), kProgramNone);
  // Shows that the dialog did open. Without this check the test would also pass if the command
  // returned at once.
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(AccountingProgramsTest, ARequiredProgramStartsOnVendraAndOkWritesTheChoice) {
  // Makes Mivox count as installed without its library. It has to be reset at the end, since other
  // tests expect Mivox to be absent.
  SetMivoxPresence([] { return true; });
  CSelectAccountingPrgDlg dialog;
  // Hides the choice of no program, so the mark starts on Vendra even though Vendra is not
  // installed here.
  dialog.RequireProgram();
  script.Then([this](HWND window) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_PRG_NONE)));
    EXPECT_EQ(SendMessage(GetDlgItem(window, IDC_PRG_VENDRA), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PRG_MIVOX)));
    driver.ClickDialogItem(window, IDC_PRG_MIVOX);
    driver.ClickDialogItem(window, IDC_PRG_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The dialog was handed no closing, yet its OK reaches the fixture's.
  EXPECT_EQ(int(closing.accountingProgram), kProgramMivox);
  SetMivoxPresence({});
}

// Two folders with the closing's number: the later in the list is chosen; OK gives base folder and key.
TEST_F(AccountingProgramsTest, TheCompanyDialogPreselectsTheClosingsCompany) {
  Company("a_forsta", "Testab AB", "556677-8899");
  // Written without the hyphen, so the preselection works only if "5566778899" and "556677-8899"
  // are taken as the same number.
  Company("b_andra", "Testab AB (kopia)", "5566778899");
  Company("c_annat", "Annat AB", "556000-1111");
  CSelectVendroCompanyDlg dialog(kCompanyDialogVendra, "C:\\Vendra", "", "556677-8899");
  int refills = 0;
  SetCompanyFolderPicker([&refills](CWnd*, const CString& start) {
    ++refills;
    return start;  // the same folder again
  });
  script.Then([this](HWND window) {
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    const int selected = int(SendMessage(list, LB_GETCURSEL, 0, 0));
    // The index is used to fetch a text below, so a list without a selection has to stop the step
    // here.
    ASSERT_GE(selected, 0);
    EXPECT_NE(ProgramListItem(list, selected).find("b_andra"), std::string::npos) << ProgramListItem(list, selected);
    // An item is number, folder's company name and folder key with tabs between; the number is
    // shown as the table has it, without a hyphen added.
    EXPECT_EQ(ProgramListItem(list, selected), "5566778899\tTestab AB (kopia)\tb_andra");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_COMPANY_USER))) << "log-in only for the online program";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_COMPANY_BROWSE)));
    char caption[100] = {};
    GetWindowText(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Välj företag i Zelko Vendra");
    const CWindowPicture picture(window, "select_vendra_company.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(list));
    // A list filled again would lose the selection the user may have made.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    driver.ClickDialogItem(window, IDC_COMPANY_BROWSE);
  });
  script.Then([this](HWND window) {
    EXPECT_EQ(int(SendMessage(GetDlgItem(window, IDC_COMPANY_LIST), LB_GETCURSEL, 0, 0)), 0)
        << "the same folder keeps the list";
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    // The row is found by its text, since the order of the list is not fixed by this test.
    for (int i = 0; i < 3; ++i)
      if (ProgramListItem(list, i).find("b_andra") != std::string::npos) SendMessage(list, LB_SETCURSEL, WPARAM(i), 0);
    driver.ClickDialogItem(window, IDC_COMPANY_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // One click on the browse button asks the picker once, even when the answer changes nothing.
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(dialog.GetChosenPath(), "C:\\Vendra\\b_andra");
  EXPECT_EQ(dialog.GetBaseFolder(), "C:\\Vendra");
}

TEST_F(AccountingProgramsTest, AnEmptyFolderLeavesOkOffAndBrowsingRefills) {
  Company("ftg1", "Testab AB", "556677-8899");
  tree.MakeFolder("Tom");
  CSelectVendroCompanyDlg dialog(kCompanyDialogVendra, "C:\\Tom\\", "", "");
  // Ignores the start folder and answers with a closing backslash, which must not show up doubled
  // in the chosen path checked at the end.
  SetCompanyFolderPicker([](CWnd*, const CString&) { return CString("C:\\Vendra\\"); });
  script.Then([this](HWND window) {
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    // With no company in the list there is nothing OK could return.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_COMPANY_OK)));
    driver.ClickDialogItem(window, IDC_COMPANY_OK);  // nothing happens
    driver.ClickDialogItem(window, IDC_COMPANY_BROWSE);
  });
  // Each click is handled once its step has returned: the next step sees what it did.
  script.Then([this](HWND window) {
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_COMPANY_OK)));
    driver.ClickListItem(list, 0);
  });
  script.Then([this](HWND window) { driver.ClickDialogItem(window, IDC_COMPANY_OK); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetChosenPath(), "C:\\Vendra\\ftg1");
}

TEST_F(AccountingProgramsTest, TheOnlineProgramsDialogListsNamesWithLogIn) {
  closing.accountingProgram = CInt(kProgramPellor);
  // Answers in place of the online program and hands back the kind it was asked for. It gives no
  // organisation number, and the list item is then the bare name without tabs.
  SetOtherProgramCompanyLister([](int kind) {
    std::vector<CCompanyInfoVendro> companies(1);
    companies[0].kind = kind;
    companies[0].name = "Molnbolaget";
    companies[0].key = "Molnbolaget";
    return companies;
  });
  CSelectVendroCompanyDlg dialog(kCompanyDialogPellor, "", "", "");
  script.Then([this](HWND window) {
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(ProgramListItem(list, 0), "Molnbolaget");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_COMPANY_BROWSE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_COMPANY_USER)));
    // The click gives the field the focus, without which the typed text would go elsewhere; the
    // tab key then leaves the field before the list is clicked.
    driver.ClickWindow(GetDlgItem(window, IDC_COMPANY_USER));
    driver.TypeText("eva");
    driver.PressKey(VK_TAB);
    driver.ClickListItem(list, 0);
    driver.ClickDialogItem(window, IDC_COMPANY_OK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.userName.GetString(), "eva");
  // The lister is kept outside the test, so it is dropped here to keep "Molnbolaget" out of later
  // tests.
  SetOtherProgramCompanyLister({});
}

}  // namespace
