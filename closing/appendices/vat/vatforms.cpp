#include "closing/appendices/vat/vatforms.h"

#include "closing/appendices/vat/blk111.h"
#include "closing/appendices/vat/blk111_2.h"
#include "closing/appendices/vat/blkmomsrettelse.h"
#include "closing/appendices/vat/blkmomsspec.h"
#include "closing/appendices/vat/pledgeforms.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterVatForms() {
  SetFormClass(kBlk111Type, RUNTIME_CLASS(CBlk111));
  SetFormClass(kBlk111_2Type, RUNTIME_CLASS(CBlk111_2));
  SetFormClass(kBlk112Type, RUNTIME_CLASS(CBlk112));
  SetFormClass(kBlk113Type, RUNTIME_CLASS(CBlk113));
  SetFormClass(kBlkMomsRettelseType, RUNTIME_CLASS(CBlkMomsRettelse));
  SetFormClass(kBlkMomsSpecType, RUNTIME_CLASS(CBlkMomsSpec));
}
