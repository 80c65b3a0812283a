#include "closing/appendices/socialfees/socialfees.h"

#include "closing/appendices/socialfees/socialfeetypes.h"
#include "closing/appendices/socialfees/upplupnasocavg.h"
#include "closing/appendices/socialfees/upplupnasocavg2010.h"
#include "closing/appendices/socialfees/upplupnasocavg2011.h"
#include "closing/appendices/socialfees/upplupnasocavg2011b.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterSocialFeeForms() {
  SetFormClass(kTypeUpplupnaSocAvg, RUNTIME_CLASS(CBlkUpplupnaSocAvg));
  SetFormClass(kTypeUpplupnaSocAvg_2, RUNTIME_CLASS(CBlkUpplupnaSocAvg_2));
  SetFormClass(kTypeUpplupnaSocAvg_2010, RUNTIME_CLASS(CBlkUpplupnaSocAvg_2010));
  SetFormClass(kTypeUpplupnaSocAvg_2010b, RUNTIME_CLASS(CBlkUpplupnaSocAvg_2010b));
  SetFormClass(kTypeUpplupnaSocAvg_2011, RUNTIME_CLASS(CBlkUpplupnaSocAvg_2011));
  SetFormClass(kTypeUpplupnaSocAvg_2011b, RUNTIME_CLASS(CBlkUpplupnaSocAvg_2011b));
}
