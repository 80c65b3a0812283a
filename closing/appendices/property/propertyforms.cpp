#include "closing/appendices/property/propertyforms.h"

#include "closing/appendices/property/blkfastighetsamling.h"
#include "closing/appendices/property/blkfastighetub.h"
#include "closing/appendices/property/blkmomsarsvis.h"
#include "closing/appendices/property/blkschablonpfond.h"
#include "closing/appendices/property/propertytypes.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPropertyForms() {
  SetFormClass(kTypeBlk110, RUNTIME_CLASS(CBlkSchablonPFond));
  SetFormClass(kTypePropertyTaxSummary, RUNTIME_CLASS(CBlkFastighetSamling));
  SetFormClass(kTypeYearlyVat, RUNTIME_CLASS(CBlkMomsArsvis));
  for (const int type : {kTypePropertyList127, kTypePropertyList129, kTypePropertyList130})
    SetFormClass(type, RUNTIME_CLASS(CBlkFastighetUB));
}
