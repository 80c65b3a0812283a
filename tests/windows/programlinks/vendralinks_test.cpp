// The desktop accounting program's location and its customer invoices: App Paths entries and company folders on a
// scratch drive, the company chooser answered as the user does, and the stand-in interface library serving the
// invoice and payment tables.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/closingfoldersettings.h"
#include "closing/settings/settings.h"
#include "framework/files/customerinvoice.h"
#include "platform/base/drives.h"
#include "platform/base/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/framework/files/dbfbytes.h"
#include "tests/framework/files/vendrotestkit.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "testpaths.h"
#include "tests/windows/programlinks/apppaths.h"
#include "windows/programlinks/accountingprograms.h"
#include "windows/programlinks/fjolmarvendroapi.h"
#include "windows/programlinks/selectvendrocompanydlg.h"
#include "windows/programlinks/vendraexchange.h"

// Outside the unnamed namespace, so it has external linkage and other sources of the test program
// can call it. VendraInvoicesTest copies the library it names to the scratch drive.
const char* StandInLibrary() { return FJOLMAR_ULK_STANDIN; }

namespace {

constexpr int kInvoiceTable = 6;
constexpr int kPaymentTable = 62;

class VendraLinksTest : public ClosingTest {
 protected:
  // A standalone start is the default here: the company comes from the chooser and the program
  // from App Paths. EachFailureTellsWhatToMend switches it off to take both from state.live
  // instead.
  void SetUp() override {
    ClosingTest::SetUp();
    state.standaloneStart = true;
    closing.loadedState = 1;
  }
  // The entries are removed after each test; one left behind would make the program look installed
  // to a later test that expects it missing.
  void TearDown() override {
    RemoveVendraAppPaths();
    ClosingTest::TearDown();
  }
  // Each company gets the same name and organisation number, so the tests tell them apart by
  // folder alone, and a search by number matches all of them.
  void Company(const std::string& folder) {
    CDbfTableBytes table({{"NAMN", 'C', 30}, {"ORGNR", 'C', 11}});
    table.Record({"Testab AB", "556677-8899"});
    tree.Write(folder + "/prm.dbf", table.Bytes());
  }
  // The two bytes only make the file exist, which is enough for locating it. The App Paths value
  // names the folder, with its backslash, and not the file.
  void InstallProgram() {
    tree.Write("Vendra/zelkovnd.exe", "MZ");
    SetAppPath("zelkovnd.exe", "Path", "C:\\Vendra\\");
  }
  // The chooser's next appearance: pick the company named and press OK.
  void ChooseCompany(const char* key) {
    // The chooser is modal, so this step must be queued before the call that opens it. Steps are
    // answered in the order they were queued.
    script.Then([this, key](HWND window) {
      const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
      // The search goes on after a match, so with several matching lines the last one is selected.
      // With none, the chooser's own preselection stands and OK accepts that.
      for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
        char text[300] = {};
        SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
        if (std::string(text).find(key) != std::string::npos) SendMessage(list, LB_SETCURSEL, WPARAM(i), 0);
      }
      driver.ClickDialogItem(window, IDC_COMPANY_OK);
    });
  }

  // The next message box is answered with its first button.
  void AnswerBox() { QueueBoxAnswer(script, driver, told, 1); }

  CBokfData closing;
  // A problem the script reports fails the running test.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> told;
};

