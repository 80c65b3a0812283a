// The appendix's accounts: the sign rule of its balances, the account check of account-number fields and the
// links of fields to accounts.

#include <cstdlib>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

namespace {

// The leading whole number of a text; 0 when it begins with no digit.
int32_t LeadingNumber(const char* text) {
  int64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (number < 1000000000) number = number * 10 + (*text - '0');
  return int32_t(number);
}

int32_t MainAccountOf(int32_t account) {
  while (account >= 10000) account /= 10;
  return account;
}

}  // namespace

bool CBlkData2::KeepsBookedSign() {
  if (GetFormType() == 1) {
    if (statementRowKey == -1) return true;
    return GetAppendixServices().TopRowAssetSide(statementRowKey).value_or(true);
  }
  auto* parent = dynamic_cast<CBlkData2*>(GetParentForm());
  if (!parent || parent == this) return true;
  return parent->KeepsBookedSign();
}

bool CBlkData2::NegatesAccount(int32_t account) {
  const int32_t main = MainAccountOf(account);
  if (main >= 3000 && main <= 3999) return true;
  return !KeepsBookedSign();
}

CNum2 CBlkData2::SignedBalance(int32_t account, const CNum2& balance) {
  return NegatesAccount(account) ? BlkNegateKeepNull2(balance) : balance;
}

CNum2 CBlkData2::GetAccountBalance(int32_t account) {
  if (account == 0) return CNum2();
  return SignedBalance(account, GetKontoHanterare().GetBalance(account));
}

CNum2 CBlkData2::GetAccountBookedBalance(int32_t account) {
  if (account == 0) return CNum2();
  return SignedBalance(account, GetKontoHanterare().GetBookedBalance(account));
}

CNum2 CBlkData2::GetAccountBalancePrevYear(int32_t account) {
  return SignedBalance(account, GetKontoHanterare().GetPreviousYearBalance(account));
}

void CBlkData2::FillAccountRow(int32_t account, CBlkString& name, CNum& amount) {
  CKontoHanterare& accounts = GetKontoHanterare();
  name.AssignString(accounts.GetAccountName(account));
  amount.Assign(SignedBalance(account, accounts.GetBalance(account)));
}

void CBlkData2::FillAccountRowConverted(int32_t account, CBlkString& name, CNum& amount) {
  CKontoHanterare& accounts = GetKontoHanterare();
  name.AssignString(accounts.GetAccountName(account));
  CNum0 whole;
  whole.AssignRounded(accounts.GetBalance(account), false, 0);
  amount.Assign(NegatesAccount(account) ? BlkNegateKeepNull0(whole) : whole);
}

bool CBlkData2::CheckAccountField(int fieldId) {
  if (accountCommandRunning) return false;
  char buffer[11] = {};
  if (!GetFieldText(fieldId, nullptr, nullptr, buffer, sizeof buffer, nullptr)) return false;
  CString text = buffer;
  int32_t account = LeadingNumber(text);
  CKontoHanterare& accounts = GetKontoHanterare();
  // A closing being read keeps the numbers it was saved with: no one is there to answer while a load runs, and a
  // file that turns out damaged further on must not have changed the chart.
  const bool loading = loadingFileVersion != -1;
  // Escape on either question answers Nej.
  if (account != 0 && !loading && !accounts.AccountExists(account)) {
    if (createAccountsDirectly) {
      const bool yes =
          PMessageBoxQuestion(Format("Konto '%s' finns inte. Vill du skapa ett konto i kontoplanen?", text),
                              AppendixQuestion::kYesNo, 1, AppendixQuestion::kNo) == AppendixQuestion::kYes;
      account = yes ? GetAppendixServices().CreateAccount(account) : 0;
      if (account != 0) text = Format("%d", account);
    } else {
      const bool yes =
          PMessageBoxQuestion(Format("Konto '%s' finns inte. Vill du välja/skapa ett konto i kontoplanen?", text),
                              AppendixQuestion::kYesNo, 1, AppendixQuestion::kNo) == AppendixQuestion::kYes;
      const std::optional<CString> chosen = yes ? GetAppendixServices().ChooseAccount(text) : std::nullopt;
      text = chosen ? chosen->Left(10) : CString();
      account = LeadingNumber(text);
    }
    // Refused, left with Escape or answered with a number still unknown: the field gets back the account it had,
    // so that the question does not come back for the same text.
    if (account == 0 || !accounts.AccountExists(account)) {
      account = accounts.GetDependencies().LinkedAccount(GetFormType(), GetFormUid(), fieldId);
      if (!accounts.AccountExists(account)) account = 0;
      text = account != 0 ? Format("%d", account) : CString();
    }
    SetFieldText(fieldId, text, 1);
  }
  accounts.LinkFieldToAccount(GetFormType(), GetFormUid(), fieldId, account);
  return true;
}

bool CBlkData2::HasHeaderAccount() { return GetFormType() != kClosingAppendixFormType && UsesAccountField(); }

void CBlkData2::LinkHeaderAccount() {
  if (!HasHeaderAccount() || header_.account.IsNull()) return;
  const int32_t account = header_.account.GetValue();
  CKontoHanterare& accounts = GetKontoHanterare();
  if (account != 0 && accounts.AccountExists(account))
    accounts.LinkFieldToAccount(GetFormType(), GetFormUid(), kFieldAccount, account);
}

void CBlkData2::UnlinkAccounts(int fieldId) {
  GetKontoHanterare().UnlinkBlockFields(GetFormType(), GetFormUid(), fieldId);
}
