#include "closing/appendices/socialfees/feehelpers.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/kit/constanthandler.h"
#include "framework/values/format.h"

CNum0 FeePremium(const CNum& wage, const CNum& percent) {
  CNum0 premium;
  premium.SetDouble(wage.ToDouble() * percent.ToDouble() / 100.0, false, 0);
  return premium;
}

void SetFeeRate(CBlkNum4E& field, int key, int year) {
  CNum4 percent;
  percent.SetDouble(GetConstantHandler().GetValue(key, year) * 100.0, false, 4);
  field = percent;
}

CString FeePeriodText(const CPDate& from, const CPDate& to) { return Format("%D - %D", from, to); }

void SetFeeDefaultAccount(CBlkLongE& field, int32_t baseAccount) {
  CInt found;
  GetKontoHanterare().SetUniqueAccountForBaseAccount(found, baseAccount);
  if (int(found) != 0) field = int(found);
}

int FeeStartYear() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->fiscalYearStart.IsValid() ? closing->fiscalYearStart.GetYear() : 0;
}

int FeeClosingYear() {
  const CPDate* date = FeeClosingDate();
  return date && date->IsValid() ? date->GetYear() : 0;
}

const CPDate* FeeClosingDate() {
  const CBaseBokfData* closing = GetClosingData();
  return closing ? &static_cast<const CPDate&>(closing->periodEnd) : nullptr;
}

bool FeeClosingLocked() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(0);
}

bool FeeFormIsNew() { return loadingFileVersion == -1; }
