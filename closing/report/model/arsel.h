#pragma once
// The documents of the annual report (the working document's top-level headings) with a selection flag each, for
// printing, the company dialogs and the signing check; the callers set and read the flags.

#include <vector>

#include "closing/report/model/repvisitor.h"

struct CARSelEntry {
  CReportRub* rub = nullptr;
  int selected = 0;
};

class CARSel {
 public:
  // Rebuilds the list from the program's report; false only when the list cannot be allocated.
  bool CollectDocs();
  int GetSize() const { return int(data.size()); }
  CARSelEntry* GetEntry(int i) { return i >= 0 && i < GetSize() ? &data[size_t(i)] : nullptr; }

  std::vector<CARSelEntry> data;

 private:
  int CountDocs(std::vector<CARSelEntry>* store) const;
};

// Counts the top-level headings, storing them when given a list; sub-headings are not visited.
class CRepVisitorSelArDoc : public CRepVisitorAllData {
 public:
  explicit CRepVisitorSelArDoc(std::vector<CARSelEntry>* store) : sel(store) {}
  void VisitRub(CReportRub& rub) override;

  std::vector<CARSelEntry>* sel;
  int size = 0;
};
