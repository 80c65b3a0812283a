#pragma once
// The words of the annual report's template and data language, shared by its reader and its writer so that both
// use the same spellings. Each spelling has the string id the language gives it; a token's kind is the id of its
// keyword, except that the five heading levels share kRepRub1's kind and the ten column types kRepText's.

#include "platform/base/cstring.h"

enum : int {
  kRepFormatVersion = 63001, kRepMallFil = 63002, kRepDataFil = 63003, kRepSidFot = 63004, kRepForsida = 63005,
  kRepAllmText = 63006, kRepForetagsText = 63007, kRepOrgNrText = 63008, kRepTitelText = 63009,
  kRepInhText = 63010, kRepK2Fjolmar = 63011, kRepAlt = 63013, kRepBrodText = 63014, kRepHjalpText = 63015,
  kRepTabell = 63016, kRepKolumn = 63017, kRepAltStar = 63018, kRepRad = 63019, kRepText = 63020, kRepTal = 63021,
  kRepTalSumma = 63022, kRepBelopp = 63023, kRepBeloppSumma = 63024, kRepFaltDef = 63025,
  // The lexical spellings: the double quote (the kind of a string token), the end of a text (the kind of a text
  // token), the backslash and a line end.
  kRepQuote = 63026, kRepTextSlut = 63027, kRepBackslash = 63028, kRepLineEnd = 63029,
  kRepNotDef = 63030, kRepRub1 = 63031, kRepRub2 = 63032, kRepRub3 = 63033, kRepRub4 = 63034, kRepRub5 = 63035,
  kRepSidRubrik = 63036, kRepFF = 63053, kRepDefault = 63063, kRepIngenLinje = 63064, kRepTypsnitt = 63065,
  kRepStorlek = 63066, kRepFet = 63067, kRepKursiv = 63068, kRepUnderstruken = 63069, kRepTTextPlacering = 63070,
  kRepRRadAvstand = 63071, kRepIngarEjISumma = 63072, kRepDelRubrik = 63073, kRepStamAvNot = 63074,
  kRepFgStamAvNot = 63075, kRepTal0 = 63076, kRepTal1 = 63077, kRepTal2 = 63078, kRepKKolumnBredd = 63082,
  kRepInaktiv = 63083, kRepVisaSidHuvud = 63084, kRepVisaSidNum = 63085, kRepPaborjaSidNum = 63086,
  kRepNySumma = 63089, kRepCellAvrundDiff = 63090, kRepSkrivUtHeader = 63091, kRepArInfo = 63092,
  kRepDocId = 63093, kRepKopplingsRef = 63095, kRepKopplingsRadRef = 63096, kRepKopplingAltIx = 63097,
  kRepKopplingRadNiva = 63098, kRepTalText = 63100, kRepNotRef = 63102, kRepStatus = 63103, kRepXbrlAlt = 63104,
  kRepXbrlTax = 63105, kRepXbrlNoExport = 63106, kRepXbrlTuple = 63107, kRepXbrlInstant = 63108,
  kRepXbrlCredit = 63109, kRepVersionAlt = 63110, kRepXbrlText = 63111, kRepXbrlProcent = 63112,
  kRepXbrlAndelar = 63113, kRepXbrlTeckenVand = 63114, kRepXbrlIngaende = 63115, kRepK2Alt = 63116,
  kRepK2NoDefault = 63117, kRepK2Default = 63118, kRepK2Oblig = 63119, kRepK2Locked = 63120,
  kRepK2RowsLocked = 63121, kRepK2Rub = 63122, kRepK2Only = 63123, kRepXbrlKolumnElementName = 63124,
  kRepXbrlPeriod = 63125,
};

// The kinds of a table column or cell, as the model keeps them.
enum : int {
  kRepKindText = 63040, kRepKindTal = 63041, kRepKindTalSumma = 63042, kRepKindBelopp = 63043,
  kRepKindBeloppSumma = 63044, kRepKindTal0 = 63079, kRepKindTal1 = 63080, kRepKindTal2 = 63081,
  kRepKindTalText = 63099, kRepKindNotRef = 63101,
};

inline constexpr int kRepFirstId = 63001;
inline constexpr int kRepLastId = 63125;

struct CRepKeyword {
  int id;
  const char* spelling;
  int kind;      // the token kind it gives
  int subValue;  // the heading level or the column kind; 0 for other words
};

// A column's year type and the letters a file gives it by ("A" for "Aktuellt", "F" for "Föregående" ... "FFFF"):
// letters compare exactly, year types without regard to case. Letters of no year stay as they are; a year type of
// no letters gives null.
CString RepYearTypeOfLetters(const CString& letters);
const char* RepLettersOfYearType(const CString& yearType);

class CRepLangDb {
 public:
  CRepLangDb();
  virtual ~CRepLangDb() = default;

  // The spelling of an id; empty for an id the language does not use.
  const CString& Spelling(int id) const;
  // The keyword that a backslash may be followed by, longest spelling first among those the text begins with;
  // null when none.
  const CRepKeyword* MatchKeyword(const char* text, int length) const;
  // The keyword of a column kind; null for another kind.
  const CRepKeyword* FindColumnKind(int kind) const;

 private:
  CString spellings_[kRepLastId - kRepFirstId + 1];
};
