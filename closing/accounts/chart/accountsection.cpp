/*
 * Reads and writes the account section field by field through a record source or sink. Reading
 * takes the text map first and then, if the file version has them, the accounts; each count is
 * checked against the bytes left before its entries are read. Writing follows the same field
 * order, so a change to one side needs the same change to the other. Older versions are handled
 * only when reading.
 */
#include "closing/accounts/chart/accountsection.h"

#include <cstring>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "framework/values/numtext.h"
#include "framework/values/unfitamounts.h"

namespace {

constexpr int kDroppedAmounts = 3;
// The fewest bytes an entry can take: two empty texts, and a record of empty texts and amounts.
constexpr uint64_t kTextEntryBytes = 2 * 3;
// Nine integers of four bytes and five texts of at least three bytes, a length and a zero byte: 51
// bytes. The three dropped amounts make it 60. A new field in the record must be counted here too.
constexpr uint64_t kRecordBytes = 9 * 4 + 5 * 3;
constexpr uint64_t kOlderRecordBytes = kRecordBytes + kDroppedAmounts * 3;

bool ReadAmount(CRecordSource& source, CNum2& amount) {
  CString text;
  if (!ReadRecordText(source, text)) return false;
  amount.SetText(text, '.', 0);
  return true;
}

bool WriteAmount(CRecordSink& sink, const CNum2& amount) {
  return WriteRecordText(sink, amount.GetFileText());
}

// A count that the bytes left could hold at entryBytes an entry.
bool ReadCount(CRecordSource& source, uint64_t entryBytes, int32_t& count) {
  // A negative count is refused before the cast, which would turn it into a huge number. With 100
  // bytes left and 51 an entry, a count of 1 passes and 2 fails.
  if (!source.ReadInt32(count)) return false;
  return count >= 0 && uint64_t(count) <= source.BytesLeft() / entryBytes;
}

}  // namespace

// The first failed read stops all later ones, and the account then holds only the fields read so
// far.
bool ReadAccountRecord(CRecordSource& source, int32_t fileVersion, CKonto& account) {
  int32_t inStatements = 0;
  bool read = source.ReadInt32(account.number) && ReadRecordText(source, account.name) &&
              source.ReadInt32(account.baseAccount) && source.ReadInt32(account.fieldCode1) &&
              source.ReadInt32(account.fieldCode2) && ReadAmount(source, account.bookedBalance);
  // These amounts stand between the booked balance and the budget, so they must be consumed here
  // or every later field would be read from the wrong place.
  for (int i = 0; read && fileVersion < kAccountWithoutExtraAmountsVersion && i < kDroppedAmounts; ++i) {
    CNum2 dropped;
    read = ReadAmount(source, dropped);
  }
  read = read && ReadAmount(source, account.budget) && ReadAmount(source, account.previousYearBalance) &&
         ReadRecordText(source, account.appendixText) && source.ReadInt32(inStatements) &&
         source.ReadInt32(account.status) && source.ReadInt32(account.creditBaseAccount) &&
         source.ReadInt32(account.creditFieldCode1) && source.ReadInt32(account.creditFieldCode2);
  account.inStatements = inStatements == 1;
  return read;
}

bool WriteAccountRecord(CRecordSink& sink, const CKonto& account) {
  const CAmountSubject subject(CString("konto ") + std::to_string(account.number).c_str());
  sink.WriteInt32(account.number);
  if (!WriteRecordText(sink, account.name)) return false;
  sink.WriteInt32(account.baseAccount);
  sink.WriteInt32(account.fieldCode1);
  sink.WriteInt32(account.fieldCode2);
  if (!WriteAmount(sink, account.bookedBalance) || !WriteAmount(sink, account.budget) ||
      !WriteAmount(sink, account.previousYearBalance) || !WriteRecordText(sink, account.appendixText))
    return false;
  sink.WriteInt32(account.inStatements ? 1 : 0);
  sink.WriteInt32(account.status);
  sink.WriteInt32(account.creditBaseAccount);
  sink.WriteInt32(account.creditFieldCode1);
  sink.WriteInt32(account.creditFieldCode2);
  return true;
}

// Entries are appended without emptying the section first, so the caller should pass a fresh one.
bool ReadAccountSection(CRecordSource& source, int32_t fileVersion, CAccountSection& section) {
  int32_t textCount = 0;
  if (!ReadCount(source, kTextEntryBytes, textCount)) return false;
  for (int32_t i = 0; i < textCount; ++i) {
    std::pair<CString, CString> entry;
    if (!ReadRecordText(source, entry.first) || !ReadRecordText(source, entry.second)) return false;
    section.texts.push_back(std::move(entry));
  }
  section.hasAccounts = fileVersion >= kAccountRecordsFileVersion;
  // For these versions the section ends after the texts; reading a count here would take bytes
  // that belong to what follows.
  if (!section.hasAccounts) return true;
  const uint64_t recordBytes = fileVersion < kAccountWithoutExtraAmountsVersion ? kOlderRecordBytes : kRecordBytes;
  int32_t accountCount = 0;
  if (!ReadCount(source, recordBytes, accountCount)) return false;
  // Reserving is bounded because ReadCount has already limited the count by the bytes left.
  section.accounts.reserve(size_t(accountCount));
  for (int32_t i = 0; i < accountCount; ++i) {
    CKonto account;
    if (!ReadAccountRecord(source, fileVersion, account)) return false;
    section.accounts.push_back(std::move(account));
  }
  return true;
}

// Does not look at hasAccounts: the account count is written regardless, 0 for an empty list. On
// failure, what was written before stays in the sink.
bool WriteAccountSection(CRecordSink& sink, const CAccountSection& section) {
  sink.WriteInt32(int32_t(section.texts.size()));
  for (const auto& [key, value] : section.texts)
    if (!WriteRecordText(sink, key) || !WriteRecordText(sink, value)) return false;
  sink.WriteInt32(int32_t(section.accounts.size()));
  for (const CKonto& account : section.accounts)
    if (!WriteAccountRecord(sink, account)) return false;
  return true;
}
