#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
  SetFormClass(pay117::kType117, RUNTIME_CLASS(CBlk021NH_2010));
  SetFormClass(pay117::kType122, RUNTIME_CLASS(CBlk021NH_2011));
  SetFormClass(pay117::kType121, RUNTIME_CLASS(CBlk121));
}
