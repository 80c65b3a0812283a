#include "closing/document/data/rrfunkstore.h"

#include "framework/files/cachefile.h"

namespace {

constexpr const char* kDefaultTexts[CRRFunkStore::kRowCount] = {
    "Nettoomsättning",
    "Kostnad för sålda varor",
    "Bruttoresultat",
    "Försäljningskostnader",
    "Administrationskostnader",
    "Forsknings- och utvecklingskostnader",
    "Jämförelsestörande poster",
    "Övriga rörelseintäkter",
    "Övriga rörelsekostnader",
    "Rörelseresultat",
    "Resultat från finansiella poster",
    "Resultat från andelar i koncernföretag",
    "Resultat från andelar i intresseföretag",
    "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar",
    "Övriga ränteintäkter och liknande resultatposter",
    "Räntekostnader och liknande resultatposter",
    "Resultat efter finansiella poster",
    "Extraordinära intäkter och kostnader",
    "Bokslutsdispositioner",
    "Skatt på årets resultat",
    "Övriga skatter",
    "Årets resultat",
};

// Files before the current layout kept five additions, for these store indexes.
constexpr int kOldAdditionIndexes[] = {1, 3, 4, 5, 6};
// Files of versions 38 to 99 kept twenty texts in an older row order: the store index of each, -1 read and dropped.
constexpr int kOldTextIndexes[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 14, 15, 16, 17, 18, -1, -1, 21};

constexpr int32_t kCurrentLayoutVersion = 100;
constexpr int32_t kOldTextsVersion = 38;
constexpr int32_t kLastTextAmountVersion = 30;

CNum2 ReadOldAddition(CPCacheFile& file, int32_t fileVersion) {
  if (fileVersion > kLastTextAmountVersion) return file.ReadNum2();
  CNum2 amount;
  amount.SetText(file.ReadString(), 1, 1);
  return amount;
}

}  // namespace

CString CRRFunkStore::GetDefaultText(int index) {
  return index >= 0 && index < kRowCount ? CString(kDefaultTexts[index]) : CString();
}

void CRRFunkStore::InitNew() {
  for (int i = 0; i < kRowCount; ++i) {
    additionsThisYear[i].SetNull();
    additionsPrevYear[i].SetNull();
  }
  InitTexts();
}

void CRRFunkStore::InitTexts() {
  for (int i = 0; i < kRowCount; ++i) texts[i] = kDefaultTexts[i];
}

void CRRFunkStore::RollOverToNewYear() {
  for (int i = 0; i < kRowCount; ++i) {
    additionsPrevYear[i] = additionsThisYear[i];
    additionsThisYear[i].SetNull();
  }
}

void CRRFunkStore::Write(CPCacheFile& file) const {
  for (int i = 0; i < kRowCount; ++i) {
    file.WriteNum2(additionsThisYear[i]);
    file.WriteNum2(additionsPrevYear[i]);
  }
  for (const CString& text : texts) file.WriteString(text);
}

void CRRFunkStore::Read(CPCacheFile& file, int32_t fileVersion) {
  InitNew();
  if (fileVersion >= kCurrentLayoutVersion) {
    for (int i = 0; i < kRowCount; ++i) {
      additionsThisYear[i] = file.ReadNum2();
      additionsPrevYear[i] = file.ReadNum2();
    }
    for (CString& text : texts) text = file.ReadString();
    return;
  }
  for (int index : kOldAdditionIndexes) {
    additionsThisYear[index] = ReadOldAddition(file, fileVersion);
    additionsPrevYear[index] = ReadOldAddition(file, fileVersion);
  }
  if (fileVersion < kOldTextsVersion) return;
  for (int index : kOldTextIndexes) {
    const CString text = file.ReadString();
    if (index >= 0) texts[index] = text;
  }
}
