#include "closing/checks/appendixconsistency.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/formfields.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/settings/startstate.h"
#include "framework/values/format.h"

namespace {


struct YearTypeRule {
  int formType;
  bool calendarForm;   // wrong in a broken year; else wrong in a calendar year
  bool payrollWording; // "Löneskatt" alone, else "Löneskatt-/avkastningsskatt"
};

constexpr YearTypeRule kYearTypeRules[] = {
    {122, true, true},   {123, false, true},  {117, true, false}, {94, true, false},  {107, true, false},
    {112, true, false},  {119, false, false}, {95, false, false}, {108, false, false}, {113, false, false},
    {114, false, false},
};

bool IsCalendarFiscalYear() {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return true;
  const CPDate& start = closing->fiscalYearStart;
  const CPDate& end = closing->fiscalYearEnd;
  return start.GetMonth() == 1 && start.GetDay() == 1 && end.GetMonth() == 12 && end.GetDay() == 31;
}

void AddListFinding(CCheckList& list, int32_t kind, int32_t id, const CString& text, const CString& reference,
                    int32_t helpTextId, int32_t chainKey) {
  list.AddCheck(std::make_unique<CBilageCheck>(kind, id, text, reference, helpTextId, kAppendixListFormType, 0, 0,
                                               chainKey));
}

}  // namespace

bool CheckPayrollTaxAppendixYearType(CCheckList* list, CBlkData2* form) {
  if (!list || !form) return false;
  const bool calendarYear = IsCalendarFiscalYear();
  for (const YearTypeRule& rule : kYearTypeRules) {
    if (rule.formType != form->GetFormType()) continue;
    if (rule.calendarForm == calendarYear) return true;
    const char* name = rule.payrollWording ? "Löneskatt" : "Löneskatt-/avkastningsskatt";
    const CString number = form->GetAppendixNumberText();
    if (rule.calendarForm)
      AddListFinding(*list, kCheckWarning, 17, Format("\tBilagan %s, brutet räkenskapsår ska användas.", name),
                     Format("%s: Bilagan %s, kalenderår används trots att fjolmaret är brutet.", number, name), 59744,
                     17);
    else
      AddListFinding(*list, kCheckWarning, 18, Format("\tBilagan %s, kalenderår ska användas.", name),
                     Format("%s: Bilagan %s, brutet används trots att fjolmaret är ett kalenderår.", number, name),
                     59743, 16);
    return true;
  }
  return true;
}

bool CheckTaxAdjustmentAppendixForm(CCheckList* list, CBlkData2* form) {
  if (!list || !form) return true;
  const int companyType = int(GetCurrentCompanyData().customerType);
  const CString number = form->GetAppendixNumberText();
  if (form->GetFormType() == 110 && companyType == 1)
    AddListFinding(*list, kCheckWarning, 35,
                   "\tBilagan Övriga skattemässiga justeringar aktiebolag (dekl) ska användas.",
                   Format("%s: Bilagan Övriga skattemässiga justeringar handelsbolag (dekl) används trots att "
                          "företaget är ett aktiebolag.",
                          number),
                   61558, 21);
  else if (form->GetFormType() == 75 && companyType == 3)
    AddListFinding(*list, kCheckWarning, 36,
                   "\tBilagan Övriga skattemässiga justeringar handelsbolag (dekl) ska användas.",
                   Format("%s: Bilagan Övriga skattemässiga justeringar aktiebolag (dekl) används trots att "
                          "företaget är ett handelsbolag.",
                          number),
                   61559, 20);
  return true;
}

bool CheckTaxAllocationReserveMaximum(CCheckList* list, CBlkData2* form) {
  if (!list || !form) return true;
  const CNum0 maximum = FormAmountField(*form, 10016);
  const CNum0 allocation = FormAmountField(*form, 10017);
  const CString number = form->GetAppendixNumberText();
  const CString text = AppendixTitleText(*form);
  if (maximum.IsValid() && allocation.IsValid() && maximum.Compare(allocation) < 0)
    list->AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, 45, "\tFör stor avsättning till periodiseringsfond.",
        Format("%s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning.", number, text),
        61580, form->GetFormType(), 0, 0, 29));
  if (FormAmountField(*form, 10020).IsNull() || allocation.IsNull()) return true;
  const int32_t combined = GetKontoHanterare().FindAccountByBaseAccount(8810);
  if (combined == FormAccountField(*form, 12010) || combined == FormAccountField(*form, 920))
    list->AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, 39, "\tKonto 8810 har använts för återföring/avsättning till periodiseringsfond.",
        Format("%s %s: För att få en korrekt beräkning använd konto 8819 (återföring) och konto 8811(avsättning).",
               number, text),
        61563, form->GetFormType(), 0, 0, 24));
  return true;
}

