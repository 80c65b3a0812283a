#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
  SetFormClass(kTypePayrollTax2010Broken, RUNTIME_CLASS(CBlk021NB_2010));
  SetFormClass(kTypePayrollTax2011Broken, RUNTIME_CLASS(CBlk021NB_2011));
}
