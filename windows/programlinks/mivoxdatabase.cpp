/*
 * Calls a foreign accounting program through function pointers that are either looked up in its
 * DLL or handed in by the constructor. A job settles companyDatabase, opens that database, makes
 * its library calls and closes it again. Closing takes no handle, so the open database is shared
 * state and one must be closed before the next is opened. Balances and vouchers travel as SIE
 * files on disk, while ledgers and the company list are walked record by record through fixed
 * buffers. A missing function makes its step give false, an empty value or a zero date.
 */
#include "windows/programlinks/mivoxdatabase.h"

#include <array>
#include <functional>

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/customerinvoice.h"
#include "framework/files/supplierinvoice.h"
#include "framework/filesystem/paths.h"
#include "framework/services/debuglog.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/values/num.h"
#include "platform/appfw/waitcursor.h"
#include "platform/appfw/winapp.h"
#include "platform/base/dynlib.h"
#include "platform/base/fileapi.h"
#include "platform/base/registry.h"
#include "windows/programlinks/mivoxrecords.h"
#include "windows/programlinks/programbalances.h"
#include "windows/programlinks/selectvendrocompanydlg.h"
#include "windows/sie/siebalancescommand.h"

namespace {

constexpr char kMivoxAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Mivox.exe";
constexpr char kMivoxLibrary[] = "Dalbo5.dll";
constexpr int32_t kLedgerCustomers = 1;
constexpr int32_t kLedgerSuppliers = 2;
constexpr int32_t kSieType = 2;
constexpr int32_t kOrgNoSize = 64;
// Takes one int. It serves both DatabaseOpen and ExportSieFile for the codes that have no text of
// their own.
constexpr char kFailedWithCode[] = "Importen från Zelko Mivox misslyckades.\r\n\r\nFelkod: %d";

void MivoxWarning(const CString& text) { PMessageBoxWarning(text, "OK"); }
void MivoxLog(const CString& text) { WriteDebugLog(text); }

CNum2 Amount(double x) { return NumFromDouble<CNum2>(x); }

// A converted supplier row is booked in whole kronor, its öre cut off toward zero.
CNum2 WholeKronorTruncated(double x) {
  CNum0 whole;
  whole.SetDouble(x, true, 0);
  return whole;
}

CString OpenFailureText(int32_t rc, const CString& database) {
  // OpenDatabase treats everything but 0 as a failure, so positive codes land in the default text
  // too: a result of -4 or 4 is shown with its number.
  switch (rc) {
    case -2:
      return Format("Kunde inte öppna databasen '%s' i Zelko Mivox.\r\nÖppna Zelko Mivox och välj alternativet "
                    "frisläpp databas\r\n\r\nImporten från Zelko Mivox misslyckades",
                    database);
    case -3:
      return Format("Kunde inte öppna databasen '%s' i Zelko Mivox.\r\nFöretagets databas är inte uppdaterad. Öppna "
                    "databasen i Zelko Mivox och välj konvertering och försök sen igen.\r\n\r\nImporten från Zelko "
                    "Mivox misslyckades",
                    database);
    case -5: return "Databasen i Zelko Mivox är redan öppen\r\n\r\nImporten från Zelko Mivox misslyckades";
    default: return Format(kFailedWithCode, int(rc));
  }
}

CString ExportFailureText(int32_t rc) {
  // A code's meaning depends on the call it came from: here -9 is an organisation number that does
  // not match, whereas in ReportSieFailure it is one that is missing.
  switch (rc) {
    case -17: return "Bokföringsdatum utanför räkenskapsår.";
    case -13: return "Räkenskapsåret överensstämmer inte med företagets.";
    case -9: return "Organisationsnumret i SIE-filen överensstämmer inte med företagets.";
    default: return Format("Fel vid export till Zelko Mivox. Felkod:%d.", int(rc));
  }
}

// The company record's number as digits, and in its normal form with the hyphen.
CString OurOrgNoDigits() {
  // "112233-4455" becomes "1122334455". ExportVouchers compares this with the number as Mivox
  // stores it, so a match there means that Mivox holds the number without a hyphen.
  CString digits = GetCurrentCompanyData().orgNumber.GetText();
  digits.Remove('-');
  return digits;
}

}  // namespace

