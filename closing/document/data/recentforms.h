#pragma once
// CRecentForms: the form blocks used most recently, as (form type, index) pairs, newest first. The list has no
// limit in memory; the closing file keeps the newest few.

#include <vector>

class CRecentForms {
 public:
  // Ignored when either is -1; otherwise every equal pair goes and the pair comes first.
  void Push(int type, int index);
  // Removes every equal pair; answers the count before.
  int Remove(int type, int index);
  // The pair at position i (0 = newest), or -1, -1 past the end.
  void Get(int i, int& type, int& index) const;
  int GetCount() const { return int(pairs_.size()); }
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    int type;
    int index;
  };
  std::vector<Pair> pairs_;
};
