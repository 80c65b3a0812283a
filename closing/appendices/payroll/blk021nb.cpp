#include "closing/appendices/payroll/blk021nb.h"

#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNAMIC(CBlk021NBForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk021NB, CBlk021NBForm)
IMPLEMENT_DYNCREATE(CBlk021NB_2008, CBlk021NBForm)
IMPLEMENT_DYNCREATE(CBlk021NB_2009, CBlk021NBForm)
IMPLEMENT_DYNCREATE(CBlk021NB_2009_2, CBlk021NBForm)

namespace {

// Rate-file keys of the workers' rows: by age (older, younger, the oldest group) and by income base amount (up to
// and over 7,5).
constexpr int k021NBOlderKey = 14, k021NBYoungerKey = 15, k021NBOldestKey = 16, k021NBUnderIbbKey = 17,
              k021NBOverIbbKey = 18;

constexpr C021NBWorkerRowIds k021NBAgeRowsStart[] = {
    {2069, 2070, 2071, k021NBOldestKey}, {2008, 2009, 2010, k021NBOlderKey}, {2011, 2012, 2013, k021NBYoungerKey}};
constexpr C021NBWorkerRowIds k021NBAgeRowsFollowing[] = {
    {2072, 2073, 2074, k021NBOldestKey}, {2016, 2017, 2018, k021NBOlderKey}, {2019, 2020, 2061, k021NBYoungerKey}};
// 021NB_2009 lists the following year by income base amount on its page, at the rates of the age keys.
constexpr C021NBWorkerRowIds k021NB_2009RowsFollowing[] = {{2072, 2073, 2074, k021NBOldestKey},
                                                           {2016, 2017, 2018, k021NBOlderKey}};
constexpr C021NBWorkerRowIds k021NBIbbRowsStart[] = {{2069, 2070, 2071, k021NBUnderIbbKey},
                                                     {2008, 2009, 2010, k021NBOverIbbKey}};
constexpr C021NBWorkerRowIds k021NBIbbRowsFollowing[] = {{2072, 2073, 2074, k021NBUnderIbbKey},
                                                         {2016, 2017, 2018, k021NBOverIbbKey}};

constexpr C021NBAgeLimitIds k021NBAgeLimitsBothParts[] = {{24001, true, true},  {24002, true, false},
                                                          {2065, false, true},  {2067, false, true},
                                                          {2066, false, false}, {2068, false, false}};
constexpr C021NBAgeLimitIds k021NBAgeLimits2009[] = {{24001, true, true}, {2065, false, true}, {2067, false, true}};
// 021NB_2009_2 shows no age limit but keeps the two it always had.
constexpr C021NBAgeLimitIds k021NBAgeLimits2009_2[] = {{24001, true, true}, {2065, false, true}};

constexpr C021NBEdition k021NBAgeEdition = {k021NBAgeRowsStart, k021NBAgeRowsFollowing, k021NBAgeLimitsBothParts};
constexpr C021NBEdition k021NB_2009Edition = {k021NBAgeRowsStart, k021NB_2009RowsFollowing, k021NBAgeLimits2009};
constexpr C021NBEdition k021NB_2009_2Edition = {k021NBIbbRowsStart, k021NBIbbRowsFollowing, k021NBAgeLimits2009_2};

// The shown yield-tax base was stored from this closing-file version on.
constexpr int32_t k021NBLastVersionWithoutShownYieldBase = 67;

// The fiscal-year start and the closing date when both are valid and in order.
bool UsablePeriod021NB(const CBaseBokfData& closing) {
  return closing.fiscalYearStart.IsValid() && closing.periodEnd.IsValid() &&
         !(closing.fiscalYearStart > closing.periodEnd);
}

}  // namespace

CBlk021NB::CBlk021NB() : CBlk021NBForm(kType021NB, k021NBAgeEdition, {false, false}) {}
CBlk021NB_2008::CBlk021NB_2008() : CBlk021NBForm(kType021NB_2008, k021NBAgeEdition, {true, true}) {}
CBlk021NB_2009::CBlk021NB_2009() : CBlk021NBForm(kType021NB_2009, k021NB_2009Edition, {true, true}) {}
CBlk021NB_2009_2::CBlk021NB_2009_2() : CBlk021NBForm(kType021NB_2009_2, k021NB_2009_2Edition, {true, true}) {}

