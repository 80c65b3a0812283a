// The small-business program's database library, stood in for by a table of functions over a scripted state:
// the company choice, the open texts, the voucher export's outcomes and the ledger records as the library fills
// them.

#include "windows/programlinks/mivoxdatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "framework/files/customerinvoice.h"
#include "framework/files/supplierinvoice.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/programlinks/mivoxrecords.h"
#include "windows/programlinks/selectvendrocompanydlg.h"

namespace {

// What the stand-in library answers and what it was asked.
struct MivoxScript {
  // Handed out in this order by FillCompany, one for each call.
  std::vector<std::pair<std::string, std::string>> companies;  // database, name
  std::string orgNo = "5566778899";
  int32_t openCode = 0;
  // Zero or more is the number of vouchers the library read; below zero is an error code.
  int32_t importCode = 0;
  int32_t locked = 0;
  int32_t sieCode = 0;
  std::string siePath;
  // Each row must be kMivoxLedgerRecordSize bytes long, since FillLedger copies that many without
  // looking at the row's own size.
  std::vector<std::vector<unsigned char>> ledger;
  // Only opening and closing the database are noted here, in the order they happen.
  std::vector<std::string> calls;
  // One position serves both the company list and the ledger. Each Init function sets it back to
  // 0, so starting one walk ends the other.
  size_t next = 0;
};
MivoxScript* g_script = nullptr;

// Library days are counted from 2000-01-01 as day 1 here.
uint16_t YMD(int32_t y, int32_t m, int32_t d, int32_t) { return uint16_t(CPDate(y, m, d) - CPDate(2000, 1, 1) + 1); }
// The reverse of YMD. 2024-11-05 is day 9076, and 9075 days after 2000-01-01 is that date again.
// Day 0 is never a date from 2000 on, which leaves it free to mean no date.
CPDate FromDay(uint16_t day) { return CPDate(2000, 1, 1) + (day - 1); }
int32_t Year(uint16_t d) { return FromDay(d).GetYear(); }
int32_t Month(uint16_t d) { return FromDay(d).GetMonth(); }
int32_t Day(uint16_t d) { return FromDay(d).GetDay(); }
int32_t Open(const char* name) {
  g_script->calls.push_back(std::string("open ") + name);
  return g_script->openCode;
}
void Close() { g_script->calls.push_back("close"); }
int32_t Import(const char*) { return g_script->importCode; }
int32_t Locked(uint16_t) { return g_script->locked; }
// Writes the database name in the first 16 bytes and the company name in the next 48, cutting
// longer texts. No terminating null is written: the bytes after a short text stay as the caller
// left them. Returning 0 ends the walk.
int32_t FillCompany(void* record) {
  if (g_script->next >= g_script->companies.size()) return 0;
  const auto& [database, name] = g_script->companies[g_script->next++];
  std::memcpy(record, database.data(), std::min<size_t>(database.size(), 16));
  std::memcpy(static_cast<char*>(record) + 16, name.data(), std::min<size_t>(name.size(), 48));
  return 1;
}
// Rewinds and delivers the first company in the same call, so an empty list is told by a 0 already
// here.
int32_t ListInit(void* record) {
  g_script->next = 0;
  return FillCompany(record);
}
int32_t FillLedger(void* record) {
  if (g_script->next >= g_script->ledger.size()) return 0;
  std::memcpy(record, g_script->ledger[g_script->next++].data(), kMivoxLedgerRecordSize);
  return 1;
}
// The kind of ledger and the day are ignored: customers and suppliers are both answered from the
// same scripted rows.
int32_t LedgerInit(int32_t, uint16_t, void* record) {
  g_script->next = 0;
  return FillLedger(record);
}
int handle = 0;
void* Handle(int32_t, int32_t) { return &handle; }
void* Field(int32_t, const char*) { return &handle; }
void* Key(void*, const char*) { return &handle; }
int32_t Assign(void*, const char*) { return 0; }
int32_t Find(void*) { return 1; }
// Gives the organisation number whichever field is asked for. strncpy writes no terminating null
// when the text fills the buffer, so "556677-8899" needs a size of at least 12.
int32_t Value(void*, char* buffer, int32_t size) {
  std::strncpy(buffer, g_script->orgNo.c_str(), size_t(size));
  return 0;
}

// The Init and Next entries of a walk share one fill function, and so go on from the same
// position. The SIE export only remembers the path it was given; it writes no file.
MivoxLibraryFunctions StandInFunctions() {
  MivoxLibraryFunctions f;
  f.DatabaseOpen = Open;
  f.DatabaseClose = Close;
  f.ExportSieFile = [](const char* path, int32_t, uint16_t) -> int32_t {
    g_script->siePath = path;
    return g_script->sieCode;
  };
  f.ImportSieFile = Import;
  f.IsDateLocked = Locked;
  f.YMDToDate = YMD;
  f.Year = Year;
  f.Month = Month;
  f.Day = Day;
  f.DueLedgerInit = LedgerInit;
  f.DueLedgerNext = FillLedger;
  f.FieldValueString = Value;
  f.RecordFind = Find;
  f.FieldAssignString = Assign;
  f.RecordField = Field;
  f.KeyField = Key;
  f.RecordKey = Handle;
  f.ClientListInit = ListInit;
  f.ClientListNext = FillCompany;
  return f;
}

// Builds a record at the byte positions the library uses: name at 0, number at 48, the two days at
// 52 and 54, currency at 88, rate at 92 and account at 100. The zero fill ends the texts, so a
// name has to stay shorter than the 48 bytes before the number.
std::vector<unsigned char> LedgerRow(const char* name, int32_t number, uint16_t date, uint16_t payDay, double gross,
                                     double net, double vat, const char* currency, double rate) {
  std::vector<unsigned char> row(kMivoxLedgerRecordSize, 0);
  std::memcpy(row.data(), name, std::strlen(name));
  std::memcpy(row.data() + 48, &number, 4);
  std::memcpy(row.data() + 52, &date, 2);
  std::memcpy(row.data() + 54, &payDay, 2);
  // Gross lands at 56, net at 64 and VAT at 72; bytes 80 to 87 stay zero.
  for (int i = 0; i < 3; ++i) {
    const double amounts[] = {gross, net, vat};
    std::memcpy(row.data() + 56 + 8 * i, &amounts[i], 8);
  }
  std::memcpy(row.data() + 88, currency, std::strlen(currency));
  // Position 92 is not a multiple of 8, so the rate is copied as bytes instead of being stored
  // through a double pointer.
  std::memcpy(row.data() + 92, &rate, 8);
  std::memcpy(row.data() + 100, "1510", 4);
  return row;
}

class MivoxDatabaseTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    g_script = &script;
    state.standaloneStart = false;
    state.live.orgNumber.SetText("556677-8899", false);
    closing.loadedState = 1;
    closing.fiscalYearStart = CPDate(2024, 1, 1);
    closing.periodEnd = CPDate(2024, 12, 31);
    // A single company, so that a test needs the chooser only when it adds another.
    script.companies = {{"FTG1", "Testab AB"}};
  }
  void TearDown() override {
    g_script = nullptr;
    ClosingTest::TearDown();
  }
  // The text shows the decimals a number carries, so the checks cover these too: two for amounts,
  // six for rates.
  static std::string Text(const CNum& x) { return x.GetText(0, '.', 0).c_str(); }

  // Has to be called before the call that opens the box, which waits for its answer. The text of
  // the box is added to told.
  void AnswerBox() { QueueBoxAnswer(modal, driver, told, 1); }

  MivoxScript script;
  CBokfData closing;
  CModalScript modal{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> told;
};

