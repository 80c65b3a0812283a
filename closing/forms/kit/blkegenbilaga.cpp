#include "closing/forms/kit/blkegenbilaga.h"

#include "closing/forms/engine/formcatalog.h"

IMPLEMENT_DYNCREATE(CBlkEgenBilaga, CBlkData2)

void RegisterAppendixKitForms() { SetFormClass(kEgenBilagaType, RUNTIME_CLASS(CBlkEgenBilaga)); }
