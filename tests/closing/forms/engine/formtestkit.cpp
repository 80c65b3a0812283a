#include "tests/closing/forms/engine/formtestkit.h"

IMPLEMENT_DYNCREATE(CFieldForm, CBlkData)
