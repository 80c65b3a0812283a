#pragma once
// CExpSIE: writes an SIE file of the open closing: the chart of accounts with the year's balances (SIE type 1), or
// with the closing transactions not yet exported as vouchers, the bookkeeping orders (SIE type 4). Every record is
// a line in the PC8 code page ending in CR LF. Texts between quotes are escaped (\" and \\), so that a quote in a
// name cannot end the field early for the reader. What a reader would take wrong stays out: no #RAR -1 without a
// previous year, no #SRU for an account without a field code, each #OBJEKT once and with its name.

#include <cstdint>

#include "framework/files/cachefile.h"
#include "framework/values/date.h"
#include "platform/base/cstring.h"

class CKonto;

// The two kinds of export.
inline constexpr int kExportSieBalances = 0;
inline constexpr int kExportSieOrders = 1;
// Said when an export file could not be written because the disk is full.
inline constexpr char kExportFileDiskFull[] = "Exportfil kunde ej skrivas ut p g a full disk.";

class CExpSIE {
 public:
  CExpSIE();
  virtual ~CExpSIE() = default;
  CExpSIE(const CExpSIE&) = delete;
  CExpSIE& operator=(const CExpSIE&) = delete;

  bool Export(const CString& path, int kind);
  // The whole file; voucherCount receives the number of vouchers written (0 for the balances kind). False, with the
  // warning "Kan ej skapa '%s'.", when the file cannot be created, or when a write failed. A voucher without a date
  // is dated the closing's last day; when the closing has none either, the orders are refused with a warning that
  // names the transaction, before the file is made.
  bool WriteFile(const CString& path, int kind, int& voucherCount);

  // What the header names: the program's version word and the day of the export; the program's own unless set.
  CString programVersion;
  CPDate generationDate;

 private:
  void WriteHeader();
  void WriteAccounts();
  void WriteBalances();
  void WriteBalance(const char* label, int year, int32_t account, const CNum2& amount);
  void WriteVouchers(int& voucherCount);
  void WriteRecord(const CString& text);

  int kind_ = kExportSieBalances;
  CPWriteFile file_;
};

// Why the first order a reader would refuse cannot be exported: one without a date (and no closing date to give
// it), or one whose rows do not balance, as a voucher must; empty when every order can go. The export commands ask
// it before any question, so that nobody is asked about an export that cannot be made.
CString SieOrderRefusal();
// Whether a closing transaction was already exported to the accounting program.
bool HaveVouchersBeenExported();
// Unless the closing is read-only, every closing transaction that is not empty and not yet exported is marked
// exported today. Callers ask the user first.
void MarkVouchersExported();
// A text for a quoted SIE field: backslashes and quotes escaped.
CString SieQuotedText(const CString& text);
