#include "closing/accounts/chart/companytype.h"

#include "closing/accounts/chart/mappingxml.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"

int32_t GetMappingCompanyType() {
  if (!GetStartState()) return 0;
  CNVAppData& company = GetCurrentCompanyData();
  const int32_t type = int(company.customerType);
  if (type != 0 || !IsStandaloneStart()) return type;
  if (company.dataFolder.IsEmpty()) return 0;
  return ReadLeadingNumber(ReadCompanyType(company.dataFolder.GetString()));
}