CString GetMivoxInstallPath() {
  HKEY key = nullptr;
  char folder[MAX_PATH] = {};
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMivoxAppPathsKey, 0, KEY_QUERY_VALUE, &key) != LONG(ERROR_SUCCESS))
    return CString();
  // One byte is held back because the registry may return a string without its terminating zero;
  // the last byte of the zeroed buffer then still ends it.
  DWORD size = sizeof folder - 1;
  // A failed query can leave anything in the buffer, so it is emptied and Load sees an
  // unregistered program.
  if (RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size) != LONG(ERROR_SUCCESS))
    folder[0] = '\0';
  RegCloseKey(key);
  return folder;
}

CMivoxDatabase::CMivoxDatabase() { Load(); }

// bound_ makes IsLoaded answer true although library_ stays null, and for the same reason Unload
// has no module to free.
CMivoxDatabase::CMivoxDatabase(const MivoxLibraryFunctions& functions) : bound_(true), fn_(functions) {
  SetDatabasePath();
}

CMivoxDatabase::~CMivoxDatabase() { Unload(); }

void CMivoxDatabase::Load() {
  const CString folder = GetMivoxInstallPath();
  if (folder.IsEmpty()) return;
  // The library finds its own companions in its folder; it is loaded by its full path there, not searched for.
  char before[MAX_PATH] = {};
  // The working directory belongs to the whole process, so it is put back right after the load,
  // before the result is tested, and a failed load leaves it restored too.
  GetCurrentDirectoryA(sizeof before, before);
  SetCurrentDirectoryA(folder);
  library_ = LoadLibraryA(CombinePath(folder, kMivoxLibrary));
  SetCurrentDirectoryA(before);
  if (!library_) return;
  // Binding comes first because SetDatabasePath does nothing while its function pointer is null.
  Bind();
  SetDatabasePath();
}

void CMivoxDatabase::Bind() {
  // decltype(entry) is a reference to the pointer, so the reference is removed to get a type the
  // cast can produce. GetProcAddress answers null for a name the DLL lacks, which is why callers
  // test a pointer before using it. Nothing checks the signatures: the declarations in
  // MivoxLibraryFunctions must match the DLL.
  auto bind = [this](auto& entry, const char* name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(GetProcAddress(library_, name));
  };
  bind(fn_.DatabaseOpen, "DatabaseOpen");
  bind(fn_.ImportSieFile, "ImportSieFile");
  bind(fn_.IsDateLocked, "IsDateLocked");
  bind(fn_.ExportSieFile, "ExportSieFile");
  bind(fn_.YMDToDate, "YMDToDate");
  bind(fn_.Year, "Year");
  bind(fn_.Month, "Month");
  bind(fn_.Day, "Day");
  bind(fn_.DueLedgerInit, "DueLedgerInit");
  bind(fn_.DueLedgerNext, "DueLedgerNext");
  bind(fn_.DatabaseClose, "DatabaseClose");
  bind(fn_.FieldValueString, "FieldValueString");
  bind(fn_.RecordFind, "RecordFind");
  bind(fn_.FieldAssignString, "FieldAssignString");
  bind(fn_.RecordField, "RecordField");
  bind(fn_.KeyField, "KeyField");
  bind(fn_.RecordKey, "RecordKey");
  bind(fn_.DatabaseSetPath, "DatabaseSetPath");
  bind(fn_.ClientListInit, "ClientListInit");
  bind(fn_.ClientListNext, "ClientListNext");
}

void CMivoxDatabase::Unload() {
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
  // The pointers lead into the module just released, so they are reset along with it.
  fn_ = MivoxLibraryFunctions();
}

