#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021gml.h"
#include "closing/appendices/payroll/blk021nb.h"
#include "closing/appendices/payroll/blk021nh.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
  SetFormClass(kType021NB, RUNTIME_CLASS(CBlk021NB));
  SetFormClass(kType021NB_2008, RUNTIME_CLASS(CBlk021NB_2008));
  SetFormClass(kType021NB_2009, RUNTIME_CLASS(CBlk021NB_2009));
  SetFormClass(kType021NB_2009_2, RUNTIME_CLASS(CBlk021NB_2009_2));
  SetFormClass(kType021, RUNTIME_CLASS(CBlk021));
  SetFormClass(kType021Gml, RUNTIME_CLASS(CBlk021Gml));
  SetFormClass(kType021NH, RUNTIME_CLASS(CBlk021NH));
  SetFormClass(kType021NH_2008, RUNTIME_CLASS(CBlk021NH_2008));
  SetFormClass(kType021NH_2009, RUNTIME_CLASS(CBlk021NH_2009));
}
