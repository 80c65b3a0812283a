/*
 * Pairs seven form types with their runtime classes through SetFormClass. The type number and the
 * class on a line must belong to the same form, and a further form of this group needs its own
 * line and its header included above.
 */
#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk020.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/assets/blk022plan.h"
#include "closing/appendices/assets/blk040.h"
#include "closing/appendices/assets/blk037.h"
#include "closing/appendices/assets/c036.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterDepreciationForms() {
  SetFormClass(kBlk020Type, RUNTIME_CLASS(CBlk020));
  SetFormClass(kBlk040Type, RUNTIME_CLASS(CBlk040));
  SetFormClass(kC036Type, RUNTIME_CLASS(C036));
  SetFormClass(kBlk037Type, RUNTIME_CLASS(CBlk037));
  SetFormClass(kBlk022Type, RUNTIME_CLASS(CBlk022));
  SetFormClass(kBlk022DPlanType, RUNTIME_CLASS(CBlk022DPlan));
  SetFormClass(kBlk022PlanType, RUNTIME_CLASS(CBlk022Plan));
}
