#include "accounts/companytype.h"

#include "accounts/mappingxml.h"
#include "app/startstate.h"
#include "framework/files/siefile.h"
#include "framework/types/paths.h"

namespace {

constexpr const char* kCompanyTypeKeyword = "COMPANYTYPE";

}  // namespace

CString ReadCompanyType(const CString& companyFolder, const CString& fileName) {
  if (companyFolder.IsEmpty()) return CString();
  CString path = companyFolder;
  AddBackslash(path);
  path += fileName.IsEmpty() ? CString(kCompanyFileName) : fileName;
  CSieFile file(true);
  if (!file.OpenRead(path)) return CString();
  CString line;
  try {
    while (file.ReadLine(line)) {
      if (CSieFile::GetLabelIndex(line, kCompanyTypeKeyword) == 0) return CSieFile::GetField(line, 1);
    }
  } catch (const CFileException&) {
  }
  return CString();
}

int32_t GetMappingCompanyType() {
  if (!GetStartState()) return 0;
  CNVAppData& company = GetCurrentCompanyData();
  const int32_t type = int(company.customerType);
  if (type != 0 || !IsStandaloneStart()) return type;
  return ReadLeadingNumber(ReadCompanyType(company.dataFolder.GetString(), CString()));
}
