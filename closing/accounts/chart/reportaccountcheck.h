#pragma once
// The annual report's headings as the chart marks them when accounts change: a finished heading (one with a
// document id) whose chosen alternative refers to one of the changed accounts becomes changed, so that the user
// looks at its text again; its sub-headings are then not visited, as the heading as a whole is to be read again.
// The report model implements the two interfaces and registers the closing's report while it is open.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

class IReportHeading {
 public:
  virtual ~IReportHeading() = default;
  virtual CString GetDocId() const = 0;
  virtual bool IsFinished() const = 0;
  virtual void SetChanged() = 0;
  // Whether the chosen alternative refers to an account of the list, in its first table or in one of its text
  // items; false when no alternative applies. Not const: a heading without a choice makes its default choice.
  virtual bool ActiveAltUsesAnyAccount(const std::vector<int32_t>& accounts) = 0;
  // The sub-headings visited after the chosen alternative.
  virtual int GetSubHeadingCount() const = 0;
  virtual IReportHeading* GetSubHeading(int index) = 0;
};

class IReportDocument {
 public:
  virtual ~IReportDocument() = default;
  virtual bool IsLoaded() const = 0;
  virtual int GetHeadingCount() const = 0;
  virtual IReportHeading* GetHeading(int index) = 0;
};

// The visitor that marks the headings of one change, constructed with the changed accounts.
class CRepVisitorCheckKonto {
 public:
  explicit CRepVisitorCheckKonto(std::vector<int32_t> accounts) : accounts_(std::move(accounts)) {}

  // A document that is not loaded is left alone.
  void VisitCtrl(IReportDocument* document);
  void VisitDoc(IReportDocument& document);
  void VisitRub(IReportHeading& heading);
  int GetMarkedCount() const { return marked_; }

 private:
  std::vector<int32_t> accounts_;
  int marked_ = 0;
};

// The open closing's annual report (not owned; null when it has none) and the previous one.
IReportDocument* SetClosingReport(IReportDocument* report);
IReportDocument* GetClosingReport();
