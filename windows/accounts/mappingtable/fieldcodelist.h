#pragma once
// The entries of a field-code cell's drop-down list: the rows of the built-in field-code table that the company
// type gives the column, filtered by the typed text, and the entry to select.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

// Grid columns of the two field codes.
inline constexpr int kFieldCode1Column = 3;
inline constexpr int kFieldCode2Column = 4;

struct CFieldCodeEntry {
  CString text;  // "%s\t%s": the field text and its description
  int32_t code = 0;
};

struct CFieldCodeChoices {
  std::vector<CFieldCodeEntry> entries;
  int selected = -1;  // -1 when there are no entries
};

// Company types 1 to 4 have a table for each field-code column; any other type, or another column, none. Every
// row is taken with showAll or an empty typed text, else the rows whose field text or description begins with it
// (case ignored; '*' any run, '?' one character, '\' the next literally). The only entry is selected, else the
// first whose field text equals the typed text, else the first.
CFieldCodeChoices CollectFieldCodeChoices(int32_t companyType, int col, const char* typed, bool showAll);

// The field text of an entry: its text up to the first tab.
CString FieldTextOfEntry(const CString& entryText);