// No dialog step is queued, so the company has to be settled without any window.
TEST_F(MivoxDatabaseTest, OneCompanyAtABureauStartIsTakenWithoutTheChooser) {
  CMivoxDatabase database(StandInFunctions());
  ASSERT_TRUE(database.SelectCompany());
  EXPECT_EQ(database.GetCompanyDatabase(), "FTG1");
  std::vector<CCompanyInfoVendro> companies;
  database.ReadCompanyList(companies);
  ASSERT_EQ(companies.size(), 1u);
  EXPECT_EQ(companies[0].kind, kProgramMivox);
  EXPECT_EQ(companies[0].name, "Testab AB");
  // The company records carry only database and name; the number comes from the field lookup that
  // ends in Value.
  EXPECT_EQ(companies[0].orgNo, "5566778899");
  EXPECT_TRUE(told.empty());
}

TEST_F(MivoxDatabaseTest, TwoCompaniesAreChosenInTheChooser) {
  script.companies.push_back({"FTG2", "Annat AB"});
  modal.Then([this](HWND window) {
    const HWND list = GetDlgItem(window, IDC_COMPANY_LIST);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    // LB_SETCURSEL sends the dialog no notice of a changed selection, so OK has to read the choice
    // from the list itself.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    driver.ClickDialogItem(window, IDC_COMPANY_OK);
  });
  CMivoxDatabase database(StandInFunctions());
  ASSERT_TRUE(database.SelectCompany());
  EXPECT_EQ(database.GetCompanyDatabase(), "FTG2");
}