void CMivoxDatabase::SetDatabasePath() {
  // Only a start that is not standalone and has a start state points the library at the company's
  // accounting folder; otherwise the library keeps the path it has.
  if (!fn_.DatabaseSetPath || IsStandaloneStart() || !GetStartState()) return;
  fn_.DatabaseSetPath(GetCurrentCompanyData().accountingFolder.GetString());
}

uint16_t CMivoxDatabase::ToLibraryDate(const CPDate& date) const {
  // Without the conversion function the later call receives 0, the library's value for no date.
  if (!fn_.YMDToDate) return 0;
  return fn_.YMDToDate(date.GetYear(), date.GetMonth(), date.GetDay(), 1);
}

CPDate CMivoxDatabase::FromLibraryDate(uint16_t day) const {
  // Day 0 becomes an empty date here instead of being handed to Year, Month and Day as if it were
  // a real day.
  if (day == 0 || !fn_.Year || !fn_.Month || !fn_.Day) return CPDate();
  return CPDate(fn_.Year(day), fn_.Month(day), fn_.Day(day));
}

bool CMivoxDatabase::OpenDatabase() {
  MivoxLog("Öppna DB Zelko Mivox");
  if (companyDatabase.IsEmpty() || !fn_.DatabaseOpen) return false;
  // The path is set anew before the open, so the name is resolved against the current company's
  // folder and not the one that applied at construction.
  SetDatabasePath();
  const int32_t rc = fn_.DatabaseOpen(companyDatabase);
  if (rc == 0) return true;
  MivoxWarning(OpenFailureText(rc, companyDatabase));
  return false;
}

void CMivoxDatabase::CloseDatabase() {
  MivoxLog("Stäng DB Zelko Mivox");
  if (fn_.DatabaseClose) fn_.DatabaseClose();
}

bool CMivoxDatabase::SelectCompany() {
  const CWaitCursor wait;
  MivoxLog("Välj företag Zelko Mivox");
  // Without the library there is nothing to choose from: the job fails as every job then does.
  if (!IsLoaded()) return false;
  std::vector<CCompanyInfoVendro> companies;
  ReadCompanyList(companies);
  // The dialog is skipped only when the start is not standalone and the list holds exactly one
  // company. With none or several it opens, and a standalone start shows it even for a single
  // company.
  if (!IsStandaloneStart() && companies.size() == 1) {
    companyDatabase = companies[0].key;
    return !companyDatabase.IsEmpty();
  }
  // Emptied before the dialog, so that cancelling leaves no earlier choice behind for ReadLedger
  // to reuse.
  companyDatabase.Empty();
  CSelectVendroCompanyDlg dialog(kCompanyDialogMivox, CString(), CString(), CString(), AfxGetMainWnd());
  dialog.SetCompanies(companies);
  if (dialog.DoModal() != IDOK) return false;
  companyDatabase = dialog.GetSelectedKey();
  MivoxLog(Format("Företag '%s' valdes i SelectCompany", companyDatabase));
  return !companyDatabase.IsEmpty();
}

void CMivoxDatabase::ReadCompanyList(std::vector<CCompanyInfoVendro>& companies) {
  if (!fn_.ClientListInit || !fn_.ClientListNext) return;
  SetDatabasePath();
  std::array<unsigned char, kMivoxCompanyRecordSize> record{};
  // Zero and negative results both end the walk. The body copies the texts out and clears the
  // buffer before ClientListNext fills it again.
  for (bool more = fn_.ClientListInit(record.data()) > 0; more; more = fn_.ClientListNext(record.data()) > 0) {
    const MivoxCompanyRecord entry = DecodeMivoxCompanyRecord(record.data());
    CCompanyInfoVendro company;
    company.kind = kProgramMivox;
    company.key = entry.database.c_str();
    company.identifier = company.key;
    company.name = entry.name.c_str();
    companies.push_back(company);
    record.fill(0);
  }
  // The numbers need the companies' own databases, which the list walk must not interrupt.
  for (CCompanyInfoVendro& company : companies) company.orgNo = GetOrgNr(company.key);
}

