#include "framework/files/vendroapi.h"

#include <gtest/gtest.h>

#include "framework/files/optionalvalue.h"
#include "framework/files/siefile.h"
#include "framework/files/supplierinvoice.h"
#include "framework/files/vendrostrings.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/messages/logsink.h"
#include "framework/values/num.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/dynlib.h"
#include "platform/base/errors.h"
#include "platform/base/registry.h"
#include "tests/framework/files/vendrotestkit.h"

namespace {

constexpr int kCustomers = 0;  // library table of program table 0
constexpr int kFiscalYears = 67;

class VendroApiTest : public VendroFixture {};

TEST_F(VendroApiTest, AbsentLibraryLogsShowsNothingAndFails) {
  CLogSinkCapture log;
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  EXPECT_FALSE(api.IsBound());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().front(), "Can't find ulk.dll.");
  EXPECT_THROW(api.Open(kVendroTableCustomers, true), CVendroAPIConnectionException);
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", "C:\\Ut\\"));
  std::vector<CSupplierInvoice> invoices;
  EXPECT_FALSE(api.ReadSupplierInvoices(0, 2147483647, invoices));
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroApiTest, LibraryWithoutInfoFileIsNotUsed) {
  InstallLibrary(false);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  EXPECT_FALSE(api.IsBound());
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", "C:\\Ut\\"));
  EXPECT_EQ(standin.CallCount("OpenEx"), 0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroApiTest, LibraryFoundThroughAppPathsEntry) {
  InstallLibrary();
  host.registeredFolder = Folder();
  CVendroAPI api("Fjolmar", "/nonexistent/common", "C:\\Bolag\\", false);
  EXPECT_EQ(FindUlkLibrary("/nonexistent/common"), Folder());
  // The info file is sought beside the library, which the common folder does not hold.
  EXPECT_TRUE(api.IsBound());
}

TEST_F(VendroApiTest, BusyConnectionAsksAgainUntilItOpens) {
  InstallLibrary();
  standin.QueueOpenCode(kUlkBusy);
  standin.QueueOpenCode(kUlkBusy);
  host.answers = {1, 1};
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  ASSERT_TRUE(api.IsBound());
  api.Open(kVendroTableCustomers, true);
  EXPECT_TRUE(api.IsOpen());
  EXPECT_FALSE(api.IsBusy());
  EXPECT_EQ(standin.CallCount("OpenEx"), 3);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_TRUE(host.boxes[0].question);
  EXPECT_EQ(host.boxes[0].buttons, "&Försök igen;Avbryt");
}

TEST_F(VendroApiTest, BusyConnectionCancelledFailsQuietly) {
  InstallLibrary();
  standin.QueueOpenCode(kUlkBusy);
  host.answers = {2};
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  std::vector<CSupplierInvoice> invoices;
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", "C:\\Ut\\"));
  EXPECT_TRUE(api.IsBusy());
  EXPECT_EQ(standin.CallCount("OpenEx"), 1);
  ASSERT_EQ(host.boxes.size(), 1u);  // the question only, no error report after it
  EXPECT_TRUE(host.boxes[0].question);
}

TEST_F(VendroApiTest, WrongCompanyPathWarnsOnceAndSilencesLaterFailures) {
  InstallLibrary();
  standin.QueueOpenCode(kUlkCompanyPathWrong);
  standin.QueueOpenCode(17);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  EXPECT_THROW(api.Open(kVendroTableSupplierInvoices, true), CVendroAPIConnectionException);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, LoadResString(IDS_VENDRO_COMPANY_PATH_WRONG));
  EXPECT_FALSE(api.ReportsConnectionErrors());
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", "C:\\Ut\\"));
  EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(VendroApiTest, FailedOpenIsReportedWithTheLibrarysText) {
  InstallLibrary();
  standin.QueueOpenCode(17);
  standin.SetErrorText(17, "Databasen är låst");
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", "C:\\Ut\\"));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.Find("Databasen är låst"), -1);
  EXPECT_EQ(standin.CallCount("GetSie"), 0);
}

TEST_F(VendroApiTest, SieFetchFindsTheFiscalYearOfTheDate) {
  InstallLibrary();
  const struct {
    const char* id;
    CPDate start, end;
  } years[] = {{"A", CPDate(2023, 1, 1), CPDate(2023, 12, 31)}, {"B", CPDate(2024, 1, 1), CPDate(2024, 12, 31)}};
  for (const auto& year : years) {
    const int record = standin.AddRecord(kFiscalYears);
    standin.SetText(record, 0, year.id);
    standin.SetNumber(record, 1, year.start.GetJulianDay());
    standin.SetNumber(record, 2, year.end.GetJulianDay());
  }
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  EXPECT_TRUE(api.FetchSieExport(2, CPDate(2024, 12, 31), "sie.se", "C:\\Ut\\"));
  EXPECT_EQ(standin.LastSie(), "2|B|sie.se|C:\\Ut\\");
  EXPECT_EQ(standin.CallCount("Close"), 1);
  EXPECT_TRUE(host.boxes.empty());

  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2025, 1, 1), "sie.se", "C:\\Ut\\"));
  EXPECT_EQ(standin.CallCount("GetSie"), 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Räkenskapsåret är inte upplagt i Zelko Vendra.\r\nHämtningen misslyckades.");
  EXPECT_EQ(host.boxes[0].buttons, "OK");
}

