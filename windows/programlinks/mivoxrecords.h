#pragma once
// The two fixed records the small-business program's database library fills: a ledger row of its due-ledger walk
// (116 bytes) and a company of its company list (64 bytes). The library is an outside component: every text is
// read only within its field's width, whether or not the library ended it.

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kMivoxLedgerRecordSize = 116;
inline constexpr size_t kMivoxCompanyRecordSize = 64;

struct MivoxLedgerRecord {
  std::string name;  // customer or supplier
  int32_t invoiceNumber = 0;
  uint16_t invoiceDate = 0;  // library day numbers, 0 for none
  uint16_t paymentDay = 0;
  double gross = 0;
  double net = 0;
  double vat = 0;
  double rounding = 0;
  std::string currency;  // empty for kronor
  double rate = 0;  // kronor per unit
  std::string account;
};

struct MivoxCompanyRecord {
  std::string database;
  std::string name;
};

// Decode exactly kMivoxLedgerRecordSize and kMivoxCompanyRecordSize bytes.
MivoxLedgerRecord DecodeMivoxLedgerRecord(const unsigned char* bytes);
MivoxCompanyRecord DecodeMivoxCompanyRecord(const unsigned char* bytes);
