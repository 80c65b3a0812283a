#pragma once
// The company type that decides which field codes apply: 1 limited company or economic association, 2 non-profit
// association or foundation, 3 trading or limited partnership, 4 sole proprietorship, 0 none chosen.

#include <cstdint>

#include "platform/base/cstring.h"

inline constexpr const char* kCompanyFileName = "BOLAG.BIN";

// The first "COMPANYTYPE" value of the company keyword file in the company folder (fileName empty: "BOLAG.BIN"),
// as text; empty when the folder is empty, the file cannot be read or holds no such record.
CString ReadCompanyType(const CString& companyFolder, const CString& fileName);

// The current company's type; when that is 0 in a standalone start, the type of its company keyword file.
int32_t GetMappingCompanyType();