namespace {

// Fixed-point inequality: both valid and different.
bool FeeAmountsDiffer(const CNum& a, const CNum& b) { return a.IsValid() && b.IsValid() && a.GetRaw() != b.GetRaw(); }

CNum0 FeeSum(const CBlkData2& form, std::initializer_list<int32_t> fieldIds) {
  CNum0 sum(0);
  for (int32_t id : fieldIds) CNum::Add(sum, FormAmountField(form, id), sum);
  return sum;
}

CNum0 FeeDifference(const CBlkData2& form, int32_t minuend, int32_t subtrahend) {
  CNum0 difference;
  CNum::Subtract(FormAmountField(form, minuend), FormAmountField(form, subtrahend), difference);
  return difference;
}

bool Nh2011DiffersFrom2011Fees(const CBlkData2& nh, const CBlkData2& fees) {
  const CNum0 f1020 = FormAmountField(nh, 1020);
  const CNum0 f1030 = FormAmountField(nh, 1030);
  const CNum0 f1040 = FormAmountField(nh, 1040);
  const bool fora = FormCheckBox(fees, 1005);
  const bool both = fora && FormCheckBox(fees, 3005);
  if (fora && !both)
    return FeeAmountsDiffer(f1020, FeeSum(fees, {1550, 1560, 1610, 1620, 1630, 1640})) ||
           FeeAmountsDiffer(f1040, FormAmountField(fees, 3720)) || !f1030.IsNull();
  if (both)
    return FeeAmountsDiffer(f1020, FeeSum(fees, {1550, 1560, 1610, 1620, 1630, 1640, 3540, 3550, 3600, 3610, 3620,
                                                 3630})) ||
           !f1040.IsNull() || !f1030.IsNull();
  return FeeAmountsDiffer(f1020, FormAmountField(fees, 1770)) ||
         FeeAmountsDiffer(f1030, FeeDifference(fees, 1940, 1960)) ||
         FeeAmountsDiffer(f1040, FormAmountField(fees, 3720));
}

bool Nh2011DiffersFrom2010Fees(const CBlkData2& nh, const CBlkData2& fees) {
  return FeeAmountsDiffer(FormAmountField(nh, 1020), FormAmountField(fees, 1450)) ||
         FeeAmountsDiffer(FormAmountField(nh, 1030), FeeDifference(fees, 1702, 1704)) ||
         FeeAmountsDiffer(FormAmountField(nh, 1040), FormAmountField(fees, 4190));
}

bool Nb2011DiffersFrom2011Fees(const CBlkData2& nb, const CBlkData2& fees) {
  const std::pair<int32_t, int32_t> pairs[] = {{3440, 3090}, {3470, 3100}, {3500, 3110}, {3520, 3190},
                                               {3140, 6170}, {3200, 6180}, {3260, 6190}, {3300, 6290}};
  for (const auto& [own, other] : pairs)
    if (FeeAmountsDiffer(FormAmountField(nb, own), FormAmountField(fees, other))) return true;
  return false;
}

bool Nb2011DiffersFrom2010Fees(const CBlkData2& nb, const CBlkData2& fees) {
  return FeeAmountsDiffer(FormAmountField(nb, 3440), FormAmountField(fees, 3005)) ||
         FeeAmountsDiffer(FormAmountField(nb, 3470), FormAmountField(fees, 3006)) ||
         FeeAmountsDiffer(FormAmountField(nb, 3500), FormAmountField(fees, 3007)) ||
         FeeAmountsDiffer(FormAmountField(nb, 3140), FeeSum(fees, {2010, 2030})) ||
         FeeAmountsDiffer(FormAmountField(nb, 3200), FeeSum(fees, {2020, 2040})) ||
         FeeAmountsDiffer(FormAmountField(nb, 3260), FeeSum(fees, {2010, 2020, 2030, 2040}));
}

struct PayrollTax2011 {
  int32_t accountField, valueField, negatedField;
  int fees2011Type, fees2010Type;
  bool (*differs2011)(const CBlkData2&, const CBlkData2&);
  bool (*differs2010)(const CBlkData2&, const CBlkData2&);
};

void CheckPayrollTax2011(CCheckList& list, CBlkData2& form, const PayrollTax2011& rule) {
  const int32_t account = FormAccountField(form, rule.accountField);
  const CString number = form.GetAppendixNumberText();
  const CString text = AppendixTitleText(form);
  if (account != 0) {
    CNum0 value = FormAmountField(form, rule.valueField);
    const CNum0 replacing = FormAmountField(form, rule.negatedField);
    if (replacing.HasValue() && replacing.GetRaw() != 0) CNum::NegateNum(replacing, value);
    CheckAppendixAccountDifference(list, account, value, number, text, form.GetFormType());
  }
  const CBokfData* closing = GetBokfData();
  if (!closing) return;
  const int count2011 = closing->GetFormCount(rule.fees2011Type);
  const int count2010 = closing->GetFormCount(rule.fees2010Type);
  const bool use2011 = count2011 >= 1 && count2010 == 0;
  if (!use2011 && !(count2010 == 1 && count2011 == 0)) return;
  auto* fees = dynamic_cast<CBlkData2*>(closing->GetForm(use2011 ? rule.fees2011Type : rule.fees2010Type, 0));
  if (!fees || !(use2011 ? rule.differs2011 : rule.differs2010)(form, *fees)) return;
  list.AddCheck(std::make_unique<CBilageCheck>(
      kCheckWarning, 43, "\tDifferens mellan bilagorna",
      Format("%s %s och  %s %s.", number, text, fees->GetAppendixNumberText(), AppendixTitleText(*fees)), 61577,
      form.GetFormType(), 0, 0, 26));
}

}  // namespace

bool CheckBlk021NH2011Differences(CCheckList* list, CBlkData2* form) {
  if (list && form)
    CheckPayrollTax2011(*list, *form, {1280, 1320, 1321, 124, 116, Nh2011DiffersFrom2011Fees, Nh2011DiffersFrom2010Fees});
  return true;
}

bool CheckBlk021NB2011Differences(CCheckList* list, CBlkData2* form) {
  if (list && form)
    CheckPayrollTax2011(*list, *form, {1310, 1360, 1361, 125, 118, Nb2011DiffersFrom2011Fees, Nb2011DiffersFrom2010Fees});
  return true;
}
