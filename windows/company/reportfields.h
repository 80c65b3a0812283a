#pragma once
// What the company pages ask of the annual report. The report refers to the company's data by field name through
// its field manager; the pages hand the company fields over, keep the free fields in step and tell the report
// which field changed so that finished headings using it are set back to changed. The annual-report room installs
// its implementation; while none is installed the pages hand nothing over and the report has no documents.

#include <vector>

#include "closing/settings/nvappdata.h"
#include "platform/base/cstring.h"

class IReportCompanyFields {
 public:
  virtual ~IReportCompanyFields() = default;
  // The field manager's company fields, in order, as (name, value) pairs.
  virtual std::vector<CUserValue> GetCompanyFields() = 0;
  virtual bool HasField(const char* name) = 0;
  // Sets the value of a field the manager has.
  virtual void SetFieldValue(const char* name, const char* value) = 0;
  virtual void AddField(const char* name, const char* value) = 0;
  virtual void RemoveField(const char* name) = 0;
  // The field keeps its value and its position.
  virtual void RenameField(const char* oldName, const char* newName) = 0;
  // The report controller copies the field manager's fields into the report document.
  virtual void StoreFieldsInDoc() = 0;
  // Told after the field check ran over the report for the field.
  virtual void InvalidateField(const char* name) = 0;
  // The number of the report's top-level documents.
  virtual int GetDocumentCount() = 0;
};

// Installs the report's fields (not owned; null: none) and answers the previous.
IReportCompanyFields* SetReportCompanyFields(IReportCompanyFields* fields);
IReportCompanyFields* GetReportCompanyFields();

// Tells the report that the company field changed: every finished heading whose active alternative or text refers
// to the field becomes changed after finished; nothing without a report.
void InvalidateReportField(const char* name);
// Sets the field's value when the manager has it, else adds it with the value.
void SetReportField(const char* name, const char* value);

// The 21 company fields the page hands over by itself; a free field never takes one of these names (any case).
bool IsFixedCompanyFieldName(const char* name);
// Hands the company record's fields to the report, in the report's order ("Antal anst" and "Antal anst fg år" as
// the whole-number sums of women and men), then its free fields.
void PushCompanyFieldsToReport(const CNVAppData& company);
// The decimal text of the sum of two texts each read as a whole number.
CString WholeNumberSumText(const char* a, const char* b);
