#pragma once
// The tax adjustments' bench: the tax forms and the room's forms registered, accounts mapped to a field code of the
// tax return, and a form made as "Skapa ny bilaga" makes it (given its unique id, told by the tree, fetching).

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/taxadjust.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/appendices/taxforms/taxforms.h"
#include "tests/closing/appendices/bench/appendixbench.h"

class TaxAdjustBench : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterTaxForms();
    RegisterTaxAdjustForms();
  }

  // An account with its booked balance ("." decimals) on a field code of the tax return.
  CKonto& AddCoded(int32_t number, const char* balance, int32_t fieldCode) {
    CKonto& account = AddAccount(number, "Konto", balance);
    account.fieldCode2 = fieldCode;
    return account;
  }
  // The account's booked balance changed behind the forms' backs.
  static void Rebook(CKonto& account, const char* balance) {
    account.bookedBalance.SetText(balance, '.', 0);
    GetKontoHanterare().InvalidateTotals();
  }

  template <class Form>
  Form& New(int type) {
    auto& form = CreateAs<Form>(type);
    form.Hook103();
    form.FetchExternalValues();
    return form;
  }
  // What the form shows in the field of the closing's first form of the type.
  std::string ReadFirst(int type, int fieldId) {
    CBlkData* form = First(type);
    return form ? Read(*form, fieldId) : "<no form>";
  }
};
