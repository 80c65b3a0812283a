#include "closing/appendices/taxforms/taxrules.h"

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/fieldaccess.h"

CNum YearsTax(const CNum& base, const CNum2& ratePercent, int decimals) {
  CNum0 wholeBase;
  wholeBase.AssignRounded(base, true, 0);
  if (!base.IsValid()) wholeBase.SetInvalid();
  CNum6 product;
  CNum::MultiplyFast(wholeBase, ratePercent, product);
  CNum tax;
  if (!product.IsValid() || !ratePercent.IsValid()) {
    tax.SetInvalid();
    return tax;
  }
  CNum6 quotient;
  CNum::DivideNum(product, CNum(100), quotient, true);
  tax.AssignRounded(quotient, true, decimals);
  return tax;
}

const CNum* FormAmountField(const CBlkData* form, int fieldId) {
  if (!form) return nullptr;
  const CIDOTabEntry* entry = form->FindField(fieldId);
  return entry ? fieldaccess::AsNum(entry->value) : nullptr;
}
