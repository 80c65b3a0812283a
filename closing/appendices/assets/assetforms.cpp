#include "closing/appendices/assets/assetforms.h"

#include "closing/appendices/assets/blk016.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterAssetForms() { SetFormClass(kBlk016Type, RUNTIME_CLASS(CBlk016)); }