TEST_F(VendraLinksTest, ChoosingTheCompanyRemembersItsFolderOnlyWhenItChanges) {
  InstallProgram();
  Company("ProgramData/KAXOData/ftg1");
  Company("Bokf/ftg2");
  CString program, company;
  // The first choice must start without a setting, or the default folder would not be what is
  // listed.
  ASSERT_TRUE(GetProgramSetting("VendroPath2").IsEmpty());
  ChooseCompany("ftg1");  // "VendroPath2" absent: the default company folder is listed
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(program, "C:\\Vendra\\zelkovnd.exe");
  EXPECT_EQ(company, "C:\\ProgramData\\KAXOData\\ftg1");
  // The setting holds the parent of the chosen company folder: choosing
  // C:\ProgramData\KAXOData\ftg1 stores C:\ProgramData\KAXOData.
  EXPECT_EQ(GetProgramSetting("VendroPath2"), "C:\\ProgramData\\KAXOData");

  WriteProgramSetting("VendroPath2", "C:\\PROGRAMDATA\\kaxodata");
  ChooseCompany("ftg1");  // the same folder in other letter case stays as written
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(GetProgramSetting("VendroPath2"), "C:\\PROGRAMDATA\\kaxodata");

  WriteProgramSetting("VendroPath2", "C:\\Bokf\\");
  ChooseCompany("ftg2");  // a root given with its backslash still names the same folder
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(company, "C:\\Bokf\\ftg2");
  EXPECT_EQ(GetProgramSetting("VendroPath2"), "C:\\Bokf");

  script.Then([this](HWND window) { driver.ClickDialogItem(window, IDCANCEL); });
  EXPECT_FALSE(LocateVendraCompany(program, company, ""));
  EXPECT_TRUE(told.empty()) << "a cancel is not told";
  EXPECT_FALSE(script.StepsLeft());
}

// The chosen company stays with the closing and is chosen again next time when no company has the closing's
// organisation number; a company with the number goes before it.
TEST_F(VendraLinksTest, TheClosingKeepsItsCompanyAndTheChooserPreselectsIt) {
  InstallProgram();
  Company("Bokf/ftg1");
  Company("Bokf/ftg2");
  WriteProgramSetting("VendroPath2", "C:\\Bokf");
  tree.MakeFolder("Data/5566778899/Bokslut 2026");
  state.live.dataFolder = "C:\\Data\\5566778899\\Bokslut 2026\\";
  CString program, company;
  ASSERT_TRUE(GetClosingVendraCompany().IsEmpty());
  ChooseCompany("ftg2");
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(GetClosingVendraCompany(), "C:\\Bokf\\ftg2");

  // OK is pressed without selecting anything, so the company returned is the one the chooser had
  // preselected.
  script.Then([this](HWND window) { driver.ClickDialogItem(window, IDC_COMPANY_OK); });  // as preselected
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(company, "C:\\Bokf\\ftg2");

  // The other company is set as remembered, so that the result cannot be left over from the choice
  // before.
  SetClosingVendraCompany("C:\\Bokf\\ftg1\\");
  script.Then([this](HWND window) { driver.ClickDialogItem(window, IDC_COMPANY_OK); });
  ASSERT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(company, "C:\\Bokf\\ftg1") << "a remembered folder with its backslash names the same company";

  // Both companies carry this number and ftg1 is the remembered one. Getting ftg2 therefore shows
  // that the number decides, and the new choice then replaces the remembered company.
  script.Then([this](HWND window) { driver.ClickDialogItem(window, IDC_COMPANY_OK); });
  ASSERT_TRUE(LocateVendraCompany(program, company, "556677-8899"));
  EXPECT_EQ(company, "C:\\Bokf\\ftg2") << "the organisation number goes first; of two the later one";
  EXPECT_EQ(GetClosingVendraCompany(), "C:\\Bokf\\ftg2");
  EXPECT_FALSE(script.StepsLeft());
}

