#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk021nh.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
  SetFormClass(kType021NH, RUNTIME_CLASS(CBlk021NH));
  SetFormClass(kType021NH_2008, RUNTIME_CLASS(CBlk021NH_2008));
  SetFormClass(kType021NH_2009, RUNTIME_CLASS(CBlk021NH_2009));
}
