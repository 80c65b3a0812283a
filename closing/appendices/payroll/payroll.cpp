#include "closing/appendices/payroll/payroll.h"

#include "closing/appendices/payroll/blk021.h"
#include "closing/appendices/payroll/blk021gml.h"
#include "closing/appendices/payroll/blk021nb.h"
#include "closing/appendices/payroll/blk021nb2010.h"
#include "closing/appendices/payroll/blk021nb2011.h"
#include "closing/appendices/payroll/blk021nh.h"
#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk117common.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "closing/appendices/taxforms/formvariants.h"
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
  SetFormClass(pay117::kType117, RUNTIME_CLASS(CBlk021NH_2010));
  SetFormClass(pay117::kType122, RUNTIME_CLASS(CBlk021NH_2011));
  SetFormClass(pay117::kType121, RUNTIME_CLASS(CBlk121));
  SetFormClass(kTypePayrollTax2010Broken, RUNTIME_CLASS(CBlk021NB_2010));
  SetFormClass(kTypePayrollTax2011Broken, RUNTIME_CLASS(CBlk021NB_2011));
}