TEST_F(MivoxDatabaseTest, OpenFailuresAreNamedByTheirCode) {
  const struct {
    int32_t code;
    const char* text;
  } cases[] = {
      {-2, "Kunde inte öppna databasen 'FTG1' i Zelko Mivox.\r\nÖppna Zelko Mivox och välj alternativet frisläpp "
           "databas\r\n\r\nImporten från Zelko Mivox misslyckades"},
      {-3, "Kunde inte öppna databasen 'FTG1' i Zelko Mivox.\r\nFöretagets databas är inte uppdaterad. Öppna "
           "databasen i Zelko Mivox och välj konvertering och försök sen igen.\r\n\r\nImporten från Zelko Mivox "
           "misslyckades"},
      {-5, "Databasen i Zelko Mivox är redan öppen\r\n\r\nImporten från Zelko Mivox misslyckades"},
      {-44, "Importen från Zelko Mivox misslyckades.\r\n\r\nFelkod: -44"},
  };
  CMivoxDatabase database(StandInFunctions());
  // Fails before the library is asked and without a box; no answer is queued for one.
  EXPECT_FALSE(database.OpenDatabase()) << "no company chosen";
  database.SetCompanyDatabase("FTG1");
  for (const auto& c : cases) {
    script.openCode = c.code;
    AnswerBox();
    EXPECT_FALSE(database.OpenDatabase());
    EXPECT_EQ(told.back(), c.text);
  }
  // The same object opens normally after four failures, so a failed attempt must not leave it
  // marked as open.
  script.openCode = 0;
  EXPECT_TRUE(database.OpenDatabase());
}

// Each case sends 3 vouchers. Reading 3 succeeds; reading 2 fails with both counts in the text;
// reading 0 while the numbers differ only by the hyphen blames the hyphen. The negative codes have
// texts of their own, and an unlisted one such as -21 is shown as a number.
TEST_F(MivoxDatabaseTest, TheVoucherExportSucceedsOnlyWhenEveryVoucherWasRead) {
  const struct {
    const char* what;
    int32_t read;
    std::string theirOrgNo;
    bool result;
    const char* told;
  } cases[] = {
      {"all", 3, "556677-8899", true, nullptr},
      {"fewer", 2, "556677-8899", false,
       "Fjolmar försökte exportera 3 fjolmarstransaktioner.\r\nZelko Mivox läste in 2 stycken."},
      {"none, number without hyphen", 0, "5566778899", false,
       "Fjolmar och Zelko Mivox har inte samma organisationsnummer, det saknas troligen ett bindestreck i Zelko "
       "Mivox.\r\n\r\nInga fjolmarstransaktioner kommer överföras till Zelko Mivox.\r\nJustera i Zelko Mivox och "
       "försök igen."},
      {"date outside", -17, "556677-8899", false, "Bokföringsdatum utanför räkenskapsår."},
      {"other year", -13, "556677-8899", false, "Räkenskapsåret överensstämmer inte med företagets."},
      {"other number", -9, "556677-8899", false,
       "Organisationsnumret i SIE-filen överensstämmer inte med företagets."},
      {"other code", -21, "556677-8899", false, "Fel vid export till Zelko Mivox. Felkod:-21."},
  };
  for (const auto& c : cases) {
    script.importCode = c.read;
    script.orgNo = c.theirOrgNo;
    // Written anew for each case, because the export removes the file whether it succeeds or
    // fails.
    tree.Write("order.se", "#FLAGGA 0\r\n");
    if (c.told) AnswerBox();
    const size_t before = told.size();
    CMivoxDatabase database(StandInFunctions());
    EXPECT_EQ(database.ExportVouchers("C:\\order.se", "20241231", 3), c.result) << c.what;
    // Counts the boxes, so that a success which still tells the user something is caught as well.
    EXPECT_EQ(told.size(), before + (c.told ? 1 : 0)) << c.what;
    if (c.told) {
      EXPECT_EQ(told.back(), c.told) << c.what;
    }
    EXPECT_TRUE(ReadHost("order.se").empty()) << c.what << ": the file is gone";
  }
  // The import code is still -21 from the last case, yet the text is about the lock: a locked year
  // is reported ahead of any import result.
  script.locked = 1;
  tree.Write("order.se", "#FLAGGA 0\r\n");
  AnswerBox();
  CMivoxDatabase database(StandInFunctions());
  EXPECT_FALSE(database.ExportVouchers("C:\\order.se", "20241231", 3));
  EXPECT_EQ(told.back(), "Räkenskapsåret är låst i Zelko Mivox.\r\nExporten misslyckades.");
}

