#include "closing/appendices/taxforms/taxforms.h"

#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk015gml.h"
#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/blk075.h"
#include "closing/appendices/taxforms/losscarryforward.h"
#include "closing/document/file/loadrepairs.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterTaxForms() {
  SetFormClass(kTypeBlk015, RUNTIME_CLASS(CBlk015));
  SetFormClass(kTypeBlk015Gml, RUNTIME_CLASS(CBlk015Gml));
  SetFormClass(kTypeBlk060, RUNTIME_CLASS(CBlk060));
  SetFormClass(kTypeBlk074, RUNTIME_CLASS(CBlk074));
  SetFormClass(kTypeBlk075, RUNTIME_CLASS(CBlk075));
  SetOlderFileFormRepair("loss carried forward", SpreadLossOfOlderFile);
}
