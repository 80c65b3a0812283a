#pragma once
// The bridge to the maker's accounting program: binds its interface library at run time, opens one company's
// data, works on one table at a time through a record buffer, and turns the library's result records into
// answers, error reports and the connection exception. Composite operations fetch an SIE export and read
// supplier invoices; customers, projects, codes and prices are in vendrocustomers.cpp.

#include <array>
#include <cstdint>
#include <vector>

#include "framework/files/optionalvalue.h"
#include "framework/files/vendroerror.h"
#include "platform/base/cstring.h"
#include "platform/base/dynlib.h"

class CNum;
class CNum0;
class CNum2;
class CNum4;
class CNum6;
class CInt;
class CPDate;
class CSupplierInvoice;
class CVendroCustomer;
class CVendroProject;
class CCustomerFieldOverflow;
class CProjectFieldOverflow;
class CCustomerUpdateResult;
class CProjectUpdateResult;
struct CVendroTable6Record;
class CPriceRow;
class CPriceLookupWarnings;

// The library's result record: word 0 is the error code (0 success).
struct UlkResult {
  int32_t word[5] = {0, 0, 0, 0, 0};
};
using ULKDATA = void*;

// Result codes the interface tells apart.
inline constexpr int32_t kUlkNoMoreRecords = 79;
inline constexpr int32_t kUlkNotFound = 115;
inline constexpr int32_t kUlkCompanyPathWrong = 116;
inline constexpr int32_t kUlkBusy = 135;
inline constexpr int32_t kUlkCountsAsSuccess = 379;

// Program table indices used by the operations.
inline constexpr int kVendroTableCustomers = 0;
inline constexpr int kVendroTableProjects = 1;
inline constexpr int kVendroTableSupplierInvoices = 9;
inline constexpr int kVendroTableCustomerInvoices = 12;
inline constexpr int kVendroTableFiscalYears = 13;

// The 32-bit access code that the library expects at each open, made from the day number of today.
int32_t MakeUlkAccessCode(int julianDay);

// The folder that holds the library: the given one, else those named by the App Paths values "UlkDll" and
// "Path"; the empty text (and a debug-log line) when none does.
CString FindUlkLibrary(const CString& folder);
bool HasVndInfoFile(const CString& folder);
CString GetVendraCommonFolder();

class CVendroAPI {
 public:
  CVendroAPI(const char* programName, const char* commonFolder, const char* companyFolder, bool keepOpen);
  virtual ~CVendroAPI();
  CVendroAPI(const CVendroAPI&) = delete;
  CVendroAPI& operator=(const CVendroAPI&) = delete;

  // Binding.
  virtual bool LoadUlkLibrary();
  bool IsLibraryAvailable() const;
  bool IsBound() const { return library_ != nullptr; }
  void SetCommonFolder(const char* folder) { commonFolder_ = folder; }
  void SetCompanyFolder(const char* folder) { companyFolder_ = folder; }
  static const CString& GetProgramName() { return programName_; }

  // Index maps; an index outside a map answers -1 (no such library field or table).
  virtual int MapFieldIndex(int index) const;
  virtual int MapTableIndex(int index) const;
  void SetFieldMapSupplierPayments();
  void SetFieldMapCustomerPayments();
  void SetFieldMapTable12();

  // Connection and tables. Open throws CVendroAPIConnectionException when the data cannot be opened.
  void Open(int tableIndex, bool showMessages);
  void Close();
  void CreateTable(int tableIndex);
  void FreeData();
  bool IsOpen() const { return open_ != 0; }
  bool IsBusy() const { return busy_ != 0; }
  bool ReportsConnectionErrors() const { return reportConnectionErrors_ != 0; }

  // Reading fields of the current record.
  bool GetString(int index, CString& text);
  bool GetString(int index, COptionalString& text);
  bool GetString2(int index, char* ch);
  bool GetDate(int index, CPDate& date);
  bool GetDate(int index, COptionalDate& date);
  bool GetDouble(int index, double& x);
  bool GetNum(int index, CNum0& x);
  bool GetNum2(int index, CNum2& x);
  bool GetNum4(int index, CNum4& x);
  bool GetNum6(int index, CNum6& x);
  bool GetBool(int index, bool& flag);
  bool GetBool(int index, COptionalBool& flag);
  bool GetLength(int index, int& length);
  ULKDATA GetRowData(int row);
  CVendroAPIError GetErrorText();

