#include "closing/appendices/employer/employerforms.h"

#include "closing/appendices/employer/blk070_2009.h"
#include "closing/appendices/employer/companysupportforms.h"
#include "closing/appendices/employer/earlycontribution.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterEmployerForms() {
  SetFormClass(kBlk070Type, RUNTIME_CLASS(CBlk070));
  SetFormClass(kBlk070GmlType, RUNTIME_CLASS(CBlk070Gml));
  SetFormClass(kBlk070NyType, RUNTIME_CLASS(CBlk070Ny));
  SetFormClass(kBlk070_2007Type, RUNTIME_CLASS(CBlk070_2007));
  SetFormClass(kBlk070_2008Type, RUNTIME_CLASS(CBlk070_2008));
  SetFormClass(kBlk070_2009Type, RUNTIME_CLASS(CBlk070_2009));
  SetFormClass(kBlk070_2009_1Type, RUNTIME_CLASS(CBlk070_2009_1));
}
