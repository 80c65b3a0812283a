#pragma once
// CListSearchBase: what the column search popup asks of the list or grid it searches. Lists save and restore
// their selection around a search; grids move their current cell to the first row that matches.

class CString;

// The characters that start a search: a to z, A to Z, 0 to 9 and the Swedish letters Å Ä Ö å ä ö (Windows-1252).
inline bool IsListSearchChar(unsigned ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
  return ch == 0xC4 || ch == 0xC5 || ch == 0xD6 || ch == 0xE4 || ch == 0xE5 || ch == 0xF6;
}

class CListSearchBase {
 public:
  virtual ~CListSearchBase() = default;
  // The popup opened: remember what a cancelled search returns to.
  virtual void SaveState() = 0;
  // The search was cancelled.
  virtual void RestoreState() = 0;
  // Moves to the first row whose text in the column begins with the text.
  virtual void SearchText(int column, const CString& text) = 0;
};
