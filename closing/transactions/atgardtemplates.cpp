// The action-list template files: keyword lines read raw, each entry from ATG to SLUT.
#include <algorithm>

#include "closing/statements/kontobuf.h"
#include "closing/transactions/atgardpost.h"
#include "framework/files/siefile.h"
#include "framework/values/intvalue.h"

namespace {

// The labels of the two kinds of template file, in the order of the cases below.
constexpr char kStandardLabels[] = "ATG\tNR\tSORT\tDEF\tTEXTSTART\tTEXT\tTEXTSLUT\tSLUT";
// A label's position in the list is its TemplateLabel value. KOD and KONTOI stand last so that the
// eight labels before them have the same numbers in both lists.
constexpr char kAppendixLabels[] = "ATG\tNR\tSORT\tDEF\tTEXTSTART\tTEXT\tTEXTSLUT\tSLUT\tKOD\tKONTOI";
enum TemplateLabel { kAtg, kNr, kSort, kDef, kTextStart, kText, kTextSlut, kSlut, kKod, kKontoI };

// A field that is not a valid number gives 0, so an entry with an unreadable NR is kept and sorted
// as number 0.
int32_t TemplateNumber(const CString& field) {
  CInt number;
  number.SetText(field);
  return number.IsValid() ? int32_t(int(number)) : 0;
}

}  // namespace

bool CAllaBilageAtgardPost::ContainsAccount(int32_t account) const {
  CString intervals = KontoIntervall;
  // The interval test is given ".." for a range where the template has "-": "1510-1519,1580"
  // becomes "1510..1519,1580". The change is made on a copy.
  intervals.Replace("-", "..");
  return CKontoBuf::IsAccountInIntervals(account, intervals);
}

// Goes through the lines once: ATG opens an entry, the labels after it fill the entry, and SLUT
// moves it to the result. Field lines with no entry open are ignored.
std::vector<CActionTemplateEntry> ParseActionTemplate(const std::vector<CString>& lines, bool appendixFile) {
  const CString labels = appendixFile ? kAppendixLabels : kStandardLabels;
  std::vector<CActionTemplateEntry> entries;
  std::unique_ptr<CActionTemplateEntry> open;
  CString buffer;
  bool inText = false;
  for (const CString& line : lines) {
    const int label = CSieFile::GetLabelIndex(line, labels);
    const CString field = CSieFile::GetField(line, 1);
    switch (label) {
      case kAtg:
        open = std::make_unique<CActionTemplateEntry>();  // an entry without its SLUT is dropped
        break;
      case kNr:
        if (open) open->Nr = TemplateNumber(field);
        break;
      case kKod:
        if (open) open->Kod = TemplateNumber(field);
        break;
      case kKontoI:
        if (open) open->KontoIntervall = field;
        break;
      case kTextStart:
        inText = true;
        buffer += field;
        break;
      case kText:
        // The line break goes before each TEXT line: TEXTSTART with "A", TEXT with "B" and then
        // TEXTSLUT give "A\r\nB". A field on the TEXTSLUT line itself is not added.
        buffer += "\r\n";
        if (inText) buffer += field;
        break;
      case kTextSlut:
        inText = false;
        if (open) open->Kontroll = buffer;
        buffer.Empty();
        break;
      case kSlut:
        if (open) {
          if (appendixFile) open->Kontroll.Replace("\\\"", "\"");
          entries.push_back(std::move(*open));
          // Without the reset the moved-from entry would still count as open, and a second SLUT
          // would add it again.
          open.reset();
        }
        buffer.Empty();
        break;
      default:
        break;
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CActionTemplateEntry& a, const CActionTemplateEntry& b) { return a.Nr < b.Nr; });
  return entries;
}

// Lines are appended, so a vector that already holds lines keeps them.
bool ReadActionTemplateLines(const CString& path, std::vector<CString>& lines) {
  CSieFile file(true);
  if (!file.OpenRead(path)) return false;
  CString line;
  while (file.ReadLine(line)) lines.push_back(line);
  file.CloseFile();
  return true;
}