  // Writing fields of the record buffer.
  bool SetString(int index, const CString& text);
  bool SetDate(int index, const CPDate& date);
  bool SetDouble(int index, double x);
  bool SetBool(int index, bool flag);

  // Positioning and searching.
  bool SetSortOrder(int order);
  bool First();
  bool Next();
  bool FindKey(int index, double x);
  bool Find(int index, const CNum& key);
  bool FindText(int index, const CString& text);
  bool FieldEqualsText(int libraryField, const CString& text);
  bool FieldEqualsNumber(int index, double x);
  bool FieldEqualsBool(int index, bool flag);
  bool FindText2(int index1, const CString& text1, int index2, const CString& text2);
  bool FindText2Bool(int index1, const CString& text1, int index2, const CString& text2, int boolIndex, bool flag);

  // Storing and deleting.
  void PrepareNew() { recordMode_ = 0; }
  void PrepareUpdate() { recordMode_ = 1; }
  bool Store(CInt& outcome);
  bool DeleteByKey(int index, const CString& text);
  void ClearResult() { lastResult_ = UlkResult(); }

  // Errors and program variant.
  bool CheckError();
  void SetReportErrors(bool report) { reportErrors_ = report; }
  int GetVariant();
  bool IsVariant1() { return GetVariant() == 1; }
  bool IsVariant2() { return GetVariant() == 2; }
  bool IsVariant3() { return GetVariant() == 3; }
  bool IsVariant4() { return GetVariant() == 4; }
  const UlkResult& GetLastResult() const { return lastResult_; }

  // Composite operations.
  bool FetchSieExport(int kind, const CPDate& date, const char* fileName, const char* folder);
  bool ReadSupplierInvoices(int32_t fromNumber, int32_t toNumber, std::vector<CSupplierInvoice>& invoices);

  // Customers, projects and code tables (vendrocustomers.cpp).
  bool CodeExists(int tableIndex, int index, const CString& text, int flagIndex);
  bool IsValidCodeOfTable4(const CString& text);
  bool IsValidCodeOfTable3(const CString& text);
  CVendroCustomer ReadCustomer(const CString& number);
  void DeleteCustomer(const CString& number, const CString& name);
  void DeleteProject(const CString& number, const CString& name);
  bool CustomerExists(const CString& number, const CString& name);
  bool CheckCustomerFieldLengths(const CVendroCustomer& customer, CCustomerFieldOverflow& overflow);
  // A too long responsible person is cut to fit in the project rather than reported.
  bool CheckProjectFieldLengths(CVendroProject& project, CProjectFieldOverflow& overflow);
  bool PrepareCustomerStore(const CVendroCustomer& customer, bool overwrite);
  CCustomerUpdateResult WriteCustomerFields(const CVendroCustomer& customer);
  CCustomerUpdateResult TestCustomerUpdate(const CVendroCustomer& customer, bool overwrite);
  CCustomerUpdateResult SaveCustomer(const CVendroCustomer& customer, bool overwrite, bool quiet = false);
  bool PrepareProjectStore(const CVendroProject& project, bool overwrite);
  void WriteProjectFields(const CVendroProject& project);
  CProjectUpdateResult SaveProject(const CVendroProject& project, bool overwrite);
  void ReadProject(const CString& number, CVendroProject& project);
  void ReadTable6Record(const CString& key, CVendroTable6Record& record);
  // Fills each row's price list, discount, price and cost from its customer and article; customers and articles
  // left without a price go into the warnings. A lost connection ends the lookup with contact cleared and the
  // connection's error kept in the warnings, reported by the warnings rather than here.
  void LookupPrices(std::vector<CPriceRow>& rows, CPriceLookupWarnings& warnings);
  // The customer flags of fields 42, 43 and 44, read by the first customer read of the program (-1: unreadable).
  static const COptionalBool& GetCustomerFlag42() { return customerFlag42_; }
  static int32_t GetCustomerFlag43() { return customerFlag43_; }
  static int32_t GetCustomerFlag44() { return customerFlag44_; }

