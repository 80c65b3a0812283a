#pragma once
// The appendix template "bilagor.mal": the sub-appendices the create dialog offers, each with its depth, name,
// form code and the account ranges it belongs to. The file is a keyword file read raw; only "#TREE_DOC" lines
// count: level (3 is the top), name, code (optionally "." and a variant), ranges ("1510-1519,1930").

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"

inline constexpr char kAppendixTemplateName[] = "bilagor.mal";
inline constexpr int32_t kTemplateTopLevel = 3;

struct CStandardListObject {
  int32_t level = 0;
  CString name;
  CString code;
  std::vector<std::pair<int32_t, int32_t>> ranges;  // (upper, lower)

  // Some range holds the account; a text that is no number counts as account 0.
  bool ContainsAccount(const char* account) const;
  bool ContainsAccount(int32_t account) const;
  // The catalog form type of the code's part before ".", -1 when none.
  int32_t FormType() const;
  // The name as the list shows it: (level - 3) times a no-break space and two blanks before it.
  CString IndentedName() const;
};

// Reads the template; false (and no entries) when the file cannot be opened or read.
bool LoadStandardList(const char* path, std::vector<CStandardListObject>& entries);
// The form type whose catalog code equals the code before its first "." (letter case ignored); -1 when none.
int32_t FindFormTypeByCode(const char* code);
// The property kind a code names after its "." for the property forms 127, 129 and 130; -1 when none.
int PropertyKindFromCode(int32_t formType, const char* code);
// A title from a list: leading no-break spaces and blanks removed.
CString TrimListTitle(const char* text);
