#include "framework/values/valuetype.h"

// Out of line so that each base has one home for its virtual table.
CPTypeInfo::~CPTypeInfo() = default;
CPFormatBaseClass::~CPFormatBaseClass() = default;
