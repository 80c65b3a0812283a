#include "closing/checks/appendixset.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/formfields.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"

namespace {

constexpr int kTaxDebtType = 28;         // 015
constexpr int kReserveReversalType = 71; // 060
constexpr int kTaxComputationType = 93;  // 074
constexpr int kStandardIncomeType = 101; // 110

int SetFormCount(int type) { return GetBokfData() ? GetBokfData()->GetFormCount(type) : 0; }

// The loss of one kind of appendix: the last value read, and whether the kind disagrees with itself.
struct LossOfKind {
  std::optional<CNum0> value;
  bool inconsistent = false;
};

bool LossesDiffer(const LossOfKind& a, const LossOfKind& b) {
  return a.value && b.value && a.value->IsValid() && b.value->IsValid() && a.value->GetRaw() != b.value->GetRaw();
}

}  // namespace

bool CheckTaxAllocationReserveAppendix(CCheckList& list) {
  if (SetFormCount(kStandardIncomeType) > 0) return true;
  CKontoHanterare& chart = GetKontoHanterare();
  for (int32_t base = 2110; base <= 2129; ++base) {
    CString accounts;
    chart.ListAccountsForBaseAccount(base, accounts);
    for (int n = 0;; ++n) {
      const CString account = GetToken(accounts, n, '\t');
      if (account.IsEmpty()) break;
      if (chart.GetPreviousYearBalance(std::atoi(account)).GetRaw() == 0) continue;
      list.AddCheck(std::make_unique<CMDICheck>(
          kCheckError, 15,
          "\tDet finns ingående värde på periodiseringsfonder men ingen bilaga är skapad för beräkning av "
          "schablonintäkt",
          CString(), 61554, kCmdAppendixList));
      return true;
    }
  }
  return true;
}

bool CheckLossCarryForward(CCheckList& list) {
  const struct {
    int type;
    int32_t fieldId;
    bool negated;
  } kinds[] = {{kTaxDebtType, 2141, true}, {kReserveReversalType, 3510, true}, {kTaxComputationType, 3510, false}};
  LossOfKind losses[3];
  CString numbers;
  for (int k = 0; k < 3; ++k) {
    for (int index = 0; index < SetFormCount(kinds[k].type); ++index) {
      auto* form = dynamic_cast<CBlkData2*>(GetBokfData()->GetForm(kinds[k].type, index));
      if (!form) continue;
      CNum0 value = FormAmountField(*form, kinds[k].fieldId);
      if (kinds[k].negated) CNum::NegateKeepNull(value, value);
      LossOfKind& loss = losses[k];
      if (loss.value && value.GetRaw() != loss.value->GetRaw()) loss.inconsistent = true;
      loss.value = value;
      AppendWithSeparator(numbers, ", ", form->GetAppendixNumberText());
    }
  }
  const bool differs = losses[0].inconsistent || losses[1].inconsistent || losses[2].inconsistent ||
                       LossesDiffer(losses[0], losses[1]) || LossesDiffer(losses[0], losses[2]) ||
                       LossesDiffer(losses[1], losses[2]);
  if (!differs) return true;
  SortTokens(numbers, ", ", false);
  list.AddCheck(std::make_unique<CBilageCheck>(kCheckWarning, 44,
                                               "\tVärdet på tidigare års outnyttjade underskott är inte samma.",
                                               Format("Kontrollera följande bilagor: %s.", numbers), 61578,
                                               kAppendixListFormType, 0, 0, 27));
  return true;
}

bool CheckSingleTaxDebtAppendix(CCheckList& list) {
  if (SetFormCount(kTaxDebtType) > 1)
    list.AddCheck(std::make_unique<CBilageCheck>(
        kCheckWarning, 47, "\tDu kan endast ha en bilaga av Skatteskuld/Skattefordran.",
        "Kontrollera bilagorna för Skatteskuld/Skattefordran.", 61567, kAppendixListFormType, 0, 0, 30));
  return true;
}
