/*
 * Ties the form types 016, 017 and 018 to their runtime classes in the form catalog, for creation
 * by type.
 */
#include "closing/appendices/assets/assetforms.h"

#include "closing/appendices/assets/blk016.h"
#include "closing/appendices/assets/blk017.h"
#include "closing/appendices/assets/blk018.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterAssetForms() {
  SetFormClass(kBlk016Type, RUNTIME_CLASS(CBlk016));
  SetFormClass(kBlk017Type, RUNTIME_CLASS(CBlk017));
  SetFormClass(kBlk018Type, RUNTIME_CLASS(CBlk018));
}