CString CMivoxDatabase::GetOrgNr(const CString& databaseName) {
  SetDatabasePath();
  // Everything the lookup needs is checked before the open, so it cannot stop halfway for want of
  // a function and leave the database open.
  if (!fn_.DatabaseOpen || !fn_.RecordKey || !fn_.KeyField || !fn_.RecordField || !fn_.FieldAssignString ||
      !fn_.FieldValueString || !fn_.DatabaseClose || !fn_.RecordFind)
    return CString();
  const int32_t rc = fn_.DatabaseOpen(databaseName);
  if (rc != 0) {
    MivoxLog(Format("GetOrgNr::Företag '%s' kunde inte öppnas.Felkod: % d", databaseName, int(rc)));
    return CString();
  }
  // The order matters: the key and field handles are fetched, the key's ID is set to the database
  // name, and only then does RecordFind search with it. The ORGNO field is read after a hit, when
  // a record has been found.
  void* key = fn_.RecordKey(0, 1);
  void* keyField = fn_.KeyField(key, "ID");
  void* field = fn_.RecordField(0, "ORGNO");
  fn_.FieldAssignString(keyField, databaseName);
  CString number;
  if (fn_.RecordFind(key) != 0) {
    // The buffer is zeroed and one byte longer than the size told to the library, so an answer
    // filling all 64 bytes still ends in a zero.
    std::array<char, kOrgNoSize + 1> buffer{};
    fn_.FieldValueString(field, buffer.data(), kOrgNoSize);
    number = buffer.data();
  } else {
    MivoxLog(Format("Gick inte att hämta orgnr för företag '%s'", databaseName));
  }
  // Reached whether or not the record was found, since later jobs open a database themselves.
  fn_.DatabaseClose();
  return number;
}

bool CMivoxDatabase::ExportSieAt(const CPDate& date, CString& file, int32_t& rc) {
  if (!SelectCompany() || !OpenDatabase()) return false;
  if (!fn_.ExportSieFile) {
    CloseDatabase();
    return false;
  }
  file = GetTempSieFilePath();
  if (file.IsEmpty()) {
    CloseDatabase();
    return false;
  }
  rc = fn_.ExportSieFile(file, kSieType, ToLibraryDate(date));
  // True says only that the library was called; rc can still be negative. The caller now has to
  // test rc, dispose of the file and close the database.
  return true;
}

void CMivoxDatabase::ReportSieFailure(int32_t rc, const char* logFormat) {
  // logFormat has to contain exactly one %d, which receives the code.
  MivoxLog(Format(logFormat, int(rc)));
  if (rc == -3)
    MivoxWarning("Räkenskapsåret är inte upplagt i Zelko Mivox.\r\nImporten misslyckades.");
  else if (rc == -9)
    MivoxWarning("Det finns inget organisationsnummer angivet i Zelko Mivox för aktuellt företag.\r\nImporten misslyckades.");
  else
    MivoxWarning(Format(kFailedWithCode, int(rc)));
}

bool CMivoxDatabase::FetchSieFile(CString& path, const CString& fiscalYearStartText) {
  MivoxLog("Hämta sifile från Zelko Mivox");
  CString file;
  int32_t rc = 0;
  if (!ExportSieAt(CPDate(fiscalYearStartText), file, rc)) return false;
  const bool fetched = rc >= 0;
  if (fetched) {
    // On success the temporary file passes to the caller, who has to delete it. On failure it is
    // deleted here and path keeps its earlier value.
    path = file;
  } else {
    DeleteFileA(file);
    ReportSieFailure(rc, "Hämta siefile från Zelko Mivox misslyckades felkod:%d");
  }
  CloseDatabase();
  return fetched;
}

