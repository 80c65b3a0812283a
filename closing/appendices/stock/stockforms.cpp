#include "closing/appendices/stock/stockforms.h"

#include "closing/appendices/stock/blk023.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterStockForms() {
  SetFormClass(kBlk023Type, RUNTIME_CLASS(CBlk023));
  SetFormClass(kBlk023GmlType, RUNTIME_CLASS(CBlk023Gml));
}