// Five calls fail or succeed in turn while told collects the boxes. The four failures give told[0]
// to told[3] in order, and the last call succeeds without a box, so the count stays at 4.
TEST_F(VendraLinksTest, EachFailureTellsWhatToMend) {
  Company("ProgramData/KAXOData/ftg1");
  // One byte is no readable table, but it is enough here: this company is named by
  // state.live.accountingFolder and does not pass through the chooser.
  tree.Write("Bokf/ftg3/prm.dbf", "x");
  const std::string checkPaths =
      "Zelko Fjolmar kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera att rätt "
      "räkenskapsår är skapade för företaget\noch att sökvägarna till program och datafiler är korrekta.";
  CString program, company;

  ChooseCompany("ftg1");  // nothing registered
  AnswerBox();
  EXPECT_FALSE(LocateVendraCompany(program, company, ""));

  // With a registered path the box can name what it looked for, so told[1] is the text of told[0]
  // followed by the program and the company.
  SetAppPath("zelkovnd.exe", "Path", "C:\\Saknas\\");  // registered, but not there
  ChooseCompany("ftg1");
  AnswerBox();
  EXPECT_FALSE(LocateVendraCompany(program, company, ""));

  // From here no chooser step is queued, since the program and company come from state.live. The
  // product name and signature are set because told[2] puts them into its text.
  state.standaloneStart = false;
  state.live.productName = "Zelko Ombudsnav";
  state.live.signature = "EVA";
  tree.Write("Vendra/zelkovnd.exe", "MZ");
  state.live.accountingExe = "C:\\Vendra\\zelkovnd.exe";
  AnswerBox();
  EXPECT_FALSE(LocateVendraCompany(program, company, ""));  // no company folder from the bureau

  // The reverse of the case before: now the folder exists and the program does not. With a single
  // thing wrong in each case, the box shows which check failed.
  state.live.accountingExe = "C:\\Saknas\\zelkovnd.exe";
  state.live.accountingFolder = "C:\\Bokf\\ftg3\\";
  AnswerBox();
  EXPECT_FALSE(LocateVendraCompany(program, company, ""));  // the company is there, the program is not

  state.live.accountingExe = "C:\\Vendra\\zelkovnd.exe";
  EXPECT_TRUE(LocateVendraCompany(program, company, ""));
  EXPECT_EQ(company, "C:\\Bokf\\ftg3") << "the trailing backslash goes";

  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[0], checkPaths);
  // The paths as the user knows them on this machine.
  const CString missing = PathAsUserKnowsIt("C:\\Saknas\\zelkovnd.exe");
  const CString chosen = PathAsUserKnowsIt("C:\\ProgramData\\KAXOData\\ftg1");
  EXPECT_EQ(told[1], checkPaths + "\n Program(" + static_cast<const char*>(missing) + "), Företag(" +
                         static_cast<const char*>(chosen) + ")");
  EXPECT_EQ(told[2],
            "Zelko Fjolmar kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera i Zelko "
            "Ombudsnav att kunden har uppdraget Redovisning och att EVA har rätt behörighet till uppdraget.");
  EXPECT_EQ(told[3],
            "Zelko Fjolmar kan inte starta programmet. Kontrollera att programmet finns installerat och att sökvägen "
            "till programmet är rätt i Zelko Ombudsnav under Arkiv - Byråunderhåll - Programinställningar.");
}

// The common files folder and the program are registered under different names, KaxoVnd.exe and
// zelkovnd.exe. That is why the program still counts as not installed once the common folder is
// found. The common folder is returned without its backslash, the program folder with it.
TEST_F(VendraLinksTest, TheCommonFilesFolderMustExist) {
  EXPECT_EQ(GetVendraCommonFilesFolder(), "");
  SetAppPath("KaxoVnd.exe", "CommonFiles", "C:\\Gemensamt\\");
  EXPECT_EQ(GetVendraCommonFilesFolder(), "") << "named but missing";
  tree.MakeFolder("Gemensamt");
  EXPECT_EQ(GetVendraCommonFilesFolder(), "C:\\Gemensamt");
  EXPECT_FALSE(IsVendraInstalled());
  InstallProgram();
  EXPECT_TRUE(IsVendraInstalled());
  EXPECT_EQ(GetVendraProgramFolder(), "C:\\Vendra\\");
}