void CMivoxDatabase::FetchBalances() {
  MivoxLog("Hämta saldon från Zelko Mivox");
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  CString file;
  int32_t rc = 0;
  // The export is asked for by the closing date, while the import below is given the start of the
  // fiscal year.
  if (!ExportSieAt(CPDate(closing->periodEnd), file, rc)) return;
  if (rc >= 0) {
    if (ImportBalancesFromSieFile(file, true, CPDate(closing->fiscalYearStart)))
      closing->extraText3 = GetImportedFromText(kProgramMivox);
  } else {
    ReportSieFailure(rc, "Hämta saldon från Zelko Mivox misslyckades felkod:%d");
  }
  // The import has finished with the file by now, so it goes after success and failure alike.
  DeleteFileA(file);
  CloseDatabase();
}

bool CMivoxDatabase::ExportVouchers(const CString& siePath, const CString& dateText, int count) {
  MivoxLog("Export bokföringsorder till Zelko Mivox");
  if (!SelectCompany()) return false;
  // Fetched before OpenDatabase because GetOrgNr opens and closes the same database itself; called
  // later, its close would end the session the import needs.
  const CString theirs = GetOrgNr(companyDatabase);
  const CString ours = OurOrgNoDigits();
  if (!fn_.IsDateLocked || !fn_.ImportSieFile || !OpenDatabase()) return false;
  // The lock is tested before ImportSieFile, so no voucher is handed over for a locked year.
  if (fn_.IsDateLocked(ToLibraryDate(CPDate(dateText))) != 0) {
    MivoxLog(Format("Räkenskapsåret med datum %s var låst i Mivox", dateText));
    MivoxWarning("Räkenskapsåret är låst i Zelko Mivox.\r\nExporten misslyckades.");
    CloseDatabase();
    DeleteFileA(siePath);
    return false;
  }
  const int32_t rc = fn_.ImportSieFile(siePath);
  // The full count is tested first, so 0 of 0 vouchers is a success and not an organisation number
  // problem. With a count of 12, a result of 12 passes, 0 with equal digits blames the hyphen, 7
  // reports a partial import and -13 gets its error text.
  if (rc == count) {
    // Every voucher was read.
  } else if (rc == 0 && theirs.CompareNoCase(ours) == 0) {
    MivoxLog(Format("Fjolmar och Zelko Mivox har inte samma orgnr, det saknas troligen ett bindestreck i Zelko Mivox (%s).",
               theirs));
    MivoxWarning("Fjolmar och Zelko Mivox har inte samma organisationsnummer, det saknas troligen ett bindestreck i Zelko "
         "Mivox.\r\n\r\nInga fjolmarstransaktioner kommer överföras till Zelko Mivox.\r\nJustera i Zelko Mivox och "
         "försök igen.");
  } else if (rc >= 0) {
    const CString text =
        Format("Fjolmar försökte exportera %d fjolmarstransaktioner.\r\nZelko Mivox läste in %d stycken.", count,
               int(rc));
    MivoxLog(text);
    MivoxWarning(text);
  } else {
    MivoxLog(Format("Fjolmar försökte exportera %d fjolmarstransaktioner.\r\nFelkod %d.", count, int(rc)));
    const CString text = ExportFailureText(rc);
    if (rc != -17 && rc != -13 && rc != -9) MivoxLog(text);
    MivoxWarning(text);
  }
  CloseDatabase();
  DeleteFileA(siePath);
  // Only a complete import succeeds: the caller then marks every voucher exported.
  return rc >= 0 && rc == count;
}

