#pragma once
// CMivoxDatabase: the small-business accounting program's database library "Dalbo5.dll", loaded by name from the
// program's folder, for one job: list the companies and pick one, fetch an SIE file of a fiscal year, update the
// closing's balances, hand the closing transactions over as vouchers, or read the customer and supplier ledgers.
// Its users construct one, call one job and let it go. Without the program every job fails without a message of
// its own. Everything the library hands back (texts, records, result codes) is taken as outside input.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/dynlib.h"
#include "windows/programlinks/accountingprograms.h"

class CCustomerInvoice;
class CPDate;
class CSupplierInvoice;
struct MivoxLedgerRecord;

// The library's functions, each null when the library lacks it. Dates are the library's 16-bit day numbers
// (0 = no date); the record arguments point to buffers of the sizes in mivoxrecords.h; the handles of the
// record functions are the library's own.
struct MivoxLibraryFunctions {
  int32_t (*DatabaseOpen)(const char* database) = nullptr;  // 0 when opened
  int32_t (*ExportSieFile)(const char* path, int32_t sieType, uint16_t date) = nullptr;  // < 0: error code
  int32_t (*ImportSieFile)(const char* path) = nullptr;  // vouchers read, < 0: error code
  int32_t (*IsDateLocked)(uint16_t date) = nullptr;
  uint16_t (*YMDToDate)(int32_t year, int32_t month, int32_t day, int32_t flag) = nullptr;
  int32_t (*Year)(uint16_t date) = nullptr;
  int32_t (*Month)(uint16_t date) = nullptr;
  int32_t (*Day)(uint16_t date) = nullptr;
  int32_t (*DueLedgerInit)(int32_t ledger, uint16_t date, void* record) = nullptr;  // not 0: a record was filled
  int32_t (*DueLedgerNext)(void* record) = nullptr;
  void (*DatabaseClose)() = nullptr;
  int32_t (*FieldValueString)(void* field, char* buffer, int32_t size) = nullptr;
  int32_t (*RecordFind)(void* key) = nullptr;  // not 0: found
  int32_t (*FieldAssignString)(void* field, const char* text) = nullptr;
  void* (*RecordField)(int32_t record, const char* name) = nullptr;
  void* (*KeyField)(void* key, const char* name) = nullptr;
  void* (*RecordKey)(int32_t record, int32_t key) = nullptr;
  int32_t (*DatabaseSetPath)(const char* path) = nullptr;
  int32_t (*ClientListInit)(void* record) = nullptr;  // > 0: a record was filled
  int32_t (*ClientListNext)(void* record) = nullptr;
};

// The program's folder ("Path" of its App Paths entry); empty when it is not registered.
CString GetMivoxInstallPath();

class CMivoxDatabase {
 public:
  // Loads the library from the program's folder; without it nothing is bound.
  CMivoxDatabase();
  // Works on the given functions instead (a stand-in library).
  explicit CMivoxDatabase(const MivoxLibraryFunctions& functions);
  ~CMivoxDatabase();
  CMivoxDatabase(const CMivoxDatabase&) = delete;
  CMivoxDatabase& operator=(const CMivoxDatabase&) = delete;

  bool IsLoaded() const { return library_ != nullptr || bound_; }
  const CString& GetCompanyDatabase() const { return companyDatabase; }
  void SetCompanyDatabase(const CString& database) { companyDatabase = database; }

  void SetDatabasePath();
  uint16_t ToLibraryDate(const CPDate& date) const;
  CPDate FromLibraryDate(uint16_t day) const;

  // Opens the chosen company's database; false (after a warning naming the library's code) when it cannot.
  bool OpenDatabase();
  void CloseDatabase();
  // The company of a bureau start whose list holds exactly one, else the user's choice; false when cancelled.
  bool SelectCompany();
  void ReadCompanyList(std::vector<CCompanyInfoVendro>& companies);
  CString GetOrgNr(const CString& databaseName);

  // The SIE file of the fiscal year starting on fiscalYearStartText into a temporary file; on true path names it.
  bool FetchSieFile(CString& path, const CString& fiscalYearStartText);
  // The balances at the closing date into the open closing.
  void FetchBalances();
  // The count vouchers of siePath into the chosen company, whose fiscal year holds dateText (YYYYMMDD); siePath is
  // deleted. True only when the library read every voucher.
  bool ExportVouchers(const CString& siePath, const CString& dateText, int count);

  bool GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices);
  bool GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices);

 private:
  void Load();
  void Bind();
  void Unload();
  // Steps shared by the two SIE fetches: the company chosen and opened, and the library's file of date written
  // into a temporary file with its result in rc. False, with the database closed again, when the export could
  // not run.
  bool ExportSieAt(const CPDate& date, CString& file, int32_t& rc);
  void ReportSieFailure(int32_t rc, const char* logFormat);
  // Opens the company and hands each record of the ledger (1 customers, 2 suppliers) at the closing date to take;
  // false when the company or the ledger functions cannot be had.
  bool ReadLedger(int32_t ledger, const std::function<void(const MivoxLedgerRecord&)>& take);

  CString companyDatabase;
  HMODULE library_ = nullptr;
  bool bound_ = false;
  MivoxLibraryFunctions fn_;
};
