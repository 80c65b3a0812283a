#include "closing/appendices/socialfees/foraform.h"

#include "closing/appendices/socialfees/feehelpers.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"

IMPLEMENT_DYNAMIC(CForaForm, CBlkData2)
IMPLEMENT_DYNAMIC(CForaForm2011, CForaForm)

void CForaForm::UpdateHeader() {
  CBlkData2::UpdateHeader();
  if (FeeFiscalYearChanged())
    UpdatePeriodTexts();
  else
    RefreshRates();
  UpdatePageHeaders();
}

void CForaForm::OnFieldFocus(int fieldId) {
  for (const int id : AccountIds()) {
    if (id != fieldId) continue;
    if (const int32_t account = FeeAccountIn(*this, id)) GetAppendixServices().ShowAccountInTracker(account);
  }
}

void CForaForm::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  UpdatePageHeaders();
}

void CForaForm::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CForaForm::CheckAccountFields() {
  for (const int id : AccountIds())
    if (FeeAccountIn(*this, id) != 0) CheckAccountField(id);
}

CForaForm2011::CForaForm2011(std::span<const int> accountIds, int previousFormType)
    : accountIds_(accountIds), previousFormType_(previousFormType) {}

void CForaForm2011::FetchExternalValues() {
  FetchPreviousDeclarationItem();
  UpdatePeriodTexts();
}

void CForaForm2011::FetchPreviousDeclarationItem() {
  TakePreviousDeclarationItem(previousFormType_, previousDeclarationItem_);
}

void CForaForm2011::TakeAccrual(const CNum0& insurances, const CNum0& pensions) {
  accruedInsurances_ = insurances;
  accruedPensions_ = pensions;
  if (accrualPaidAtFiling_.GetValue() != 0) {
    accruedInsurances_ = accruedInsurances_ + accruedPensions_;
    accruedPensions_.SetNull();
  }
  accrued_ = accruedInsurances_ + accruedPensions_;
  insuranceAccrual_ = accruedInsurances_;
  pensionAccrual_ = accruedPensions_;
}

void CForaForm2011::TakeTotals(const CNum0& declarationItem) {
  total_ = totalInsurances_ + totalPensions_;
  declarationItem_ = declarationItem;
  const CNum0 change = declarationItem_ - previousDeclarationItem_;
  SplitDeclarationChange(change, declarationIncrease_, declarationDecrease_);
  if (accrualPaidAtFiling_.GetValue() != 0)
    for (CBlkNum0E* emptied : {&accruedInsurances_, &accruedPensions_, &totalInsurances_, &totalPensions_})
      emptied->SetNull();
}

int CForaForm2011::ProposeSettlement(std::vector<CKontoBelopp>& lines, const std::array<CAccountRow, 4>& accounts,
                                     const CNum0& insurance, const CNum0& pension, const CNum0& insuranceReceivable,
                                     const CNum0& pensionReceivable) {
  const CFeeProposal proposals[] = {
      {insurance, accounts[0].credit.GetValue(), accounts[0].debit.GetValue()},
      {pension, accounts[1].credit.GetValue(), accounts[1].debit.GetValue()},
      {-insuranceReceivable, accounts[2].debit.GetValue(), accounts[2].credit.GetValue()},
      {-pensionReceivable, accounts[3].debit.GetValue(), accounts[3].credit.GetValue()}};
  return ProposeFeeLines(lines, proposals);
}
