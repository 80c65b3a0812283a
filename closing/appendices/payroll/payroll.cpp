#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021gml.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterPayrollTaxForms() {
  SetFormClass(kType021, RUNTIME_CLASS(CBlk021));
  SetFormClass(kType021Gml, RUNTIME_CLASS(CBlk021Gml));
}
