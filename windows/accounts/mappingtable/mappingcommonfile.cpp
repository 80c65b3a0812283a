// The company a table belongs to, its mapping-table document and the common mapping-table file.

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/accounts/chart/mappingdocuments.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "framework/values/orgno.h"
#include "platform/base/resources.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

namespace {

constexpr UINT IDS_MAPPING_FILE_NAME = 61545;
constexpr UINT IDS_MAPPING_FILE_NAME_CLIENT = 61549;
constexpr UINT IDS_OVERWRITE_COMMON_TABLE = 61550;
constexpr UINT IDS_COMMON_TABLE_MADE_IN = 61551;

constexpr StringResource kCommonFileStrings[] = {
    {IDS_OVERWRITE_COMMON_TABLE,
     "Det finns redan en gemensam kopplingstabell sparad. %sVill du skriva över den?\r\n\r\nSvarar du Nej kommer "
     "den kopplingstabell som du har arbetat med nu inte att finnas tillgänglig för andra program. Svarar du Ja "
     "skrivs den redan sparade tabellen över och den du har skapat nu blir tillgänglig för andra program."},
    {IDS_COMMON_TABLE_MADE_IN, "Den tabellen är gjord i %s. "},
};
const CStringTableRegistration kCommonFileRegistration("Fjolmar2012", kCommonFileStrings);

enum OverwriteAnswer { kOverwriteYes = 1, kOverwriteNo = 2, kOverwriteCancel = 3 };

// A valid organisation number in its standard form; any other text as it stands.
CString StandardOrgNo(const CString& text) {
  CPOrgNo number;
  if (!number.SetText(text, false) || !number.HasValue()) return text;
  return number.GetText();
}

}  // namespace

void CKopplingsGridData::SetOwnCompany(const CMappingCompany& company) {
  ownCompany_ = true;
  company_ = company;
}

CMappingCompany CKopplingsGridData::GetCompany() const {
  if (!ownCompany_) return GetClosingMappingCompany();
  CMappingCompany company = company_;
  company.orgNo = StandardOrgNo(company_.orgNo);
  return company;
}

CString CKopplingsGridData::GetCommonFileName() const {
  const CMappingCompany company = GetCompany();
  const CString period = FormatCompactPeriod(company.yearStart, company.yearEnd);
  return IsStandaloneStart() ? FormatRes(IDS_MAPPING_FILE_NAME, company.orgNo, period)
                             : FormatRes(IDS_MAPPING_FILE_NAME_CLIENT, period);
}

CString CKopplingsGridData::WriteMappingDocument(const CPDate& savedOn) const {
  const CMappingCompany company = GetCompany();
  CMappingTableHeader header;
  header.chartType = GetClosingChartTypeText();
  header.companyName = company.companyName;
  header.orgNo = company.orgNo;
  header.savedOn = savedOn;
  return BuildMappingTableDocument(header, rows_);
}

void CKopplingsGridData::WriteCommonTable() {
  const CMappingCompany company = GetCompany();
  CPDate today;
  today.SetToday();
  if (CKopplingsTabell* table = GetClosingMappingTable())
    table->SaveIKT(GetMappingTableFolder(), company.orgNo, FormatCompactPeriod(company.yearStart, company.yearEnd),
                   WriteMappingDocument(today));
  SetCommonTableWritten(true);
}

bool CKopplingsGridData::SaveCommonTable(bool ask) {
  CString savedBy;
  CPDate savedOn;
  if (ask) CKopplingsTabell::ReadMappingFileSaveInfo(GetMappingTableFolder() + GetCommonFileName(), savedBy, savedOn);
  if (!savedBy.IsEmpty()) {
    const CString question = FormatRes(IDS_OVERWRITE_COMMON_TABLE, FormatRes(IDS_COMMON_TABLE_MADE_IN, savedBy));
    const int answer = PMessageBoxQuestion(question, "Ja;Nej;Avbryt", kOverwriteYes, kOverwriteCancel);
    if (answer == kOverwriteCancel) return false;
    if (answer == kOverwriteNo) return true;
  }
  WriteCommonTable();
  return true;
}
