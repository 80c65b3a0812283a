#include "closing/report/model/replangdb.h"

#include <cstring>

namespace {

// Every keyword that may follow a backslash. Spellings are case-sensitive and kept exactly, doubled first letters
// included.
const CRepKeyword kLangKeywords[] = {
    {kRepFormatVersion, "FORMATVERSION", kRepFormatVersion, 0}, {kRepMallFil, "MALLFIL", kRepMallFil, 0},
    {kRepDataFil, "DATAFIL", kRepDataFil, 0}, {kRepSidFot, "SIDFOT", kRepSidFot, 0},
    {kRepForsida, "FÖRSIDA", kRepForsida, 0}, {kRepAllmText, "ALLMTEXT", kRepAllmText, 0},
    {kRepForetagsText, "FÖRETAGSTEXT", kRepForetagsText, 0}, {kRepOrgNrText, "ORGNRTEXT", kRepOrgNrText, 0},
    {kRepTitelText, "TITELTEXT", kRepTitelText, 0}, {kRepInhText, "INHTEXT", kRepInhText, 0},
    {kRepK2Fjolmar, "K2FJOLMAR", kRepK2Fjolmar, 0}, {kRepAlt, "ALT", kRepAlt, 0},
    {kRepBrodText, "BRÖDTEXT", kRepBrodText, 0}, {kRepHjalpText, "HJÄLPTEXT", kRepHjalpText, 0},
    {kRepTabell, "TABELL", kRepTabell, 0}, {kRepKolumn, "KOLUMN", kRepKolumn, 0},
    {kRepAltStar, "ALT*", kRepAltStar, 0}, {kRepRad, "RAD", kRepRad, 0},
    {kRepText, "TEXT", kRepText, kRepKindText}, {kRepTal, "TAL", kRepText, kRepKindTal},
    {kRepTalSumma, "TALSUMMA", kRepText, kRepKindTalSumma}, {kRepBelopp, "BELOPP", kRepText, kRepKindBelopp},
    {kRepBeloppSumma, "BELOPPSUMMA", kRepText, kRepKindBeloppSumma}, {kRepFaltDef, "FÄLTDEF", kRepFaltDef, 0},
    {kRepNotDef, "NOTDEF", kRepNotDef, 0}, {kRepRub1, "RUB1", kRepRub1, 1}, {kRepRub2, "RUB2", kRepRub1, 2},
    {kRepRub3, "RUB3", kRepRub1, 3}, {kRepRub4, "RUB4", kRepRub1, 4}, {kRepRub5, "RUB5", kRepRub1, 5},
    {kRepSidRubrik, "SIDRUBRIK", kRepSidRubrik, 0}, {kRepFF, "FF", kRepFF, 0},
    {kRepDefault, "DEFAULT", kRepDefault, 0}, {kRepIngenLinje, "INGENLINJE", kRepIngenLinje, 0},
    {kRepTypsnitt, "TYPSNITT", kRepTypsnitt, 0}, {kRepStorlek, "STORLEK", kRepStorlek, 0},
    {kRepFet, "FET", kRepFet, 0}, {kRepKursiv, "KURSIV", kRepKursiv, 0},
    {kRepUnderstruken, "UNDERSTRUKEN", kRepUnderstruken, 0},
    {kRepTTextPlacering, "TTEXTPLACERING", kRepTTextPlacering, 0},
    {kRepRRadAvstand, "RRADAVSTÅND", kRepRRadAvstand, 0}, {kRepIngarEjISumma, "INGÅREJISUMMA", kRepIngarEjISumma, 0},
    {kRepDelRubrik, "DELRUBRIK", kRepDelRubrik, 0}, {kRepStamAvNot, "STÄMAVNOT", kRepStamAvNot, 0},
    {kRepFgStamAvNot, "FGSTÄMAVNOT", kRepFgStamAvNot, 0}, {kRepTal0, "TAL0", kRepText, kRepKindTal0},
    {kRepTal1, "TAL1", kRepText, kRepKindTal1}, {kRepTal2, "TAL2", kRepText, kRepKindTal2},
    {kRepKKolumnBredd, "KKOLUMNBREDD", kRepKKolumnBredd, 0}, {kRepInaktiv, "INAKTIV", kRepInaktiv, 0},
    {kRepVisaSidHuvud, "VISASIDHUVUD", kRepVisaSidHuvud, 0}, {kRepVisaSidNum, "VISASIDNUM", kRepVisaSidNum, 0},
    {kRepPaborjaSidNum, "PÅBÖRJASIDNUM", kRepPaborjaSidNum, 0}, {kRepNySumma, "NYSUMMA", kRepNySumma, 0},
    {kRepCellAvrundDiff, "CELLAVRUNDDIFF", kRepCellAvrundDiff, 0},
    {kRepSkrivUtHeader, "SKRIVUTHEADER", kRepSkrivUtHeader, 0}, {kRepArInfo, "ARINFO", kRepArInfo, 0},
    {kRepDocId, "DOCID", kRepDocId, 0}, {kRepKopplingsRef, "KOPPLINGSREF", kRepKopplingsRef, 0},
    {kRepKopplingsRadRef, "KOPPLINGSRADREF", kRepKopplingsRadRef, 0},
    {kRepKopplingAltIx, "KOPPLINGALTIX", kRepKopplingAltIx, 0},
    {kRepKopplingRadNiva, "KOPPLINGRADNIVA", kRepKopplingRadNiva, 0},
    {kRepTalText, "TALTEXT", kRepText, kRepKindTalText}, {kRepNotRef, "NOTREF", kRepText, kRepKindNotRef},
    {kRepStatus, "STATUS", kRepStatus, 0}, {kRepXbrlAlt, "XBRLALT", kRepXbrlAlt, 0},
    {kRepXbrlTax, "XBRLTAX", kRepXbrlTax, 0}, {kRepXbrlNoExport, "XBRLNOEXPORT", kRepXbrlNoExport, 0},
    {kRepXbrlTuple, "XBRLTUPLE", kRepXbrlTuple, 0}, {kRepXbrlInstant, "XBRLINSTANT", kRepXbrlInstant, 0},
    {kRepXbrlCredit, "XBRLCREDIT", kRepXbrlCredit, 0}, {kRepVersionAlt, "VERSIONALT", kRepVersionAlt, 0},
    {kRepXbrlText, "XBRLTEXT", kRepXbrlText, 0}, {kRepXbrlProcent, "XBRLPROCENT", kRepXbrlProcent, 0},
    {kRepXbrlAndelar, "XBRLANDELAR", kRepXbrlAndelar, 0},
    {kRepXbrlTeckenVand, "XBRLTECKENVÄND", kRepXbrlTeckenVand, 0},
    {kRepXbrlIngaende, "XBRLINGÅENDE", kRepXbrlIngaende, 0}, {kRepK2Alt, "K2ALT", kRepK2Alt, 0},
    {kRepK2NoDefault, "K2NODEFAULT", kRepK2NoDefault, 0}, {kRepK2Default, "K2DEFAULT", kRepK2Default, 0},
    {kRepK2Oblig, "K2OBLIG", kRepK2Oblig, 0}, {kRepK2Locked, "K2LOCKED", kRepK2Locked, 0},
    {kRepK2RowsLocked, "K2ROWSLOCKED", kRepK2RowsLocked, 0}, {kRepK2Rub, "K2RUB", kRepK2Rub, 0},
    {kRepK2Only, "K2ONLY", kRepK2Only, 0},
    {kRepXbrlKolumnElementName, "XBRLKOLUMNELEMENTNAME", kRepXbrlKolumnElementName, 0},
    {kRepXbrlPeriod, "XBRLPERIOD", kRepXbrlPeriod, 0},
};

// The four spellings that are no keyword.
const struct {
  int id;
  const char* spelling;
} kLangLexical[] = {{kRepQuote, "\""}, {kRepTextSlut, "TEXTSLUT"}, {kRepBackslash, "\\"}, {kRepLineEnd, "\r\n"}};

const char* const kLangYears[][2] = {{"A", "Aktuellt"},
                                     {"F", "Föregående"},
                                     {"FF", "FFöregående"},
                                     {"FFF", "FFFöregående"},
                                     {"FFFF", "FFFFöregående"}};

}  // namespace

