#pragma once
// CAtgardPost: one row of an action list, with its record in the closing file; and the template entries the
// standard actions are chosen from. A row made from a template carries the template's Nr, the only link between
// rows and templates.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/values/date.h"
#include "platform/base/cstring.h"

class CRecordSink;
class CRecordSource;

// The closing-file versions the action records change at.
inline constexpr int32_t kActionRecordsVersion = 83;     // before it the rows lay in dBase tables
inline constexpr int32_t kPreviousYearTextsVersion = 108;  // the rows' previous-year comment and reference
inline constexpr int32_t kReportActionsVersion = 109;    // the annual-report list

struct CAtgardPost {
  int32_t Nr = 0;
  CString Kontroll;
  int32_t Kod = 0;  // appendix rows: the unique id of their main closing appendix
  int32_t RadNr = 0;
  CString User;
  int32_t Klar = 0;  // 1 done
  CPDateEx Datum;
  CString Signatur;
  CString Kommentar;
  CString Hanvisning;
  CString KommentarFgAr;
  CString HanvisningFgAr;
  int32_t FranFgAr = 0;  // 1 while the row is as the start of a new year left it

  void Assign(const CAtgardPost& other) { *this = other; }
  bool Write(CRecordSink& sink) const;
  bool Read(CRecordSource& source, int32_t fileVersion);
  // Into a new fiscal year: the done mark, date and signature go, this year's comment and reference become last
  // year's.
  void StartNewYear();
};

// The rows of a list in the closing file: the count, then the records. A count the bytes left cannot hold, or a
// record cut off, makes the section damaged; the rows read before the damage stay.
bool WriteActionSection(CRecordSink& sink, const std::vector<std::unique_ptr<CAtgardPost>>& rows);
bool ReadActionSection(CRecordSource& source, int32_t fileVersion, std::vector<std::unique_ptr<CAtgardPost>>& rows);

// Ingar of a template entry.
enum AtgardIngar : int32_t { kIngarNot = 0, kIngarChosen = 1, kIngarInList = 2 };

struct CAllaStandardAtgardPost {
  int32_t Nr = 0;
  CString Kontroll;
  int32_t Ingar = kIngarNot;
};

struct CAllaBilageAtgardPost {
  int32_t Nr = 0;
  CString Kontroll;
  CString KontoIntervall;  // "1510-1519,1580"
  int32_t Kod = 0;
  int32_t Ingar = kIngarNot;

  bool ContainsAccount(int32_t account) const;
};

// One entry of a template file as the parser finds it; the appendix file alone has KOD and KONTOI.
struct CActionTemplateEntry {
  int32_t Nr = 0;
  CString Kontroll;
  int32_t Kod = 0;
  CString KontoIntervall;
};

// The entries of a template file's lines (as the keyword-line reader gives them), sorted by Nr with equal numbers
// in file order. The appendix file's texts have their backslash-quote pairs made plain quotes.
std::vector<CActionTemplateEntry> ParseActionTemplate(const std::vector<CString>& lines, bool appendixFile);
// The lines of a template file read raw; false when it cannot be opened.
bool ReadActionTemplateLines(const CString& path, std::vector<CString>& lines);