CBlk021NBForm::CBlk021NBForm(int formType, const C021NBEdition& edition, CBehaviour behaviour) : behaviour_(behaviour) {
  SetFormType(formType);
  pageOne_.Bind(*this);
  pageTwo_.Bind(*this, edition);
}

int CBlk021NBForm::SetFieldText(int fieldId, const char* text, int flag) {
  const int result = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && IsAppendixHeaderId(fieldId)) UpdatePageHeaders();
  return result;
}

void CBlk021NBForm::UpdateHeader() {
  CBlkData2::UpdateHeader();
  RefreshFromFiscalYear();
  UpdatePageHeaders();
}

void CBlk021NBForm::OnFieldFocus(int fieldId) { pageOne_.ShowAccountOnFocus(fieldId); }

// The yield fraction is not stored: it is worked out from the stored dissolution date before the recalculation,
// so that a reopened closing shows the yield-tax base it was saved with.
void CBlk021NBForm::AfterLoad(int arg) {
  if (loadingFileVersion >= 0 && loadingFileVersion <= k021NBLastVersionWithoutShownYieldBase)
    pageOne_.TakeYieldBaseOfOldFile();
  UpdateYearFractions();
  CBlkData2::AfterLoad(arg);
}

void CBlk021NBForm::RefreshFromFiscalYear() {
  UpdatePeriodsAndRates();
  UpdateYearFractions();
  Calculate(C021NBPageTwo::kWorkersGroup, 2008);
}

void CBlk021NBForm::UpdatePeriodsAndRates() {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return;
  if (behaviour_.keepsPresetsWhenLocked && closing->IsLocked(0)) return;
  if (!UsablePeriod021NB(*closing)) {
    pageOne_.ClearYearValues();
    pageTwo_.ClearPresets();
    return;
  }
  pageOne_.SetUpYearValues(closing->fiscalYearStart);
  pageTwo_.Preset(closing->fiscalYearStart, closing->periodEnd);
}

// The fractions follow the closing's dates also in a locked closing.
void CBlk021NBForm::UpdateYearFractions() {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return;
  pageOne_.ComputeYearFractions(closing->fiscalYearStart, closing->periodEnd);
}

// An edit of page 2's workers recomputes from there on, one of its ITP section from the ITP premiums on; the shown
// yield-tax base only its liability; every other field the whole form.
void CBlk021NBForm::Calculate(int group, int fieldId) {
  pageOne_.CheckAccounts(group, fieldId);
  if (pageOne_.MirrorDissolutionDate(fieldId)) UpdateYearFractions();
  pageOne_.ComputeForeignInsurance(fieldId);
  const bool workers = group == 0 || group == C021NBPageTwo::kWorkersGroup;
  if (workers) pageTwo_.ComputeWorkers();
  if (workers || group == C021NBPageTwo::kItpGroup) {
    pageTwo_.ComputeItp();
    pageOne_.SetCarriedPremiums(pageTwo_.WorkersTotal(), pageTwo_.ItpTotal());
    pageOne_.ComputePayrollTax(fieldId);
    pageOne_.ComputeYieldTax();
  }
  pageOne_.ComputeYieldLiability();
}

int CBlk021NBForm::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  return pageOne_.ProposeClosingTransactions(lines);
}

void CBlk021NBForm::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageHeaders();
}

void CBlk021NBForm::AddLinkedAccounts(CCheckList& findings) { CheckPayrollTaxAppendixYearType(&findings, this); }

// The form has no header account.
bool CBlk021NBForm::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

void CBlk021NBForm::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  if (behaviour_.statusRefreshesPageTwo) UpdatePageHeaders();
}

void CBlk021NBForm::ClearValues() {
  CBlkData2::ClearValues();
  pageOne_.ClearValues();
  pageTwo_.ClearValues();
}