CString RepYearTypeOfLetters(const CString& letters) {
  for (const auto& [code, yearType] : kLangYears)
    if (letters == code) return yearType;
  return letters;
}

const char* RepLettersOfYearType(const CString& yearType) {
  for (const auto& [code, year] : kLangYears)
    if (yearType.CompareNoCase(year) == 0) return code;
  return nullptr;
}

CRepLangDb::CRepLangDb() {
  for (const CRepKeyword& keyword : kLangKeywords) spellings_[keyword.id - kRepFirstId] = keyword.spelling;
  for (const auto& lexical : kLangLexical) spellings_[lexical.id - kRepFirstId] = lexical.spelling;
}

const CString& CRepLangDb::Spelling(int id) const {
  static const CString none;
  return id >= kRepFirstId && id <= kRepLastId ? spellings_[id - kRepFirstId] : none;
}

const CRepKeyword* CRepLangDb::MatchKeyword(const char* text, int length) const {
  const CRepKeyword* best = nullptr;
  size_t bestLength = 0;
  for (const CRepKeyword& keyword : kLangKeywords) {
    const size_t size = std::strlen(keyword.spelling);
    if (size > bestLength && size <= size_t(length) && std::memcmp(text, keyword.spelling, size) == 0) {
      best = &keyword;
      bestLength = size;
    }
  }
  return best;
}

const CRepKeyword* CRepLangDb::FindColumnKind(int kind) const {
  for (const CRepKeyword& keyword : kLangKeywords)
    if (keyword.kind == kRepText && keyword.subValue == kind) return &keyword;
  return nullptr;
}
