#include "accounts/companytype.h"

#include "accounts/mappingxml.h"
#include "settings/companyfiles.h"
#include "settings/startstate.h"

int32_t GetMappingCompanyType() {
  if (!GetStartState()) return 0;
  CNVAppData& company = GetCurrentCompanyData();
  const int32_t type = int(company.customerType);
  if (type != 0 || !IsStandaloneStart()) return type;
  if (company.dataFolder.IsEmpty()) return 0;
  return ReadLeadingNumber(ReadCompanyType(company.dataFolder.GetString()));
}
