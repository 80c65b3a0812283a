/*
 * Turns the raw bytes of the library's records into structs by fixed offsets, copying each field
 * so that the result no longer depends on the buffer. The caller must supply a buffer of the full
 * record size, as no length is passed.
 */
#include "windows/programlinks/mivoxrecords.h"

#include <cstring>

namespace {

// A zero-terminated text of a field of width bytes; a field without its zero is taken whole.
std::string FieldText(const unsigned char* field, size_t width) {
  const void* end = std::memchr(field, 0, width);
  const size_t length = end ? size_t(static_cast<const unsigned char*>(end) - field) : width;
  return std::string(reinterpret_cast<const char*>(field), length);
}

template <class T>
T FieldValue(const unsigned char* field) {
  // Copied bytewise because fields need not be aligned: the rate, a double, starts at offset 92,
  // which is not a multiple of 8.
  T value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

}  // namespace

MivoxLedgerRecord DecodeMivoxLedgerRecord(const unsigned char* bytes) {
  MivoxLedgerRecord record;
  record.name = FieldText(bytes, 48);
  record.invoiceNumber = FieldValue<int32_t>(bytes + 48);
  record.invoiceDate = FieldValue<uint16_t>(bytes + 52);
  record.paymentDay = FieldValue<uint16_t>(bytes + 54);
  record.gross = FieldValue<double>(bytes + 56);
  record.net = FieldValue<double>(bytes + 64);
  record.vat = FieldValue<double>(bytes + 72);
  record.rounding = FieldValue<double>(bytes + 80);
  record.currency = FieldText(bytes + 88, 4);
  record.rate = FieldValue<double>(bytes + 92);
  record.account = FieldText(bytes + 100, 16);
  return record;
}

MivoxCompanyRecord DecodeMivoxCompanyRecord(const unsigned char* bytes) {
  return {FieldText(bytes, 16), FieldText(bytes + 16, 48)};
}
