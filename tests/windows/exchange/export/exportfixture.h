#pragma once
// A small closing for the export's tests: a limited company with a fiscal year 2010, accounts with field codes and
// balances, its statement templates in the BIN folder, and appendices of the form types that carry tax-return
// amounts, built from a test form whose amount fields take the ids a test names.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/settings/startstate.h"
#include "framework/values/date.h"
#include "platform/base/codepage.h"
#include "tests/support/closingfixture.h"

// Amount fields under the given ids; a text field under each id of texts, to hold a text that is no number.
class CExportTestForm : public CBlkData2 {
 public:
  CExportTestForm(int formType, const char* number, const char* title, const std::vector<int32_t>& amounts,
                  const std::vector<int32_t>& texts = {}) {
    SetFormType(formType);
    header_.appendixNumber.SetTextAndNotify(number);
    header_.title.SetTextAndNotify(title);
    SetTitleText(title);
    for (int32_t id : amounts) amounts_.emplace_back().Bind(this, id, 0, kBlkNum2, 15);
    for (int32_t id : texts) texts_.emplace_back().Bind(this, id, 0, kBlkText, 50);
  }
  void Set(int32_t fieldId, const char* text) { EXPECT_EQ(SetFieldText(fieldId, text, 1), 1) << fieldId; }

 private:
  std::deque<CBlkNum2E> amounts_;
  std::deque<CBlkString> texts_;
};

class ExportClosingTest : public ClosingTest {
 protected:
  static constexpr char kFolder[] = "Data/5566778899/2010/SIE-Lager/";

  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    closing.loadedState = 1;
    closing.fiscalYearStart = CPDate(2010, 1, 1);
    closing.fiscalYearEnd = CPDate(2010, 12, 31);
    closing.periodEnd = CPDate(2010, 12, 31);
    closing.reportingLaw = 2;
    CNVAppData& company = GetCurrentCompanyData();
    company.dataFolder = "C:\\Data\\5566778899\\2010\\";
    company.signature = "EVA";
    company.orgNumber.SetText("556677-8899", true);
    company.companyName = "Ek Trä AB";
    company.customerType = kCustomerTypeLimited;
    tree.Write("Data/5566778899/2010/bin/Br.bin", "#RUBRIK Tillgångar\r\n#FILSLUT\r\n");
    tree.Write("Data/5566778899/2010/bin/Rr.bin", "#RUBRIK Intäkter\r\n#FILSLUT\r\n");
    AddAccount(1930, "Bank", 7281, "100");
    AddAccount(2099, "Årets resultat", 7754, "-100");
    AddAccount(2098, "Balanserat", 7653, "-100");
    AddAccount(2650, "Moms", 6021, "-40");
    AddAccount(3000, "Försäljning", 72517252, "-500");
  }
  void TearDown() override {
    closing.RemoveAllForms();
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  void AddAccount(int32_t number, const char* name, int32_t fieldCode, const char* balance) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->name = name;
    account->fieldCode2 = fieldCode;
    account->bookedBalance.SetText(balance, '.', 0);
    GetKontoHanterare().SortAccounts();
  }
  CExportTestForm& AddForm(int type, const char* number, const char* title, const std::vector<int32_t>& amounts,
                           const std::vector<int32_t>& texts = {}) {
    const int index = closing.AddForm(type, false, true);
    EXPECT_GE(index, 0) << type;
    const int uid = closing.GetForm(type, index)->GetFormUid();
    auto form = std::make_unique<CExportTestForm>(type, number, title, amounts, texts);
    form->SetFormUid(uid);
    form->SetIndex(index);
    CExportTestForm& added = *form;
    closing.ReplaceForm(type, index, std::move(form));
    added.SetOwner(&closing, index);
    return added;
  }
  // The appendices of the small fixture: depreciation (form 021), tax adjustments (064), two of the losses carried
  // forward (015) and the annual VAT return.
  void AddFixtureAppendices() {
    AddForm(34, "3", "Avskrivningar", {1350, 1460}).Set(1350, "1 000,50");
    AddForm(75, "7", "Skattemässiga justeringar", {10148, 10150}).Set(10148, "-300");
    AddForm(28, "8", "Underskott", {2141}).Set(2141, "5 000");
    AddForm(28, "9", "Underskott 2", {2141}).Set(2141, "700");
    CExportTestForm& vat = AddForm(128, "12", "Moms \"årsvis\"", {1010, 1280}, {1020});
    vat.Set(1010, "250");
    vat.Set(1280, "-125,50");
    vat.Set(1020, "ej belopp");
  }
  std::string Exported(const std::string& name) const { return ReadHost(kFolder + Cp1252ToUtf8(name)); }
  bool ExportedExists(const std::string& name) const { return tree.Exists(kFolder + Cp1252ToUtf8(name)); }

  CBokfData closing;
};
