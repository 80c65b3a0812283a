#pragma once
// CFontNameCollection: the font families installed for the screen, in the order the system enumerates them. An
// RTF export writes one font-table entry per name and maps the faces of the print primitives to their positions;
// a face that is not installed takes the default position.

#include <vector>

#include "platform/base/cstring.h"

class CFontNameCollection {
 public:
  // Empties the list and reads the installed families; the default is the first, or -1 when there is none.
  void Load();
  void Add(const char* name);
  // The first of the ';'-separated preferred names that is installed becomes the default; false when none is.
  bool ChooseDefault(const char* preferred);

  // Position of the name, compared ignoring case; the default when it is absent.
  int Find(const char* name) const;
  // The name at the position; the default's name for a position outside the list, empty when there is none.
  CString GetName(int index) const;
  int GetCount() const { return int(names_.size()); }
  int GetDefaultIndex() const { return defaultIndex_; }
  // An export that knows its default font by position sets it here; a position outside the list is refused.
  bool SetDefaultIndex(int index);

 private:
  std::vector<CString> names_;
  int defaultIndex_ = 0;
};

// The faces an export prefers as its default, most preferred first.
inline constexpr const char* kPreferredRtfFonts = "Arial;Helvetica;Times New Roman;Times";
