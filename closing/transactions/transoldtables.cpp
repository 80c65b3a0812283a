// The closing transactions of very old closings, taken over once from their dBase tables: "VERIF.DBF" holds one
// transaction a record with its text and comment in the memo file "VERIF.DBT", "VERRAD.DBF" one row a record.
#include "closing/transactions/oldtables.h"
#include "closing/transactions/transhanterare.h"
#include "framework/files/dbfreader.h"
#include "platform/base/cfile.h"

namespace {

class COldVerifReader {
 public:
  COldVerifReader(CDbfReader& table, int32_t& record) : table_(table), record_(record) {}
  bool Has(const char* name, CString& text) { return table_.GetField(record_, name, text); }

 private:
  CDbfReader& table_;
  int32_t& record_;
};

void ReadVerifRecord(COldVerifReader& fields, const CString& memoPath, CTrans& transaction) {
  CString text;
  if (fields.Has("DATUM", text)) OldTableDate(text, transaction.Datum);
  if (fields.Has("SIGNATUR", text)) transaction.Signatur = OldTableText(text);
  if (fields.Has("SPARADDAT", text)) OldTableDate(text, transaction.SparadDat);
  if (fields.Has("EXPORTDAT", text)) OldTableDate(text, transaction.ExportDat);
  if (fields.Has("MEMO", text)) {
    const CString memo = OldTableText(CDbfReader::ReadMemoTrimmed(memoPath, OldTableNumber(text)));
    transaction.Text = TabPart(memo, 0);
    transaction.Kommentar = TabPart(memo, 1);
  }
  if (fields.Has("BOKASEJ", text)) transaction.Status = text.CompareNoCase("T") == 0 ? kTransNotBooked : 0;
  if (fields.Has("VERNRBOKEJ", text)) transaction.VerNrBokEj = OldTableNumber(text);
  if (fields.Has("VERNRBOKAS", text)) transaction.VerNrBokas = OldTableNumber(text);
  if (transaction.ExportDat.HasValue()) transaction.Status = kTransExported;
}

void ReadVerradRecord(COldVerifReader& fields, CTransRad& row) {
  CString text;
  if (fields.Has("RAD", text)) row.RadNr = OldTableNumber(text);
  if (fields.Has("KONTO", text)) row.Konto = OldTableNumber(text);
  if (fields.Has("RESENH", text)) row.ResEnh = OldTableText(text);
  if (fields.Has("PROJ", text)) row.Proj = OldTableText(text);
  if (fields.Has("SUBKONTO", text)) row.SubKonto = OldTableText(text);
  if (fields.Has("INFO", text)) row.Info = OldTableText(text);
  if (fields.Has("DEBET", text)) OldTableAmount(text, row.Debet);
  if (fields.Has("KREDIT", text)) OldTableAmount(text, row.Kredit);
  if (fields.Has("SALDOEFT", text)) OldTableAmount(text, row.SaldoEfter);
}

}  // namespace

std::vector<CString> CTransHanterare::ImportOldDbf(const CString& folder) {
  std::vector<CString> unread;
  CDbfReader verif;
  const CString verifPath = folder + "VERIF.DBF";
  const EOldTable verifTable = OpenOldTable(verif, verifPath, "VERNR");
  if (verifTable == EOldTable::kUnreadable) unread.push_back(verifPath);
  if (verifTable == EOldTable::kOpened) {
    const CString memoPath = folder + "VERIF.DBT";
    for (int32_t record = 0;; ++record) {
      CTrans transaction = MakeTransaction();
      transaction.Stored = 1;
      CString number;
      // Past the last record the key field cannot be read: the table ends there.
      if (!verif.GetField(record, "VERNR", number)) break;
      transaction.Id = OldTableNumber(number);
      COldVerifReader fields(verif, record);
      ReadVerifRecord(fields, memoPath, transaction);
      Append(std::make_unique<CTrans>(std::move(transaction)));
    }
  }
  CDbfReader verrad;
  const CString verradPath = folder + "VERRAD.DBF";
  const EOldTable verradTable = OpenOldTable(verrad, verradPath, "VERNR");
  if (verradTable == EOldTable::kUnreadable) unread.push_back(verradPath);
  if (verradTable == EOldTable::kOpened) {
    for (int32_t record = 0;; ++record) {
      CString number;
      if (!verrad.GetField(record, "VERNR", number)) break;
      CTransRad row;
      row.TransId = OldTableNumber(number);
      COldVerifReader fields(verrad, record);
      ReadVerradRecord(fields, row);
      // A row whose transaction is gone is dropped.
      for (const auto& transaction : transactions_)
        if (transaction->Id == row.TransId) {
          transaction->Rows.push_back(std::move(row));
          break;
        }
    }
  }
  SortIndex();
  return unread;
}
