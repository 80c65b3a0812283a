/*
 * Stores action rows as a count followed by one record per row, and reads them back field by
 * field. The order of the calls in CAtgardPost::Write is the file layout, so Read must follow it
 * exactly. Write takes no version and puts out the newest layout, while Read skips what the given
 * version lacks. StartNewYear changes a row in memory only.
 */
#include "closing/transactions/atgardpost.h"

#include "closing/forms/engine/recordio.h"
#include "closing/transactions/recordtext.h"

namespace {

// The fewest bytes a row record can take: five integers and the six empty texts of the oldest layout.
constexpr uint32_t kActionRowLeastBytes = 5 * 4 + 6 * 3;

}  // namespace

bool CAtgardPost::Write(CRecordSink& sink) const {
  sink.WriteInt32(Nr);
  if (!WriteRecordText(sink, Kontroll)) return false;
  sink.WriteInt32(Kod);
  sink.WriteInt32(RadNr);
  if (!WriteRecordText(sink, User)) return false;
  sink.WriteInt32(Klar);
  if (!WriteRecordDate(sink, Datum) || !WriteRecordText(sink, Signatur) || !WriteRecordText(sink, Kommentar) ||
      !WriteRecordText(sink, Hanvisning) || !WriteRecordText(sink, KommentarFgAr) ||
      !WriteRecordText(sink, HanvisningFgAr))
    return false;
  sink.WriteInt32(FranFgAr);
  return true;
}

bool CAtgardPost::Read(CRecordSource& source, int32_t fileVersion) {
  if (!source.ReadInt32(Nr) || !ReadRecordText(source, Kontroll) || !source.ReadInt32(Kod) ||
      !source.ReadInt32(RadNr) || !ReadRecordText(source, User) || !source.ReadInt32(Klar) ||
      !ReadRecordDate(source, Datum) || !ReadRecordText(source, Signatur) || !ReadRecordText(source, Kommentar) ||
      !ReadRecordText(source, Hanvisning))
    return false;
  // Versions 83 to 107 have no such texts. Both fields then keep what they held, which is empty
  // for the new rows ReadActionSection makes.
  if (fileVersion >= kPreviousYearTextsVersion &&
      (!ReadRecordText(source, KommentarFgAr) || !ReadRecordText(source, HanvisningFgAr)))
    return false;
  return source.ReadInt32(FranFgAr);
}

void CAtgardPost::StartNewYear() {
  FranFgAr = 1;
  Klar = 0;
  Signatur.Empty();
  Datum.SetNull();
  // Each text must be copied before its source is emptied. The text of the year before is
  // overwritten, so one year back is kept.
  KommentarFgAr = Kommentar;
  Kommentar.Empty();
  HanvisningFgAr = Hanvisning;
  Hanvisning.Empty();
}

bool WriteActionSection(CRecordSink& sink, const std::vector<std::unique_ptr<CAtgardPost>>& rows) {
  sink.WriteInt32(int32_t(rows.size()));
  for (const auto& row : rows)
    if (!row->Write(sink)) return false;
  return true;
}

bool ReadActionSection(CRecordSource& source, int32_t fileVersion, std::vector<std::unique_ptr<CAtgardPost>>& rows) {
  if (fileVersion < kActionRecordsVersion) return true;
  int32_t count = 0;
  // The least size is 38 bytes, so with 100 bytes left a count of 2 passes and 3 is refused.
  if (!ReadRecordCount(source, kActionRowLeastBytes, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto row = std::make_unique<CAtgardPost>();
    if (!row->Read(source, fileVersion)) return false;
    rows.push_back(std::move(row));
  }
  return true;
}

