#pragma once
// The company type that decides which field codes apply: 1 limited company or economic association, 2 non-profit
// association or foundation, 3 trading or limited partnership, 4 sole proprietorship, 0 none chosen.

#include <cstdint>

#include "platform/base/cstring.h"

// The current company's type; when that is 0 in a standalone start, the type of its company keyword file.
int32_t GetMappingCompanyType();
