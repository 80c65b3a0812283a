/*
 * Ties each payables form type number to the runtime class the catalog makes it from; a type left
 * out here would have no class set by this room.
 */
#include "closing/appendices/payables/payableforms.h"

#include "closing/appendices/payables/blk031.h"
#include "closing/appendices/payables/blk032.h"
#include "closing/appendices/payables/blk033.h"
#include "closing/appendices/payables/blk034.h"
#include "closing/appendices/payables/blk061.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayablesForms() {
  SetFormClass(kBlk031Type, RUNTIME_CLASS(CBlk031));
  SetFormClass(kBlk032Type, RUNTIME_CLASS(CBlk032));
  SetFormClass(kBlk033Type, RUNTIME_CLASS(CBlk033));
  SetFormClass(kBlk034Type, RUNTIME_CLASS(CBlk034));
  SetFormClass(kBlk061Type, RUNTIME_CLASS(CBlk061));
}