TEST_F(MivoxDatabaseTest, LedgerRecordsBecomeInvoicesInKronor) {
  const uint16_t invoiceDay = YMD(2024, 11, 5, 1);
  // The first row is in foreign currency with no payment day; the second has no currency and rate
  // 0.
  script.ledger = {LedgerRow("Kund Ett AB", 501, invoiceDay, 0, 125, 100, 25, "EUR", 10.5),
                   LedgerRow("Kund Två AB", 502, invoiceDay, YMD(2025, 1, 15, 1), 200, 160, 40, "", 0)};
  CMivoxDatabase database(StandInFunctions());
  std::vector<CCustomerInvoice> customers;
  ASSERT_TRUE(database.GetCustomerInvoices(customers));
  ASSERT_EQ(customers.size(), 2u);
  EXPECT_EQ(customers[0].customer, "Kund Ett AB");
  EXPECT_EQ(customers[0].account, "1510");
  // Net 100 at the rate 10.5.
  EXPECT_EQ(Text(customers[0].net), "1050.00");
  EXPECT_EQ(Text(customers[0].rate), "10.500000");
  EXPECT_EQ(customers[0].invoiceDate, CPDate(2024, 11, 5));
  EXPECT_FALSE(customers[0].paymentDay.IsValid()) << "payment day 0 is no date";
  EXPECT_EQ(customers[1].paymentDay, CPDate(2025, 1, 15));
  // A stored rate of 0 is read as 1, since multiplying by it would wipe out the amounts.
  EXPECT_EQ(Text(customers[1].rate), "1.000000");
  EXPECT_TRUE(customers[1].included);
  EXPECT_EQ(customers[1].reference.ToInt(), 502);

  script.ledger = {LedgerRow("Lev AB", 7, invoiceDay, 0, 125.31, 100.25, 25.06, "EUR", 10.5)};
  std::vector<CSupplierInvoice> suppliers;
  ASSERT_TRUE(database.GetSupplierInvoices(suppliers));
  ASSERT_EQ(suppliers.size(), 1u);
  ASSERT_EQ(suppliers[0].rows.GetSize(), 2);
  EXPECT_EQ(Text(suppliers[0].rows[0].amount), "1052.00") << "1 052,625 cut to whole kronor";
  EXPECT_EQ(suppliers[0].rows[1].kind, 'M');
  // VAT 25.06 × 10.5 is 263.13, cut to whole kronor like the net row.
  EXPECT_EQ(Text(suppliers[0].rows[1].amount), "263.00");
  // The total keeps its öre: 125.31 × 10.5 is 1315.755, rounded to 1315.76. The two rows add up to
  // 1315.00, so they are not expected to match it.
  EXPECT_EQ(Text(suppliers[0].amount), "1315.76");
}

TEST_F(MivoxDatabaseTest, TheSieFetchNamesItsFailures) {
  state.live.dataFolder = "C:\\Data\\5566778899\\2024\\";
  tree.MakeFolder("Data/5566778899/2024");
  const struct {
    int32_t code;
    const char* told;
  } cases[] = {
      {0, nullptr},
      {-3, "Räkenskapsåret är inte upplagt i Zelko Mivox.\r\nImporten misslyckades."},
      {-9, "Det finns inget organisationsnummer angivet i Zelko Mivox för aktuellt företag.\r\nImporten misslyckades."},
      {-7, "Importen från Zelko Mivox misslyckades.\r\n\r\nFelkod: -7"},
  };
  for (const auto& c : cases) {
    script.sieCode = c.code;
    // Only a failure opens a box; an answer queued for the successful case would be left over for
    // the next one.
    if (c.told) AnswerBox();
    CMivoxDatabase database(StandInFunctions());
    CString path;
    EXPECT_EQ(database.FetchSieFile(path, "2024-01-01"), c.told == nullptr) << c.code;
    if (c.told) {
      EXPECT_EQ(told.back(), c.told);
      EXPECT_TRUE(path.IsEmpty());
    } else {
      // The path handed back is the very one the library was told to write to.
      EXPECT_EQ(path, script.siePath.c_str());
      EXPECT_NE(path.Find("\\SIE-Lager\\"), -1) << path.c_str();
    }
    // The database is closed after a failed fetch too, not only after a successful one.
    EXPECT_EQ(script.calls.back(), "close") << c.code;
  }
}

TEST_F(MivoxDatabaseTest, WithoutTheLibraryEveryJobFailsQuietly) {
  state.standaloneStart = true;
  CMivoxDatabase database;
  EXPECT_FALSE(database.IsLoaded());
  EXPECT_FALSE(IsMivoxInstalled());
  std::vector<CCustomerInvoice> customers;
  // A company is chosen so that the failures below come from the absent library and not from a
  // missing choice.
  database.SetCompanyDatabase("FTG1");
  EXPECT_FALSE(database.GetCustomerInvoices(customers));
  EXPECT_FALSE(database.OpenDatabase());
  // No answer is queued in this test; the caller learns of the failure from the return values
  // alone.
  EXPECT_TRUE(told.empty());
}

}  // namespace
