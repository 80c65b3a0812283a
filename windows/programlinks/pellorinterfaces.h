#pragma once
// The online accounting product's integration object as the program reaches it: created by its class id, with
// its main interface, the tables it hands out and its voucher import. Every method answers the call's HRESULT;
// the product's own result code (0 = success unless told otherwise) comes back through rc.

#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/variant.h"

inline constexpr char kPellorClassIdText[] = "{5B7E2D41-93C6-4F0A-8D2E-6A1F4C9B3E70}";
inline constexpr IID IID_IPellorIntegration{0x5B7E2D42, 0x93C6, 0x4F0A, {0x8D, 0x2E, 0x6A, 0x1F, 0x4C, 0x9B, 0x3E, 0x70}};
inline constexpr IID IID_IPellorTable{0x5B7E2D43, 0x93C6, 0x4F0A, {0x8D, 0x2E, 0x6A, 0x1F, 0x4C, 0x9B, 0x3E, 0x70}};
inline constexpr IID IID_IPellorVoucherImport{0x5B7E2D44, 0x93C6, 0x4F0A,
                                              {0x8D, 0x2E, 0x6A, 0x1F, 0x4C, 0x9B, 0x3E, 0x70}};

class IPellorTable : public IDispatch {
 public:
  virtual HRESULT IsEOF(LONG* eof) = 0;  // not 0: no record
  virtual HRESULT SetFilter(BSTR filter) = 0;
  virtual HRESULT GetFieldName(LONG fieldId, BSTR* name) = 0;
  virtual HRESULT GetIntValue(LONG fieldId, LONG* value) = 0;
  virtual HRESULT GetDoubleValue(LONG fieldId, double* value) = 0;

 protected:
  ~IPellorTable() = default;
};

class IPellorVoucherImport : public IDispatch {
 public:
  virtual HRESULT ImportSieFile(BSTR path, LONG* rc) = 0;
  virtual HRESULT Rollback(LONG* rc) = 0;
  virtual HRESULT Commit(LONG mode, BSTR text, BSTR dateText, VARIANT* list, LONG* rc) = 0;
  virtual HRESULT GetMessages(VARIANT* list, LONG* rc) = 0;

 protected:
  ~IPellorVoucherImport() = default;
};

class IPellorIntegration : public IDispatch {
 public:
  virtual HRESULT InitServer(LONG* rc) = 0;
  virtual HRESULT Login(BSTR company, BSTR user, BSTR password, LONG* rc) = 0;
  virtual HRESULT GetCompanyList(VARIANT* list, LONG* rc) = 0;
  virtual HRESULT GetTable(LONG tableId, IPellorTable** table) = 0;
  virtual HRESULT GetLastErrorText(BSTR* text) = 0;
  virtual HRESULT SetActiveFiscalYear(BSTR dateText, LONG* rc) = 0;  // 4000 also means success
  virtual HRESULT FormatDate(double value, LONG style, BSTR* text) = 0;
  virtual HRESULT GetVoucherImport(IPellorVoucherImport** import) = 0;
  virtual HRESULT Logout(LONG* rc) = 0;
  virtual HRESULT SetDatabaseMode(LONG mode, LONG* rc) = 0;
  virtual HRESULT InitServerForBureau(BSTR text, LONG* rc) = 0;
  virtual HRESULT ExportSie(BSTR path, LONG kind, LONG fiscalYearId, LONG* rc) = 0;
  virtual HRESULT GetPellorVersion(LONG* major, LONG* minor, LONG* build, LONG* revision) = 0;

 protected:
  ~IPellorIntegration() = default;
};
