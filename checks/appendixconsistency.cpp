/*
 * Checks tax appendices for the wrong form variant and for faulty tax allocation reserve entries.
 * Each check takes one form, compares it with the fiscal year, the company type or its own fields,
 * and appends what it finds to the caller's list. Wrong-variant findings go through
 * AddListFinding, while the reserve check builds its own because they carry the form's own type.
 * The result does not tell whether a finding was added: a faulty form also gives true.
 */
#include "checks/appendixconsistency.h"

#include <memory>

#include "accounts/kontohanterare.h"
#include "checks/ccheck.h"
#include "checks/formfields.h"
#include "closingdata/basebokfdata.h"
#include "forms/kit/blkdata2.h"
#include "framework/values/format.h"
#include "settings/startstate.h"

namespace {

// An appendix-list finding: the list of appendices opens, not the form.
constexpr int32_t kConsistencyListType = 70;

struct YearTypeRule {
  int formType;
  bool calendarForm;   // wrong in a broken year; else wrong in a calendar year
  bool payrollWording; // "Löneskatt" alone, else "Löneskatt-/avkastningsskatt"
};

// A form type stands here once at most, so the search can stop at its first match. A type that is
// not in the table passes unchecked.
constexpr YearTypeRule kYearTypeRules[] = {
    {122, true, true},   {123, false, true},  {117, true, false}, {94, true, false},  {107, true, false},
    {112, true, false},  {119, false, false}, {95, false, false}, {108, false, false}, {113, false, false},
    {114, false, false},
};

// Compares month and day only. Without a closing it answers true, so calendar forms then pass and
// broken-year forms get the warning.
bool IsCalendarFiscalYear() {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return true;
  const CPDate& start = closing->fiscalYearStart;
  const CPDate& end = closing->fiscalYearEnd;
  return start.GetMonth() == 1 && start.GetDay() == 1 && end.GetMonth() == 12 && end.GetDay() == 31;
}

// The list takes ownership of the finding. The chain key is passed separately from the id, and the
// two can differ, as with id 35 and key 21.
void AddListFinding(CCheckList& list, int32_t kind, int32_t id, const CString& text, const CString& reference,
                    int32_t helpTextId, int32_t chainKey) {
  list.AddCheck(std::make_unique<CBilageCheck>(kind, id, text, reference, helpTextId, kConsistencyListType, 0, 0,
                                               chainKey));
}

}  // namespace

// False only for a null list or form; the two checks below answer true in that case.
bool CheckPayrollTaxAppendixYearType(CCheckList* list, CBlkData2* form) {
  if (!list || !form) return false;
  const bool calendarYear = IsCalendarFiscalYear();
  for (const YearTypeRule& rule : kYearTypeRules) {
    if (rule.formType != form->GetFormType()) continue;
    // Form 122 has calendarForm true: a year from 1 January to 31 December matches and adds
    // nothing, while 1 July to 30 June does not match and gives warning 17. Form 123 works the
    // other way round and gives warning 18.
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
  // Only two pairs are wrong: the partnership form 110 in a company of type 1, and the limited
  // company form 75 in one of type 3. Other company types get no finding for either form.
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
  // An amount that is not valid skips the comparison. Equal amounts pass: with a maximum of
  // 250000, an allocation of 250000 is accepted and 250001 is an error.
  if (maximum.IsValid() && allocation.IsValid() && maximum.Compare(allocation) < 0)
    list->AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, 45, "\tFör stor avsättning till periodiseringsfond.",
        Format("%s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning.", number, text),
        61580, form->GetFormType(), 0, 0, 29));
  // The account check needs both amounts filled in. It is independent of the maximum above, so one
  // form can get both errors.
  if (FormAmountField(*form, 10020).IsNull() || allocation.IsNull()) return true;
  const int32_t combined = GetKontoHanterare().FindAccountByBaseAccount(8810);
  // One match is enough: the error comes if either account field holds the account found for base
  // account 8810.
  if (combined == FormAccountField(*form, 12010) || combined == FormAccountField(*form, 920))
    list->AddCheck(std::make_unique<CBilageCheck>(
        kCheckError, 39, "\tKonto 8810 har använts för återföring/avsättning till periodiseringsfond.",
        Format("%s %s: För att få en korrekt beräkning använd konto 8819 (återföring) och konto 8811(avsättning).",
               number, text),
        61563, form->GetFormType(), 0, 0, 24));
  return true;
}