class VendraInvoicesTest : public VendraLinksTest {
 protected:
  // The library goes into the folder registered as CommonFiles, under the name ulk.dll. The base
  // set-up must come first, as it provides the scratch drive.
  void SetUp() override {
    VendraLinksTest::SetUp();
    tree.MakeFolder("Gemensamt");
    SetAppPath("KaxoVnd.exe", "CommonFiles", "C:\\Gemensamt");
    std::filesystem::copy_file(StandInLibrary(), tree.Host("Gemensamt/ulk.dll"));
    tree.Write("Gemensamt/vnd_info.ini", "[Info]\n");
    // Opening the same file again in one process gives the same loaded copy. Records put in
    // through this handle are therefore the ones the API reads when it loads the library from the
    // common folder.
    standin.handle = dlopen(tree.Host("Gemensamt/ulk.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standin.handle, nullptr) << dlerror();
    standin.Reset();
    // The last argument is the field sorted on: 14 is where Invoice puts its sort key, and 1 is
    // where Payment puts the invoice number.
    standin.SetSortField(kInvoiceTable, 12, 14);
    standin.SetSortField(kPaymentTable, 161, 1);
    previousHost = SetVendroHost(&host);
  }
  // The previous host returns first, because host is a member of this fixture and must not be used
  // once the test is over.
  void TearDown() override {
    SetVendroHost(previousHost);
    if (standin.handle) dlclose(standin.handle);
    VendraLinksTest::TearDown();
  }
  // Returns the record so that a test can add fields, such as the rate in field 35. The total is
  // split to fit a VAT rate of 0.25: a total of 1000 gives net 800 and VAT 200. Totals are stored
  // positive for credits too.
  int Invoice(int number, const char* type, double total, const char* sortKey) {
    const int record = standin.AddRecord(kInvoiceTable);
    standin.SetNumber(record, 0, number);
    standin.SetNumber(record, 3, number);
    standin.SetText(record, 13, type);
    standin.SetText(record, 14, sortKey);
    standin.SetText(record, 15, "Kund AB");
    standin.SetNumber(record, 8, CPDate(2024, 11, 5).GetJulianDay());
    standin.SetNumber(record, 6, 1);
    standin.SetNumber(record, 61, total);
    standin.SetNumber(record, 98, total * 0.8);
    standin.SetNumber(record, 99, total * 0.2);
    standin.SetNumber(record, 60, 0.25);
    return record;
  }
  // The defaults make a payment that counts. A test changes the settlement or the void mark to
  // make one that must be left out.
  void Payment(int invoice, double amount, double settlement = 1, bool isVoid = false) {
    const int record = standin.AddRecord(kPaymentTable);
    standin.SetNumber(record, 1, invoice);
    standin.SetNumber(record, 2, CPDate(2025, 1, 10).GetJulianDay());
    standin.SetNumber(record, 8, amount);
    standin.SetNumber(record, 15, settlement);
    standin.SetNumber(record, 24, isVoid);
  }
  // The same arguments give 0.105000 for a rate and 105.00 for an amount, so the number of
  // decimals comes from the CNum itself and is checked along with the value.
  static std::string Text(const CNum& x) { return x.GetText(0, '.', 0).c_str(); }

  // The program's own host, with the boxes it would show kept.
  class CRecordingHost : public CVendroSystemHost {
   public:
    // Keeps the text and shows nothing, so a test can require that reading raised no warning.
    void ShowWarningBox(const CString& text, const CString&) override { boxes.push_back(text); }
    std::vector<CString> boxes;
  } host;
  CVendroHost* previousHost = nullptr;
  CStandin standin;
};

TEST_F(VendraInvoicesTest, RatesCreditsAndPaymentsOfTheCustomerInvoices) {
  const int euro = Invoice(101, "F", 1000, "a");
  // Field 35 holds the rate and 36 the units it applies to: 10.5 / 100 = 0.105. The total of 1000
  // then becomes 105.00, the net 800 becomes 84.00 and the VAT 200 becomes 21.00.
  standin.SetNumber(euro, 35, 10.5);
  standin.SetNumber(euro, 36, 100);
  const int credit = Invoice(102, "K", 500, "b");
  standin.SetNumber(credit, 35, 1);
  // The odd amounts make a wrongly included payment easy to recognise. Of the three on invoice 101
  // only the 40 may remain.
  Payment(101, 40);
  Payment(101, 999, 1, true);  // void
  Payment(101, 888, 0);  // no settlement
  Payment(102, 200);
  Payment(103, 77);  // another invoice's

  CFjolmarVendroAPI api("C:\\Bokf\\ftg1", true);
  std::vector<CCustomerInvoice> invoices;
  ASSERT_TRUE(api.ReadCustomerInvoices(invoices));
  ASSERT_EQ(invoices.size(), 2u);
  const CCustomerInvoice& first = invoices[0];
  EXPECT_EQ(first.customer, "Kund AB");
  EXPECT_EQ(first.sortKey, "a");
  EXPECT_TRUE(first.included);
  EXPECT_EQ(first.invoiceDate, CPDate(2024, 11, 5));
  EXPECT_EQ(Text(first.rate), "0.105000");
  EXPECT_EQ(Text(first.total), "105.00");
  EXPECT_EQ(Text(first.net), "84.00");
  EXPECT_EQ(Text(first.vat), "21.00");
  EXPECT_EQ(Text(first.rounding), "0.03");
  ASSERT_EQ(first.payments.GetSize(), 1);
  // Payments are not converted: at the rate 0.105 the 40 would have become 4.20.
  EXPECT_EQ(Text(first.payments[0].amount), "40.00");
  const CCustomerInvoice& second = invoices[1];
  EXPECT_EQ(second.type, 'K');
  // The minus sign comes from the type K, as the record holds 500. The payment on the credit keeps
  // its positive sign.
  EXPECT_EQ(Text(second.total), "-500.00");
  EXPECT_EQ(Text(second.net), "-400.00");
  ASSERT_EQ(second.payments.GetSize(), 1);
  EXPECT_EQ(Text(second.payments[0].amount), "200.00");
  EXPECT_EQ(standin.LiveData(), 1) << "every payment structure freed, the invoice table's kept";
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendraInvoicesTest, ALibraryWithoutTheRateFieldReadsEveryInvoiceAtRateOne) {
  standin.SetNumber(Invoice(1, "F", 100, "a"), 35, 2);
  standin.SetNumber(Invoice(2, "F", 100, "b"), 35, 3);
  // Reading the rate field now fails for the whole table. The records do hold rates 2 and 3, so
  // had they been used the totals would be 200.00 and 300.00 and not 100.00.
  standin.SetFieldError(kInvoiceTable, 35, 41);
  CFjolmarVendroAPI api("C:\\Bokf\\ftg1", false);
  std::vector<CCustomerInvoice> invoices;
  ASSERT_TRUE(api.ReadCustomerInvoices(invoices));
  ASSERT_EQ(invoices.size(), 2u);
  for (const CCustomerInvoice& invoice : invoices) {
    EXPECT_EQ(Text(invoice.rate), "1.000000");
    EXPECT_EQ(Text(invoice.total), "100.00");
  }
  EXPECT_TRUE(host.boxes.empty()) << "the rate is read quietly";
}

TEST_F(VendraInvoicesTest, AConnectionFailureGivesFalse) {
  // With an invoice in the table, an empty result can only come from the failed open and not from
  // a lack of data.
  Invoice(1, "F", 100, "a");
  standin.QueueOpenCode(kUlkCompanyPathWrong);
  CFjolmarVendroAPI api("C:\\Bokf\\ftg1", false);
  std::vector<CCustomerInvoice> invoices;
  EXPECT_FALSE(api.ReadCustomerInvoices(invoices));
  EXPECT_TRUE(invoices.empty());
  EXPECT_FALSE(api.FetchSieFile("", CPDate(2024, 1, 1), 2)) << "no path, no fetch";
}

}  // namespace
