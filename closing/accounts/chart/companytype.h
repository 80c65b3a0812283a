#pragma once
// The company type that decides which field codes apply: 1 limited company or economic association, 2 non-profit
// association or foundation, 3 trading or limited partnership, 4 sole proprietorship, 0 none chosen.

#include <cstdint>

#include "platform/base/cstring.h"

// The current company's type; when that is 0 in a standalone start, the type in the keyword file of the data
// folder or of the company folder above it.
int32_t GetMappingCompanyType();