// The scratch folder as the program names it: drive Z: is the host's root.
CString ProgramPath(const CString& hostFolder) {
  CString path = "Z:" + hostFolder + "/";
  path.Replace("/", "\\");
  return path;
}

TEST_F(VendroApiTest, TheFetchedExportIsAnSieFileTheReaderReads) {
  InstallLibrary();
  const int year = standin.AddRecord(kFiscalYears);
  standin.SetText(year, 0, "B");
  standin.SetNumber(year, 1, CPDate(2024, 1, 1).GetJulianDay());
  standin.SetNumber(year, 2, CPDate(2024, 12, 31).GetJulianDay());
  for (const char* line : {"#SIETYP 4", "#GEN 20250115", "#FNAMN \"Testab\"", "#ORGNR 556000-0000",
                           "#RAR 0 20240101 20241231", "#KONTO 1910 \"Kassa\"", "#IB 0 1910 1500.50"}) {
    standin.AddSieRecord(line);
  }
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  ASSERT_TRUE(api.FetchSieExport(2, CPDate(2024, 6, 30), "sie.se", ProgramPath(Folder())));
  SieFileInfo info;
  ASSERT_TRUE(CSieFile::ReadSieFileInfo(ProgramPath(Folder()) + "sie.se", info));
  EXPECT_EQ(info.CompanyName, "Testab");
  EXPECT_EQ(info.OrgNo, "556000-0000");
  EXPECT_EQ(info.YearStart, CPDate(2024, 1, 1));
  EXPECT_EQ(info.YearEnd, CPDate(2024, 12, 31));
  EXPECT_EQ(info.SieType, 4);
  EXPECT_TRUE(CSieFile::SieFileHasLabel(ProgramPath(Folder()) + "sie.se", "IB"));
  EXPECT_TRUE(host.boxes.empty());

  // An export the accounting program refuses is reported with its text and fails the fetch.
  standin.SetSieResult(211);
  standin.SetErrorText(211, "Exporten misslyckades");
  EXPECT_FALSE(api.FetchSieExport(2, CPDate(2024, 6, 30), "andra.se", ProgramPath(Folder())));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.Find("Exporten misslyckades"), -1);
  EXPECT_FALSE(CSieFile::SieFileHasLabel(ProgramPath(Folder()) + "andra.se", "IB"));
}

TEST_F(VendroApiTest, AKeyTheAccountingProgramHoldsIsRefused) {
  InstallLibrary();
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  api.Open(kVendroTableCustomers, true);
  CInt outcome(-1);
  for (const char* number : {"1001", "1002"}) {
    api.PrepareNew();
    ASSERT_TRUE(api.SetString(0, number));
    EXPECT_TRUE(api.Store(outcome)) << number;
  }
  api.PrepareNew();
  ASSERT_TRUE(api.SetString(0, "1001"));
  EXPECT_FALSE(api.Store(outcome));
  EXPECT_EQ(int(outcome), -1);
  EXPECT_EQ(standin.RecordCount(kCustomers), 2);
  EXPECT_EQ(host.boxes.size(), 1u) << "the refusal is shown";

  // Changing a record to the key of another one is refused as well.
  ASSERT_TRUE(api.FindText(0, "1002"));
  api.PrepareUpdate();
  ASSERT_TRUE(api.SetString(0, "1001"));
  EXPECT_FALSE(api.Store(outcome));
  EXPECT_EQ(standin.RecordText(kCustomers, 1, 0), "1002");
}

