/*
 * Compares, clears, combines and sums closing transactions, and stores them in the closing file.
 * WriteTransSection writes a count and lets each CTrans write its own fields, its row count and
 * then its CTransRad rows; reading goes down the same path. The order of fields must be the same
 * in each pair of Write and Read. Reading stops at the first failure, and transactions completed
 * before it stay in the caller's vector.
 */
#include "closing/transactions/trans.h"

#include <algorithm>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "closing/transactions/recordtext.h"
#include "framework/values/unfitamounts.h"

namespace {

// The fewest bytes a record can take: a transaction of empty texts and no rows, a row of empty texts.
constexpr uint32_t kTransLeastBytes = 6 * 3 + 5 * 4;
// This is 33 bytes for the oldest layout, which has no Medarb. Counting that text as well could
// refuse valid older files.
constexpr uint32_t kTransRowLeastBytes = 3 * 4 + 7 * 3;

// An invalid amount is equal to anything; an empty one counts as 0 (it holds 0).
bool SameAmount(const CNum2& a, const CNum2& b) { return !a.IsValid() || !b.IsValid() || a.GetRaw() == b.GetRaw(); }

// Comparing the stored form makes two null dates equal, and likewise two invalid ones, which both
// give "#".
bool SameDate(const CPDateEx& a, const CPDateEx& b) { return RecordDateText(a) == RecordDateText(b); }

}  // namespace

// Since an invalid amount matches anything, equality does not carry over: a row with an invalid
// Debet equals one with 100 and one with 200, though those two differ.
bool CTransRad::Equals(const CTransRad& other) const {
  return TransId == other.TransId && RadNr == other.RadNr && Konto == other.Konto && ResEnh == other.ResEnh &&
         Proj == other.Proj && Medarb == other.Medarb && SubKonto == other.SubKonto &&
         SameAmount(Debet, other.Debet) && SameAmount(Kredit, other.Kredit) &&
         SameAmount(SaldoEfter, other.SaldoEfter) && Info == other.Info;
}

bool CTransRad::Write(CRecordSink& sink) const {
  const CAmountSubject subject(CString("konto ") + std::to_string(Konto).c_str() + " på rad " +
                               std::to_string(RadNr).c_str() + " i en transaktion");
  sink.WriteInt32(TransId);
  sink.WriteInt32(RadNr);
  sink.WriteInt32(Konto);
  return WriteRecordText(sink, ResEnh) && WriteRecordText(sink, Proj) && WriteRecordText(sink, Medarb) &&
         WriteRecordText(sink, SubKonto) && WriteRecordAmount(sink, Debet) && WriteRecordAmount(sink, Kredit) &&
         WriteRecordAmount(sink, SaldoEfter) && WriteRecordText(sink, Info);
}

bool CTransRad::Read(CRecordSource& source, int32_t fileVersion) {
  if (!source.ReadInt32(TransId) || !source.ReadInt32(RadNr) || !source.ReadInt32(Konto)) return false;
  if (!ReadRecordText(source, ResEnh) || !ReadRecordText(source, Proj)) return false;
  // Older files go straight from Proj to SubKonto, and Medarb keeps the value it had.
  if (fileVersion >= kTransEmployeeVersion && !ReadRecordText(source, Medarb)) return false;
  return ReadRecordText(source, SubKonto) && ReadRecordAmount(source, Debet) && ReadRecordAmount(source, Kredit) &&
         ReadRecordAmount(source, SaldoEfter) && ReadRecordText(source, Info);
}

// Signatur, Text, Datum and ExportDat are not looked at, so a transaction with nothing but a Text
// still counts as empty.
bool CTrans::IsEmpty() const {
  return SparadDat.IsNull() && Kommentar.IsEmpty() && Status == kTransNotExported && Rows.empty();
}

// Rows are compared by position, so the same rows in another order make the transactions differ.
bool CTrans::Equals(const CTrans& other) const {
  if (Id != other.Id || !SameDate(Datum, other.Datum) || Signatur != other.Signatur ||
      !SameDate(SparadDat, other.SparadDat) || !SameDate(ExportDat, other.ExportDat) ||
      Kommentar != other.Kommentar || Text != other.Text || Status != other.Status ||
      VerNrBokEj != other.VerNrBokEj || VerNrBokas != other.VerNrBokas || Rows.size() != other.Rows.size())
    return false;
  for (size_t i = 0; i < Rows.size(); ++i)
    if (!Rows[i].Equals(other.Rows[i])) return false;
  return true;
}

