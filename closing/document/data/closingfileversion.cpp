#include "closing/document/data/closingfileversion.h"

int32_t loadedFileVersion = -1;
bool incomeStatementKindDefaulted = false;
int32_t newClosingCompanyType = 0;

int32_t GetCurrentFileVersion() { return kCurrentFileVersion; }
