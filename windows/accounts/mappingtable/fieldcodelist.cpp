/*
 * Builds the choices for a field-code cell. The company type and the column pick a built-in table,
 * its rows are filtered by the typed text, and one of the remaining entries is chosen as selected.
 */
#include "windows/accounts/mappingtable/fieldcodelist.h"

#include "closing/accounts/chart/fieldcodetables.h"
#include "framework/text/wildcard.h"

namespace {

struct CTablePair {
  EFieldCodeTable code1;
  EFieldCodeTable code2;
};

// Company types 1 to 4: the table of "Fältkod 1" and of "Fältkod 2".
constexpr CTablePair kTablesByCompanyType[] = {
    {EFieldCodeTable::kInk2, EFieldCodeTable::kInk2s},
    {EFieldCodeTable::kInk3r, EFieldCodeTable::kInk3Other},
    {EFieldCodeTable::kInk4, EFieldCodeTable::kInk4s},
    {EFieldCodeTable::kNe, EFieldCodeTable::kInk2s},
};

const CFieldCodeRow* TableFor(int32_t companyType, int col) {
  if (companyType < 1 || companyType > 4) return nullptr;
  // Types count from 1 and the array from 0: type 2 takes the second pair, so column 3 gets kInk3r
  // and column 4 kInk3Other.
  const CTablePair& pair = kTablesByCompanyType[companyType - 1];
  if (col == kFieldCode1Column) return GetFieldCodeTable(pair.code1);
  if (col == kFieldCode2Column) return GetFieldCodeTable(pair.code2);
  return nullptr;
}

bool BeginsWith(const char* text, const CString& compiled) {
  int last = 0;
  // The pattern must already have gone through CompileWildcard; the position returned in last is
  // not used.
  return MatchWildcardAt(text, compiled, false, false, last);
}

int SelectedEntry(const std::vector<CFieldCodeEntry>& entries, const CString& typed) {
  if (entries.empty()) return -1;
  // A single entry is selected even when the typed text differs from it, for instance when only
  // its description matched.
  if (entries.size() == 1) return 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (FieldTextOfEntry(entries[i].text).CompareNoCase(typed) == 0) return int(i);
  return 0;
}

}  // namespace

CString FieldTextOfEntry(const CString& entryText) {
  const int tab = entryText.Find('\t');
  return tab < 0 ? entryText : entryText.Left(tab);
}

CFieldCodeChoices CollectFieldCodeChoices(int32_t companyType, int col, const char* typed, bool showAll) {
  CFieldCodeChoices choices;
  const CFieldCodeRow* table = TableFor(companyType, col);
  if (!table) return choices;
  const CString typedText = typed ? typed : "";
  // A null typed text counts as empty and takes every row. With showAll the typed text filters
  // nothing but still decides the selection below.
  const bool takeAll = showAll || typedText.IsEmpty();
  const CString compiled = CompileWildcard(typedText);
  // The row with code -1 ends the table, so no real row may carry that code.
  for (const CFieldCodeRow* row = table; row->code != -1; ++row) {
    if (!takeAll && !BeginsWith(row->label, compiled) && !BeginsWith(row->description, compiled)) continue;
    choices.entries.push_back({CString(row->label) + "\t" + row->description, row->code});
  }
  choices.selected = SelectedEntry(choices.entries, typedText);
  return choices;
}
