/*
 * Finds a stored mapping table by building the file name the grid would give it for a year and
 * testing whether that file exists, going back year by year. A file found is read through the
 * closing's mapping service and used only if its header names the closing's chart type.
 */
#include "windows/programlinks/newclosingmapping.h"

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/settings/settings.h"
#include "framework/filesystem/paths.h"
#include "framework/values/orgno.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"
#include "windows/accounts/mappingtable/mappingcompany.h"

namespace {

// Stored mapping tables are not looked for before the first year any program wrote them.
constexpr int kFirstMappingYear = 1996;

// The company is taken by value because its years are overwritten for each attempt; the file name
// depends on them through the grid.
CString CommonFilePath(CKopplingsGridData& grid, CMappingCompany company, const CPDate& start, const CPDate& end) {
  company.yearStart = start;
  company.yearEnd = end;
  grid.SetOwnCompany(company);
  return GetMappingTableFolder() + grid.GetCommonFileName();
}

// The same day one year earlier; false for a day the earlier year lacks (29 February).
bool OneYearBack(CPDate& date) {
  CPDate earlier;
  if (!earlier.Set(date.GetYear() - 1, date.GetMonth(), date.GetDay()) || !earlier.HasValue()) return false;
  date = earlier;
  return true;
}

CString FindCommonFile(CKopplingsGridData& grid, const CNewClosingMappingSource& source) {
  const CMappingCompany company{source.orgNo, source.companyName, source.closingName, source.yearStart,
                                source.yearEnd};
  CString path = CommonFilePath(grid, company, source.yearStart, source.yearEnd);
  if (FileExists(path)) return path;
  CPDate start = source.previousYearStart, end = source.previousYearEnd;
  // A previous year starting 2020-01-01 is tried as 2020, 2019 and so on down to 1996. An end date
  // of 29 February stops the search after its own year.
  while (start.HasValue() && start.GetYear() >= kFirstMappingYear) {
    path = CommonFilePath(grid, company, start, end);
    if (FileExists(path)) return path;
    if (!OneYearBack(start) || !OneYearBack(end)) break;
  }
  return CString();
}

}  // namespace

bool ReadMappingTableOfClosingChart(const CString& path, CString& document) {
  CKopplingsTabell* table = GetClosingMappingTable();
  if (path.IsEmpty() || !table || !table->LoadIKT(path, document)) return false;
  CString companyName, chartType;
  CPOrgNo orgNo;
  CKopplingsTabell::ReadMappingFileHeader(document, companyName, orgNo, chartType);
  return !chartType.IsEmpty() && chartType.CompareNoCase(GetClosingChartTypeText()) == 0;
}

CString LoadMappingTableForNewClosing(const CNewClosingMappingSource& source, bool quiet) {
  CKopplingsGridData grid;
  if (!quiet) grid.LoadRows(nullptr, -1);
  const CString path = FindCommonFile(grid, source);
  CString document;
  // The path is returned even when the document is refused, so a non-empty result does not prove
  // that the table was used.
  if (!ReadMappingTableOfClosingChart(path, document)) return path;
  if (!quiet) {
    grid.ApplyProposals(document);
    grid.ApplyToChart();
  }
  GetClosingMappingTable()->ParseKontoplan(document);
  return path;
}
