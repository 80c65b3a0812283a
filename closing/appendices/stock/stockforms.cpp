/*
 * Ties each stock form's type number to the runtime class behind it, so that the form catalog can
 * make the form from its number alone.
 */
#include "closing/appendices/stock/stockforms.h"

#include "closing/appendices/stock/blk023.h"
#include "closing/appendices/stock/blk024.h"
#include "closing/appendices/stock/blk038.h"
#include "closing/forms/engine/formcatalog.h"

void RegisterStockForms() {
  SetFormClass(kBlk023Type, RUNTIME_CLASS(CBlk023));
  SetFormClass(kBlk023GmlType, RUNTIME_CLASS(CBlk023Gml));
  SetFormClass(kBlk024Type, RUNTIME_CLASS(CBlk024));
  SetFormClass(kBlk024GmlType, RUNTIME_CLASS(CBlk024Gml));
  SetFormClass(kBlk038Type, RUNTIME_CLASS(CBlk038));
}
