#pragma once
// CListSearchBase: what the column search popup asks of the list or grid it searches. Lists save and restore
// their selection around a search; grids move their current cell to the first row that matches.

class CString;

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
