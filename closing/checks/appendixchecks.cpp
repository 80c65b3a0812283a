#include "closing/checks/appendixchecks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/formfields.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkvariabler.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/values/format.h"

namespace {

constexpr char kAppendixLedgerText[] = "\tDifferens mellan bilaga och saldo enligt huvudbok.";

void AddAccountDifference(CCheckList& list, int32_t account, const CNum& appendixValue, const CString& number,
                          const CString& text, int32_t formType, int32_t helpTextId, int32_t chainKey) {
  const CNum2 ledger = GetKontoHanterare().GetBalance(account);
  if (!ledger.IsValid() || !appendixValue.IsValid() || ledger.GetRaw() == appendixValue.GetRaw()) return;
  CNum2 difference;
  CNum::Subtract(ledger, appendixValue, difference);
  if (difference.GetRaw() < 0) CNum::NegateNum(difference, difference);
  list.AddCheck(std::make_unique<CBilageCheck>(
      kCheckWarning, 38, kAppendixLedgerText,
      Format("%s %s: Differens på konto %d: %E", number, text, int(account), difference), helpTextId, formType, 0,
      0, chainKey));
}

// Which fields a form compares: its account, its value, and a value that replaces it negated when not zero.
struct LedgerFields {
  int32_t accountField;
  int32_t valueField;
  int32_t negatedField;
  bool property;
};

bool CheckFormLedger(CCheckList* list, CBlkData2* form, const LedgerFields& fields) {
  if (!list || !form) return true;
  const int32_t account = FormAccountField(*form, fields.accountField);
  if (account == 0) return true;
  CNum0 value = FormAmountField(*form, fields.valueField);
  if (fields.negatedField != -1) {
    const CNum0 replacing = FormAmountField(*form, fields.negatedField);
    if (replacing.HasValue() && replacing.GetRaw() != 0) CNum::NegateNum(replacing, value);
  }
  const CString number = form->GetAppendixNumberText();
  const CString text = AppendixTitleText(*form);
  if (fields.property)
    CheckPropertyAccountDifference(*list, account, value, number, text, form->GetFormType());
  else
    CheckAppendixAccountDifference(*list, account, value, number, text, form->GetFormType());
  return true;
}

}  // namespace

bool CheckAppendixAccountNumber(CCheckList& list, CBlkData2* form, int32_t account, int32_t fieldId) {
  if (!form) return false;
  if (GetKontoHanterare().AccountExists(account)) return true;
  const CString number = form->GetAppendixNumberText();
  list.AddCheck(std::make_unique<CBilageCheck>(
      kCheckWarning, 23, number + "\tKontonummer ej angivet i kontonummerfältet",
      number + " " + AppendixTitleText(*form),
      61151, form->GetFormType(), form->GetIndex(), fieldId, 2));
  return false;
}

bool CheckAppendixAgainstLedger(CCheckList& list, CBlkData2* form) {
  if (!form) return true;
  std::vector<CKontoBelopp> lines;
  if (form->ProposeClosingTransactions(lines) <= 0 || lines.empty()) return true;
  CNum2 amount = lines.front().amount;
  if (amount.GetRaw() < 0) CNum::NegateNum(amount, amount);
  const CString number = form->GetAppendixNumberText();
  const CString text = AppendixTitleText(*form);
  const bool zero = amount.GetRaw() == 0;
  list.AddCheck(std::make_unique<CBilageCheck>(
      kCheckWarning, zero ? 22 : 21, kAppendixLedgerText,
      zero ? Format("%s %s", number, text) : Format("%s %s. Differens %E", number, text, amount), 61150,
      form->GetFormType(), form->GetIndex(), 0, 1));
  return false;
}

bool CheckAppendixAccountAndLedger(CCheckList& list, CBlkData2* form, int32_t account, int32_t fieldId) {
  if (!CheckAppendixAccountNumber(list, form, account, fieldId)) return false;
  return CheckAppendixAgainstLedger(list, form);
}

bool CheckAppendixAgainstLedgerPrevYear(CCheckList& list, CBlkData2* form, CNum2 ledger, CNum2 appendix,
                                        int32_t fieldId) {
  if (!form || !ledger.IsValid() || !appendix.IsValid() || ledger.GetRaw() == appendix.GetRaw()) return true;
  CNum2 difference;
  CNum::Subtract(appendix, ledger, difference);
  list.AddCheck(std::make_unique<CBilageCheck>(
      kCheckWarning, 24, "\tDifferens mellan bilaga och saldo föregående år enligt huvudbok.",
      Format("%s %s. Differens %E", form->GetAppendixNumberText(), AppendixTitleText(*form), difference), 61537,
      form->GetFormType(), form->GetIndex(), fieldId, 18));
  return true;
}

void CheckAppendixAccountDifference(CCheckList& list, int32_t account, CNum0 appendixValue,
                                    const CString& appendixNumber, const CString& appendixText, int32_t formType) {
  AddAccountDifference(list, account, appendixValue, appendixNumber, appendixText, formType, 61562, 23);
}

void CheckPropertyAccountDifference(CCheckList& list, int32_t account, CNum0 appendixValue,
                                    const CString& appendixNumber, const CString& appendixText, int32_t formType) {
  CNum::NegateKeepNull(appendixValue, appendixValue);
  AddAccountDifference(list, account, appendixValue, appendixNumber, appendixText, formType, 61579, 28);
}

bool CheckRowFormLedger(CCheckList* list, CBlkData2* form) {
  return !list || !form || CheckAppendixAccountAndLedger(*list, form, form->GetHeaderAccountNumber(), kFieldAccount);
}

bool CheckRollForwardLedger(CCheckList* list, CBlkData2* form) {
  if (!list || !form) return true;
  constexpr int32_t kOpeningTotal = 1050;
  const int32_t account = form->GetHeaderAccountNumber();
  const bool clean = CheckAppendixAccountAndLedger(*list, form, account, kFieldAccount);
  const int32_t lastPage = std::max(form->GetPageCount() - 1, 0);
  const CNum2 opening = FormAmountField(*form, lastPage * kPageIdStep + kOpeningTotal);
  return CheckAppendixAgainstLedgerPrevYear(*list, form, form->GetAccountBalancePrevYear(account), opening,
                                            kFieldAccount) &&
         clean;
}

bool CheckBlk021NHLedger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1280, 1300, -1, false});
}
bool CheckBlk021NBLedger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1280, 1300, -1, false});
}
bool CheckUpplupnaSocAvg2010Ledger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1604, 2210, -1, false});
}
bool CheckUpplupnaSocAvg2010bLedger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1604, 2210, -1, false});
}
bool CheckUpplupnaSocAvg2011Ledger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1860, 3770, 3771, false});
}
bool CheckUpplupnaSocAvg2011bLedger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {1860, 6070, 6071, false});
}
bool CheckPropertyCollectionLedger(CCheckList* list, CBlkData2* form) {
  return CheckFormLedger(list, form, {22290, 22300, -1, true});
}
