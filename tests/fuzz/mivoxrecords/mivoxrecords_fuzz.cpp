// Any bytes as a ledger record and a company record, each in a buffer of exactly its size, so that a read past
// the record shows.
#include <cstdint>
#include <cstring>
#include <memory>

#include "windows/programlinks/mivoxrecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto ledger = std::make_unique<unsigned char[]>(kMivoxLedgerRecordSize);
  std::memcpy(ledger.get(), data, size < kMivoxLedgerRecordSize ? size : kMivoxLedgerRecordSize);
  const MivoxLedgerRecord row = DecodeMivoxLedgerRecord(ledger.get());
  if (row.name.size() > 48 || row.currency.size() > 4 || row.account.size() > 16) __builtin_trap();
  auto company = std::make_unique<unsigned char[]>(kMivoxCompanyRecordSize);
  std::memcpy(company.get(), data, size < kMivoxCompanyRecordSize ? size : kMivoxCompanyRecordSize);
  const MivoxCompanyRecord entry = DecodeMivoxCompanyRecord(company.get());
  if (entry.database.size() > 16 || entry.name.size() > 48) __builtin_trap();
  return 0;
}
