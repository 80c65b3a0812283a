/*
 * Reads the appendix template into entries and answers questions about them: which accounts an
 * entry covers, which form it makes and how its name is shown. LoadStandardList cuts each line
 * into fields and turns the range text into number pairs, which ContainsAccount later searches.
 * The code field is kept whole, because the form type comes from the part before its dot and the
 * property kind from the letter after it.
 */
#include "windows/forms/appendices/appendixtemplate.h"

#include <cctype>
#include <cstdlib>

#include "closing/forms/engine/formcatalog.h"
#include "framework/files/siefile.h"

namespace {

constexpr char kNoBreakSpace = '\xA0';

std::vector<std::pair<int32_t, int32_t>> ParseRanges(const CString& text) {
  std::vector<std::pair<int32_t, int32_t>> ranges;
  int start = 0;
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    const CString item = text.Mid(start, comma - start);
    if (!item.IsEmpty()) {
      const int dash = item.Find('-');
      const int32_t lower = int32_t(std::atoi(dash < 0 ? item.c_str() : item.Left(dash).c_str()));
      const int32_t upper = dash < 0 ? lower : int32_t(std::atoi(item.Mid(dash + 1).c_str()));
      // The upper limit comes first in the pair. "1510-1519,1930" gives (1519, 1510) and then
      // (1930, 1930), a lone number being a range of one account.
      ranges.emplace_back(upper, lower);
    }
    start = comma + 1;
  }
  return ranges;
}

}  // namespace

bool CStandardListObject::ContainsAccount(const char* account) const {
  return ContainsAccount(int32_t(std::atoi(account ? account : "")));
}

bool CStandardListObject::ContainsAccount(int32_t account) const {
  for (const auto& [upper, lower] : ranges)
    if (lower <= account && account <= upper) return true;
  return false;
}

int32_t CStandardListObject::FormType() const { return FindFormTypeByCode(code.c_str()); }

CString CStandardListObject::IndentedName() const {
  CString text;
  // Level 5 gives two steps of indent; level 3 or lower gives none.
  for (int i = 0; i < level - kTemplateTopLevel; ++i) text += "\xA0  ";
  return text + name;
}

bool LoadStandardList(const char* path, std::vector<CStandardListObject>& entries) {
  entries.clear();
  CSieFile file(true);
  if (!file.OpenRead(path)) return false;
  try {
    CString line;
    while (file.ReadLine(line)) {
      if (CSieFile::GetField(line, 0).CompareNoCase("#TREE_DOC") != 0) continue;
      const CString ranges = CSieFile::GetField(line, 4);
      // A line without ranges could match no account, so it makes no entry.
      if (ranges.IsEmpty()) continue;
      CStandardListObject entry;
      entry.level = int32_t(std::atoi(CSieFile::GetField(line, 1).c_str()));
      entry.name = CSieFile::GetField(line, 2);
      entry.code = CSieFile::GetField(line, 3);
      entry.ranges = ParseRanges(ranges);
      entries.push_back(std::move(entry));
    }
  } catch (...) {  // a read error: the entries read so far stay out, as for a missing file
    entries.clear();
    file.CloseFile();
    return false;
  }
  file.CloseFile();
  return true;
}

int32_t FindFormTypeByCode(const char* code) {
  CString wanted(code ? code : "");
  if (const int dot = wanted.Find('.'); dot >= 0) wanted = wanted.Left(dot);
  for (int type = 1; type <= kMaxFormType; ++type)
    if (const BlkFormInfo* info = GetFormInfo(type); info && info->formCode.CompareNoCase(wanted.c_str()) == 0)
      return type;
  return -1;
}

int PropertyKindFromCode(int32_t formType, const char* code) {
  const CString text(code ? code : "");
  const int dot = text.Find('.');
  if (formType == 130) return 12;
  if (dot < 0 || dot + 1 >= text.GetLength()) return -1;
  const char letter = char(std::toupper(static_cast<unsigned char>(text[dot + 1])));
  // Indexed by the letter: 'D' is index 3 and gives 5. Kinds 3 and 4 are left out here because
  // form 129 answers them below.
  static constexpr int kKinds127[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
  if (formType == 127 && letter >= 'A' && letter <= 'J') return kKinds127[letter - 'A'];
  if (formType == 129 && letter == 'A') return 3;
  if (formType == 129 && letter == 'B') return 4;
  return -1;
}

CString TrimListTitle(const char* text) {
  const char* p = text ? text : "";
  while (*p == ' ' || *p == kNoBreakSpace) ++p;
  return p;
}
