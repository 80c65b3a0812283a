#include "tests/forms/engine/formtestkit.h"

IMPLEMENT_DYNCREATE(CFieldForm, CBlkData)