TEST_F(VendroApiTest, FieldPrimitives) {
  InstallLibrary();
  const int record = standin.AddRecord(kCustomers);
  standin.SetText(record, 0, "1001");
  standin.SetText(record, 1, "Ågrens Bygg AB");
  standin.SetNumber(record, 3, 0);
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  api.Open(kVendroTableCustomers, true);
  ASSERT_TRUE(api.FindText(0, "1001"));

  CString text = "förra";
  EXPECT_TRUE(api.GetString(2, text));  // field 2 reads library field 3, which is empty
  EXPECT_EQ(text, "förra");
  COptionalString name;
  EXPECT_TRUE(api.GetString(1, name));
  EXPECT_TRUE(name.IsSet());
  EXPECT_EQ(name.GetValue(), "Ågrens Bygg AB");

  CPDateEx date(2024, 5, 1);
  EXPECT_TRUE(api.GetDate(2, date));  // day 0: no date
  EXPECT_TRUE(date.IsNull());

  standin.SetFieldError(kCustomers, 9, 33);
  api.SetReportErrors(false);
  bool flag = true;
  EXPECT_FALSE(api.GetBool(8, flag));  // the flag is set even though the read failed
  EXPECT_FALSE(flag);
  api.SetReportErrors(true);

  CPDate invalid;
  const int setDatesBefore = standin.CallCount("SetStr");
  EXPECT_FALSE(api.SetDate(2, invalid));
  EXPECT_TRUE(api.SetString(1, ""));
  EXPECT_EQ(standin.CallCount("SetStr"), setDatesBefore + 1);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(VendroApiTest, StoreOutcomes) {
  InstallLibrary();
  const struct {
    int code, word2, outcome;
  } cases[] = {
      {1005, 0, 1}, {108, 0, 3}, {39, 0, 4}, {37, 0, 7}, {273, 0, 8}, {279, 70, 2}, {279, 71, 5}, {279, 72, -1},
  };
  CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", false);
  api.Open(kVendroTableCustomers, true);
  for (const auto& c : cases) {
    standin.SetStoreResult(c.code, c.word2);
    CInt outcome(-1);
    api.PrepareNew();
    EXPECT_FALSE(api.Store(outcome)) << c.code;
    EXPECT_EQ(int(outcome), c.outcome) << c.code << "/" << c.word2;
  }
  EXPECT_TRUE(host.boxes.empty());
  standin.SetStoreResult(0, 0);
  CInt outcome(-1);
  EXPECT_TRUE(api.SetString(0, "2002"));
  EXPECT_TRUE(api.Store(outcome));
  EXPECT_EQ(standin.RecordText(kCustomers, 0, 0), "2002");
}

TEST_F(VendroApiTest, DestroyingAKeepOpenInstanceCloses) {
  InstallLibrary();
  {
    CVendroAPI api("Fjolmar", Folder(), "C:\\Bolag\\", true);
    api.Open(kVendroTableCustomers, true);
    api.Close();
    EXPECT_EQ(standin.CallCount("Close"), 0);
    EXPECT_TRUE(api.IsOpen());
  }
  EXPECT_EQ(standin.CallCount("Close"), 1);
  EXPECT_EQ(standin.LiveData(), 0);
}

TEST_F(VendroApiTest, LibraryLoadsThroughItsWindowsPathAndDecoratedNames) {
  InstallLibrary();
  CDriveMappingOverride drive('Q', CDriveMapping{Folder().str()});
  HMODULE first = LoadLibraryA("Q:\\ULK.DLL");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadLibraryA("Q:\\ulk.dll"), first);
  EXPECT_NE(GetProcAddress(first, "_UlkOpenEx@12"), nullptr);
  EXPECT_NE(GetProcAddress(first, "UlkOpenEx"), nullptr);
  EXPECT_EQ(GetProcAddress(first, "_UlkMissing@4"), nullptr);
  EXPECT_EQ(LoadLibraryA("Q:\\saknas.dll"), nullptr);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_FALSE(FreeLibrary(first));
}

TEST_F(VendroApiTest, DefaultHostFindsTheLibraryThroughTheAppPathsEntry) {
  InstallLibrary();
  SetRegistryFolder((Folder() + "/registry").str());
  CDriveMappingOverride drive('Q', CDriveMapping{Folder().str()});
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kVendroAppPathsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char folder[] = "Q:\\";
  RegSetValueExA(key, "UlkDll", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder);
  RegCloseKey(key);
  CVendroHost* scripted = SetVendroHost(nullptr);
  {
    CVendroAPI api("Fjolmar", "Q:\\Saknas\\", "C:\\Bolag\\", false);
    EXPECT_EQ(FindUlkLibrary("Q:\\Saknas\\"), "Q:\\");
    EXPECT_TRUE(api.IsBound());
    api.Open(kVendroTableCustomers, true);
    EXPECT_TRUE(api.IsOpen());
  }
  SetVendroHost(scripted);
  SetRegistryFolder("");
}

}  // namespace
