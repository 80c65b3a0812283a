// The action rows of old closings, taken over once from their dBase tables: "RrKommE.DBF" for the general list,
// "BilAtgE.DBF" for the appendix list, each with its memo file of check text, reference and comment.
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/oldtables.h"
#include "framework/files/dbfreader.h"
#include "platform/base/cfile.h"

namespace {

// Reads the table's records into rows; a record without NR ends it. A missing field leaves the row's value empty.
// A table that is there but cannot be read gives no rows and its path in unread.
template <class TemplateText>
std::vector<std::unique_ptr<CAtgardPost>> ReadActionTable(const CString& folder, const char* table,
                                                          const TemplateText& templateText,
                                                          std::vector<CString>& unread) {
  std::vector<std::unique_ptr<CAtgardPost>> rows;
  CDbfReader reader;
  const CString path = folder + table + ".DBF";
  const EOldTable opened = OpenOldTable(reader, path, "NR");
  if (opened == EOldTable::kUnreadable) unread.push_back(path);
  if (opened != EOldTable::kOpened) return rows;
  const CString memoPath = folder + table + ".DBT";
  for (int32_t record = 0;; ++record) {
    CString text;
    if (!reader.GetField(record, "NR", text)) break;
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = OldTableNumber(text);
    if (reader.GetField(record, "KOD", text)) row->Kod = OldTableNumber(text);
    if (reader.GetField(record, "RADNR", text)) row->RadNr = OldTableNumber(text);
    if (reader.GetField(record, "USER", text)) row->User = OldTableText(text);
    if (reader.GetField(record, "KLAR", text)) row->Klar = OldTableText(text).CompareNoCase("1") == 0 ? 1 : 0;
    if (reader.GetField(record, "DATUM", text)) OldTableDate(text, row->Datum);
    if (reader.GetField(record, "SIGNATUR", text)) row->Signatur = OldTableText(text);
    if (reader.GetField(record, "MEMO", text)) {
      const CString memo = OldTableText(CDbfReader::ReadMemo(memoPath, OldTableNumber(text)));
      row->Kontroll = TabPart(memo, 0);
      row->Hanvisning = TabPart(memo, 1);
      row->Kommentar = TabPart(memo, 2);
    }
    if (row->Kontroll.IsEmpty()) row->Kontroll = templateText(row->Nr);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<CString> CStandardAtgardHanterare::ImportOldDbf(const CString& folder) {
  Clear();
  std::vector<CString> unread;
  for (auto& row : ReadActionTable(folder, "RrKommE", [this](int32_t nr) { return GetTemplateText(nr); }, unread))
    Add(std::move(row));
  SortByNr();
  SetClosingModified();
  return unread;
}

std::vector<CString> CBilageAtgardHanterare::ImportOldDbf(const CString& folder) {
  Clear();
  std::vector<CString> unread;
  for (auto& row : ReadActionTable(folder, "BilAtgE", [this](int32_t nr) { return GetTemplateText(nr); }, unread))
    Add(std::move(row));
  SortByNr();
  SetClosingModified();
  return unread;
}