// Id, Signatur, SparadDat and both VerNr fields are kept. A transaction with SparadDat set is
// therefore not empty by IsEmpty even after this.
void CTrans::Clear() {
  Datum.SetNull();
  ExportDat.SetNull();
  Kommentar.Empty();
  Text.Empty();
  Status = kTransNotExported;
  Rows.clear();
}

// Returns the number of rows afterwards, not the number added: 2 rows of its own and 3 from the
// other give 5. The copies get this transaction's Id but keep their RadNr.
int CTrans::AppendRowsFrom(const CTrans& other) {
  const std::vector<CTransRad> copies = other.Rows;  // the other may be this transaction
  for (CTransRad row : copies) {
    row.TransId = Id;
    Rows.push_back(std::move(row));
  }
  return int(Rows.size());
}

void CTrans::RemoveRowsWithoutAccount() {
  std::erase_if(Rows, [](const CTransRad& row) { return row.Konto == 0; });
}

// Adds to what the vector already holds, each account once and in the order first met, so one
// vector can collect from several transactions.
void CTrans::CollectAccounts(std::vector<int32_t>& accounts) const {
  for (const CTransRad& row : Rows)
    if (std::find(accounts.begin(), accounts.end(), row.Konto) == accounts.end()) accounts.push_back(row.Konto);
}

// The amounts are added to the totals passed in, which the caller must set up first. True means
// that a row has the account, even if its amounts are empty or 0.
bool CTrans::AddAccountTotals(int32_t account, CNum2& debit, CNum2& credit) const {
  bool found = false;
  for (const CTransRad& row : Rows) {
    if (row.Konto != account) continue;
    found = true;
    if (row.Debet.HasValue() && row.Debet.GetRaw() != 0) debit += row.Debet;
    if (row.Kredit.HasValue() && row.Kredit.GetRaw() != 0) credit += row.Kredit;
  }
  return found;
}

bool CTrans::Write(CRecordSink& sink) const {
  sink.WriteInt32(Id);
  if (!WriteRecordDate(sink, Datum) || !WriteRecordText(sink, Signatur) || !WriteRecordDate(sink, SparadDat) ||
      !WriteRecordDate(sink, ExportDat) || !WriteRecordText(sink, Kommentar) || !WriteRecordText(sink, Text))
    return false;
  sink.WriteInt32(Status);
  sink.WriteInt32(VerNrBokEj);
  sink.WriteInt32(VerNrBokas);
  sink.WriteInt32(int32_t(Rows.size()));
  for (const CTransRad& row : Rows)
    if (!row.Write(sink)) return false;
  return true;
}

bool CTrans::Read(CRecordSource& source, int32_t fileVersion) {
  // A version without these records consumes nothing and succeeds, leaving the transaction
  // unchanged.
  if (fileVersion < kTransRecordsVersion) return true;
  Stored = 1;
  if (!source.ReadInt32(Id) || !ReadRecordDate(source, Datum) || !ReadRecordText(source, Signatur) ||
      !ReadRecordDate(source, SparadDat) || !ReadRecordDate(source, ExportDat) ||
      !ReadRecordText(source, Kommentar) || !ReadRecordText(source, Text) || !source.ReadInt32(Status) ||
      !source.ReadInt32(VerNrBokEj) || !source.ReadInt32(VerNrBokas))
    return false;
  int32_t count = 0;
  // With 100 bytes left, 3 rows of at least 33 bytes can fit, so a count of 4 is refused.
  if (!ReadRecordCount(source, kTransRowLeastBytes, count)) return false;
  Rows.clear();
  for (int32_t i = 0; i < count; ++i) {
    CTransRad row;
    if (!row.Read(source, fileVersion)) return false;
    // The Id of the transaction just read takes precedence over the TransId stored with the row.
    row.TransId = Id;
    Rows.push_back(std::move(row));
  }
  return true;
}

bool WriteTransSection(CRecordSink& sink, const std::vector<std::unique_ptr<CTrans>>& transactions) {
  sink.WriteInt32(int32_t(transactions.size()));
  for (const auto& transaction : transactions)
    if (!transaction->Write(sink)) return false;
  return true;
}

bool ReadTransSection(CRecordSource& source, int32_t fileVersion, std::vector<std::unique_ptr<CTrans>>& transactions) {
  if (fileVersion < kTransRecordsVersion) return true;
  int32_t count = 0;
  if (!ReadRecordCount(source, kTransLeastBytes, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto transaction = std::make_unique<CTrans>();
    // The transaction being read when the failure comes is dropped, along with the rows it had so
    // far.
    if (!transaction->Read(source, fileVersion)) return false;
    transactions.push_back(std::move(transaction));
  }
  return true;
}
