#pragma once
// The stored mapping table a new closing starts from: the company's common mapping-table file of the new fiscal
// year, else of the previous year or an earlier one, taken into the new chart when it was saved for the same
// chart. The start guide calls it with what its company and basic-data pages hold.

#include "framework/values/date.h"
#include "platform/base/cstring.h"

struct CNewClosingMappingSource {
  CString orgNo;
  CString companyName;
  CString closingName;
  CPDate yearStart;
  CPDate yearEnd;
  CPDate previousYearStart;
  CPDate previousYearEnd;
};

// The path of the file found, empty when none was. Quiet leaves the chart alone and only lets the mapping
// service read the file's chart of accounts.
CString LoadMappingTableForNewClosing(const CNewClosingMappingSource& source, bool quiet);

// The mapping-table document of the file through the closing's mapping service, when the service read it and it
// was saved for the closing's chart: another chart's base accounts would map the accounts wrongly.
bool ReadMappingTableOfClosingChart(const CString& path, CString& document);
