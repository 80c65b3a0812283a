#pragma once
// The taxonomy's example company "Exempel 1 AB" (K2, fiscal year 2016 with 2015 before it) as a closing holds it:
// its ledger in the shipped statement templates, its company and years. The ledger is the company's SIE 4 export
// (tests/data/reportxbrl/exempel1.se): the figures of the official example instance (faststalld-arsredovisning-
// exempel-1, taxonomier.se) booked on BAS accounts of its rows, last year's result paid out as dividend in the year.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/signingvisitors.h"
#include "closing/settings/startstate.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "framework/files/siefile.h"
#include "testpaths.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/scratchtree.h"

// The company, its years and its ledger placed in the shipped statement templates for as long as it lives; the
// chart is emptied and the statements let go after.
class CExampleOneClosing {
 public:
  CExampleOneClosing(CBokfData& closing, CStartState& start, const CScratchTree& tree) {
    closing.fiscalYearStart = CPDate(2016, 1, 1);
    closing.fiscalYearEnd = closing.periodEnd = CPDate(2016, 12, 31);
    closing.prevFiscalYearStart = CPDate(2015, 1, 1);
    closing.prevFiscalYearEnd = closing.prevPeriodEnd = CPDate(2015, 12, 31);
    start.live.companyName = "Exempel 1 AB";
    start.live.orgNumber.SetText("556999-9999", true);
    start.live.customerType = 1;  // a limited company: the year's result belongs to 2099
    for (const auto& [file, list, sheet] :
         {std::tuple{"Brxbrl.Mal", &balance_, true}, {"Rrxbrl.Mal", &income_, false}}) {
      std::ifstream source(std::string(FJOLMAR_TEST_DATA "/../../closing/statements/data/") + file, std::ios::binary);
      std::stringstream text;
      text << source.rdbuf();
      tree.Write(file, text.str());
      CString error;
      EXPECT_TRUE(list->LoadTemplate(CString("C:\\") + file, sheet, false, &error)) << error.c_str();
    }
    SetClosingStatementLists(&balance_, &income_);
    ReadLedger(tree);
    CKontoHanterare& chart = GetKontoHanterare();
    chart.SortAccounts();
    PlaceAccountsInTemplate(balance_, true);
    PlaceAccountsInTemplate(income_, false);
  }
  ~CExampleOneClosing() {
    SetClosingStatementLists(nullptr, nullptr);
    GetKontoHanterare().DeleteAllAccounts();
  }
  CExampleOneClosing(const CExampleOneClosing&) = delete;
  CExampleOneClosing& operator=(const CExampleOneClosing&) = delete;

 private:
  // The balances at each year's end (#UB) and the results (#RES) of this year (0) and last (-1), as the SIE
  // reader gives them.
  static void ReadLedger(const CScratchTree& tree) {
    std::ifstream source(FJOLMAR_TEST_DATA "/reportxbrl/exempel1.se", std::ios::binary);
    std::stringstream text;
    text << source.rdbuf();
    tree.Write("exempel1.se", text.str());
    CSieFile file;
    ASSERT_TRUE(file.OpenRead("C:\\exempel1.se"));
    CKontoHanterare& chart = GetKontoHanterare();
    for (CSieRecord record; file.ReadRecord(record);) {
      if (record.GetLabelIndex("UB\tRES") < 0) continue;
      const CString year = record.GetField(1);
      if (year != "0" && year != "-1") continue;
      CNum2 amount;
      ASSERT_EQ(record.ReadFieldNum2(3, amount), SieAmountStatus::exact) << record.Line().str();
      CKonto* account = chart.FindOrAddAccount(record.GetFieldLong(2).GetValue());
      account->baseAccount = account->number;
      (year == "0" ? account->bookedBalance : account->previousYearBalance) = amount;
    }
  }

  CBrRrTreeNodePtrList balance_, income_;
};

// The first table of the chosen alternative of the report's document of that id; null when there is none.
inline CRepTabell* FirstTableOfDocument(IReportCtrl& ctrl, const char* docId) {
  CBenchDocIdFinder document(docId);
  document.VisitCtrl(&ctrl);
  return document.found && document.found->GetActiveAlt() ? document.found->GetActiveAlt()->FirstTabell() : nullptr;
}

// What the user writes into the report made of every standard document: the meeting's and the certificate's day,
// the place and day of signing, the proposed dividend, the pledged assets and the overview's two older years.
inline void WriteExampleOnesReport(CReportCtrl& ctrl) {
  CArFieldMan& fields = ctrl.GetFieldMan();
  for (const auto& [name, value] : {std::pair{"Stämmodatum", "2017-03-21"}, {"Intygsdatum", "2017-03-21"}})
    ASSERT_TRUE(fields.SetDocFieldValueByName(name, value)) << name;
  ctrl.StoreFieldsInDoc();
  for (const auto& [element, value] : {std::pair{"UndertecknandeAvArsredovisningOrt", "Sundsvall"},
                                       {"UndertecknandeAvArsredovisningDatum", "2017-02-20"}}) {
    CRepVisitorChangeValueForElementName change(element, value);
    change.VisitCtrl(&ctrl);
    EXPECT_GE(change.changed, 1) << element;
  }
  CRepTabellRad* dividend = ChooseBenchDividendRow(ctrl);
  ASSERT_NE(dividend, nullptr);
  dividend->SetCellText(1, "285000");
  // The pledged assets typed into their note: the mortgages and their total, both years.
  CRepTabell* pledges = FirstTableOfDocument(ctrl, "S1900");
  ASSERT_NE(pledges, nullptr);
  ASSERT_EQ(pledges->GetRadCount(), 3);
  for (const auto& [r, now, before] : {std::tuple{0, "2800000", "2600000"}, {1, "2000000", "1800000"},
                                       {2, "800000", "800000"}}) {
    pledges->GetRad(r)->SetCellText(1, now);
    pledges->GetRad(r)->SetCellText(2, before);
  }
  // The multi-year overview's two older years typed in.
  CRepTabell* years = FirstTableOfDocument(ctrl, "S4003");
  ASSERT_NE(years, nullptr);
  ASSERT_EQ(years->GetRadCount(), 3);
  for (const auto& [r, older, oldest] : {std::tuple{0, "1100000", "0"}, {1, "150000", "0"}, {2, "30,0", "100,0"}}) {
    years->GetRad(r)->SetCellText(3, older);
    years->GetRad(r)->SetCellText(4, oldest);
  }
}
