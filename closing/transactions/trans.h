#pragma once
// CTrans and CTransRad: one closing transaction and one of its rows, as plain records with their layout in the
// closing file. A transaction is a voucher on top of the booked ledger; its rows point back to it by TransId.
// Amounts keep their empty state: a row's debit or credit that was never entered is empty, not zero.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CRecordSink;
class CRecordSource;

// The closing-file versions the records change at.
inline constexpr int32_t kTransRecordsVersion = 79;   // before it the transactions lay in dBase tables
inline constexpr int32_t kTransEmployeeVersion = 115;  // the rows' employee text

// Status of a transaction.
enum TransStatus : int32_t {
  kTransNotExported = 0,  // "Ej exporterad"
  kTransNotBooked = 1,    // "Bokföres ej": internal, never exported
  kTransExported = 2,     // "Exporterad"
};

struct CTransRad {
  int32_t TransId = 0;
  int32_t RadNr = 0;
  int32_t Konto = 0;  // 0: no account
  CString ResEnh;
  CString Proj;
  CString Medarb;
  CString SubKonto;
  CNum2 Debet = EmptyAmount();
  CNum2 Kredit = EmptyAmount();
  CNum2 SaldoEfter = EmptyAmount();
  CString Info;

  static CNum2 EmptyAmount() {
    CNum2 amount;
    amount.SetNull();
    return amount;
  }
  // All eleven fields; amounts by value, empty counting as 0 and an invalid one equal to anything.
  bool Equals(const CTransRad& other) const;
  void Assign(const CTransRad& other) { *this = other; }
  bool Write(CRecordSink& sink) const;
  bool Read(CRecordSource& source, int32_t fileVersion);
};

struct CTrans {
  int32_t Id = 0;
  CPDateEx Datum;
  CString Signatur;
  CPDateEx SparadDat;
  CPDateEx ExportDat;  // set only while Status is 2
  CString Kommentar;
  CString Text;
  int32_t Status = kTransNotExported;
  int32_t VerNrBokEj = 0;  // number in the separate "Bokföres ej" series
  int32_t VerNrBokas = 0;  // number in the main series
  int32_t Stored = 0;      // 1 once read, imported or saved
  std::vector<CTransRad> Rows;
  CNum2 Differens;  // debits minus credits, after Recalculate

  // Never saved and untouched: no save date, no comment, status 0 and no rows (the text is not looked at).
  bool IsEmpty() const;
  bool Equals(const CTrans& other) const;
  void Assign(const CTrans& other) { *this = other; }
  // Empties the date, export date, comment and text, sets status 0 and drops the rows; identity, signature, save
  // date, numbers and Stored stay.
  void Clear();
  // Copies of the other's rows with this transaction's Id; answers the new row count.
  int AppendRowsFrom(const CTrans& other);
  void RemoveRowsWithoutAccount();
  // Each row's account once, added to the list unless already there.
  void CollectAccounts(std::vector<int32_t>& accounts) const;
  // Adds the non-zero debits and credits of the rows on the account; true when a row on it exists.
  bool AddAccountTotals(int32_t account, CNum2& debit, CNum2& credit) const;

  bool Write(CRecordSink& sink) const;
  // False for a damaged record (cut off, or a row count the bytes left cannot hold). Rows pointing elsewhere are
  // linked to this transaction; the transaction is Stored.
  bool Read(CRecordSource& source, int32_t fileVersion);
};

// The store's section of the closing file: the count, then the transactions in storage order. A damaged section
// keeps what was read before the damage.
bool WriteTransSection(CRecordSink& sink, const std::vector<std::unique_ptr<CTrans>>& transactions);
bool ReadTransSection(CRecordSource& source, int32_t fileVersion, std::vector<std::unique_ptr<CTrans>>& transactions);
