#include "closing/accounts/chart/companytype.h"

#include "closing/accounts/chart/mappingxml.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/paths.h"

int32_t GetMappingCompanyType() {
  if (!GetStartState()) return 0;
  CNVAppData& company = GetCurrentCompanyData();
  const int32_t type = int(company.customerType);
  if (type != 0 || !IsStandaloneStart()) return type;
  if (company.dataFolder.IsEmpty()) return 0;
  // The data folder is the open closing's; its company's keyword file lies in the folder above it.
  const CString own = ReadCompanyType(company.dataFolder.GetString());
  if (!own.IsEmpty()) return ReadLeadingNumber(own);
  return ReadLeadingNumber(ReadCompanyType(GetParentFolder(company.dataFolder.GetString())));
}
