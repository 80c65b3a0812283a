#pragma once
// The field check: when a company field changes, every finished heading of the annual report whose active
// alternative or one of whose texts refers to the field becomes changed after finished, so that the user reviews
// the text again. Only headings with a document id are checked; the others, and finished headings that do not
// refer to the field, are looked into further (their alternative and sub-headings).

#include <vector>

#include "closing/report/model/repvisitor.h"

class CRepVisitorCheckField : public CRepVisitorAllData {
 public:
  explicit CRepVisitorCheckField(std::vector<CString> fieldNames) : names(std::move(fieldNames)) {}

  void VisitRub(CReportRub& rub) override;

  // Whether the text, read as the report reads its fields, refers to one of the names (case ignored).
  bool RefersToNames(const CString& text) const;

  std::vector<CString> names;
  int changed = 0;  // the headings set to changed
};

// Runs the field check for the one field over the closing's report (nothing while there is none).
void InvalidateReportFieldInReport(const char* name);
