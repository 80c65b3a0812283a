/*
 * Registers the four equity forms in the form catalog, pairing each type number with the runtime
 * class from which a form object can be created.
 */
#include "closing/appendices/equity/equityforms.h"

#include "closing/appendices/equity/blk035.h"
#include "closing/appendices/equity/blk051.h"
#include "closing/appendices/equity/blk052.h"
#include "closing/appendices/equity/blk053.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterEquityForms() {
  SetFormClass(kBlk035Type, RUNTIME_CLASS(CBlk035));
  SetFormClass(kBlk051Type, RUNTIME_CLASS(CBlk051));
  SetFormClass(kBlk052Type, RUNTIME_CLASS(CBlk052));
  SetFormClass(kBlk053Type, RUNTIME_CLASS(CBlk053));
}