bool CMivoxDatabase::ReadLedger(int32_t ledger, const std::function<void(const MivoxLedgerRecord&)>& take) {
  // A company chosen earlier on this object is reused without asking, so both ledgers can be read
  // after one choice. ExportSieAt, in contrast, goes through SelectCompany on each call.
  if (companyDatabase.IsEmpty() && !SelectCompany()) return false;
  if (!OpenDatabase()) return false;
  if (!fn_.DueLedgerInit || !fn_.DueLedgerNext) return false;
  CBokfData* closing = GetBokfData();
  // The buffer is cleared before each fill, so that a field the library leaves alone holds nothing of the last row.
  std::array<unsigned char, kMivoxLedgerRecordSize> record{};
  int32_t more = fn_.DueLedgerInit(ledger, ToLibraryDate(closing ? CPDate(closing->periodEnd) : CPDate()),
                                   record.data());
  while (more != 0) {
    // The receiver gets a temporary decoded copy while the database is still open, and has to take
    // what it needs before returning.
    take(DecodeMivoxLedgerRecord(record.data()));
    record.fill(0);
    more = fn_.DueLedgerNext(record.data());
  }
  CloseDatabase();
  return true;
}

bool CMivoxDatabase::GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) {
  MivoxLog("Hämta kund reskontra från Zelko Mivox");
  // Cleared before anything can fail, so a false result leaves an empty list and no rows from an
  // earlier read.
  invoices.clear();
  return ReadLedger(kLedgerCustomers, [&](const MivoxLedgerRecord& row) {
    CCustomerInvoice& invoice = invoices.emplace_back();
    invoice.included = true;
    invoice.customer = row.name.c_str();
    invoice.reference = CNum0(row.invoiceNumber);
    invoice.number = CNum0(row.invoiceNumber);
    invoice.invoiceDate = FromLibraryDate(row.invoiceDate);
    invoice.paymentDay = FromLibraryDate(row.paymentDay);
    invoice.account = row.account.c_str();
    // A row without a currency is in kronor and gets rate 1 whatever its rate field holds; a zero
    // there would otherwise wipe out the amounts.
    const double rate = row.currency.empty() ? 1 : row.rate;
    invoice.rate = NumFromDouble<CNum6>(rate);
    // Each amount is brought to CNum2 before the multiplication and again after it: 100.00 at rate
    // 11.2345 gives 1123.45.
    invoice.net = Amount(Amount(row.net).ToDouble() * rate);
    invoice.vat = Amount(Amount(row.vat).ToDouble() * rate);
    invoice.total = Amount(Amount(row.gross).ToDouble() * rate);
    invoice.rounding = Amount(Amount(row.rounding).ToDouble() * rate);
  });
}

bool CMivoxDatabase::GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) {
  MivoxLog("Hämta lev. reskontra från Zelko Mivox");
  invoices.clear();
  return ReadLedger(kLedgerSuppliers, [&](const MivoxLedgerRecord& row) {
    CSupplierInvoice& invoice = invoices.emplace_back();
    invoice.counts = 1;
    invoice.field1Text = row.name.c_str();
    invoice.number = CNum0(row.invoiceNumber);
    invoice.field23Number = CNum0(row.invoiceNumber);
    invoice.invoiceDate = FromLibraryDate(row.invoiceDate);
    invoice.settledDate = FromLibraryDate(row.paymentDay);
    invoice.groupText = row.account.c_str();
    const bool foreign = !row.currency.empty();
    const double rate = foreign ? row.rate : 1;
    invoice.rate = NumFromDouble<CNum6>(rate);
    invoice.amount = Amount(Amount(row.gross).ToDouble() * rate);
    // The net row and the VAT row; the record's rounding is not booked for suppliers.
    invoice.rows.SetSize(2);
    invoice.rows[1].kind = 'M';
    // The order must match the rows: index 0 is the net amount and index 1 the VAT, the row marked
    // 'M' above.
    const double rowAmounts[] = {Amount(row.net).ToDouble(), row.vat};
    for (int i = 0; i < 2; ++i) {
      CSupplierInvoiceRow& line = invoice.rows[i];
      line.field0Text = row.account.c_str();
      // Only converted rows lose their öre: a net of 100.50 at rate 11.2345 is 1129.07 and is
      // booked as 1129, whereas a row in kronor keeps 100.50. The invoice's own amount keeps its
      // öre in both cases.
      line.amount = foreign ? WholeKronorTruncated(rowAmounts[i] * rate) : Amount(rowAmounts[i]);
    }
  });
}