 protected:
  // The library's entry points, bound by name.
  struct EntryPoints {
    UlkResult (*openEx)(const char*, const char*, int32_t) = nullptr;
    void (*close)() = nullptr;
    ULKDATA (*createData)(int32_t) = nullptr;
    UlkResult (*deleteStruct)(ULKDATA) = nullptr;
    UlkResult (*getStr)(ULKDATA, int32_t, char**, int32_t) = nullptr;
    UlkResult (*setStr)(ULKDATA, int32_t, const char*) = nullptr;
    UlkResult (*getLength)(ULKDATA, int32_t, int32_t*) = nullptr;
    UlkResult (*getDouble)(ULKDATA, int32_t, double*) = nullptr;
    UlkResult (*setDouble)(ULKDATA, int32_t, double) = nullptr;
    UlkResult (*getBool)(ULKDATA, int32_t, int32_t*) = nullptr;
    UlkResult (*setBool)(ULKDATA, int32_t, int32_t) = nullptr;
    UlkResult (*getDate)(ULKDATA, int32_t, int32_t*) = nullptr;
    UlkResult (*setDate)(ULKDATA, int32_t, int32_t) = nullptr;
    UlkResult (*getData)(ULKDATA, int32_t, int32_t, ULKDATA*) = nullptr;
    UlkResult (*find)(ULKDATA) = nullptr;
    UlkResult (*first)(ULKDATA) = nullptr;
    UlkResult (*next)(ULKDATA) = nullptr;
    UlkResult (*setSortOrder)(ULKDATA, int32_t) = nullptr;
    UlkResult (*add)(ULKDATA) = nullptr;
    UlkResult (*update)(ULKDATA) = nullptr;
    UlkResult (*deleteRecord)(ULKDATA) = nullptr;
    UlkResult (*getErrorText)(const UlkResult*, int32_t, char**, int32_t) = nullptr;
    UlkResult (*getVariant)(int32_t*, int32_t, int32_t, int32_t, const char*) = nullptr;
    UlkResult (*getSie)(int32_t, char, const char*, const char*) = nullptr;
    UlkResult (*getVersion)(int32_t*, int32_t*) = nullptr;
  };

  // Catch site of a composite operation: reports the error unless the user has been told already.
  void ReportConnectionException(const CVendroAPIConnectionException& exception) const;
  CString ReadFieldText(ULKDATA data, int libraryField);
  void Keep(const UlkResult& result) { lastResult_ = result; }
  bool ReadRate(double& rate);
  void ReadInvoice(CSupplierInvoice& invoice);
  void ReadInvoiceRows(CSupplierInvoice& invoice);
  void ReadInvoicePayments(CSupplierInvoice& invoice);
  void DeleteRecord(int tableIndex, const CString& number, const CString& name);

  static inline CString programName_;
  static inline bool libraryUnusable_ = false;
  static inline COptionalBool customerFlag42_;
  static inline int32_t customerFlag43_ = -1;
  static inline int32_t customerFlag44_ = -1;

  uint8_t reportErrors_ = 1;
  ULKDATA currentData_ = nullptr;
  ULKDATA codeTableData_ = nullptr;
  UlkResult lastResult_;
  std::vector<uint32_t> fieldMap_;
  std::array<uint32_t, 14> tableMap_{};
  CString commonFolder_;
  CString companyFolder_;
  int32_t currentTable_ = -1;
  int32_t recordMode_ = -1;
  HMODULE library_ = nullptr;
  EntryPoints ulk_;
  uint8_t busy_ = 0;
  uint8_t reportConnectionErrors_ = 1;
  uint8_t keepOpen_ = 0;
  uint8_t open_ = 0;
  int32_t variant_ = -1;
  bool rateFailed_ = false;  // within one supplier-invoice run
};
