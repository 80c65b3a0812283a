/*
 * Walks the report twice with the same visitor, first to count the top-level headings, then to
 * store them.
 */
#include "closing/report/model/arsel.h"

#include <new>

bool CARSel::CollectDocs() {
  data.clear();
  const int count = CountDocs(nullptr);
  if (count == 0) return true;
  std::vector<CARSelEntry> entries;
  try {
    entries.reserve(size_t(count));
  } catch (const std::bad_alloc&) {
    // The list was cleared first, so a failure leaves it empty, not stale.
    return false;
  }
  CountDocs(&entries);
  data = std::move(entries);
  return true;
}

int CARSel::CountDocs(std::vector<CARSelEntry>* store) const {
  CRepVisitorSelArDoc visitor(store);
  visitor.VisitCtrl(GetReportCtrl());
  return visitor.size;
}

// Counts without a list too, as the first pass needs.
void CRepVisitorSelArDoc::VisitRub(CReportRub& rub) {
  if (sel) sel->push_back(CARSelEntry{&rub, 0});
  ++size;
}
