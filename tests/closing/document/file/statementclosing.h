#pragma once
// The statement tests' closing: a calendar fiscal year with the calendar year before it as the comparison year,
// accounts set up by number and base account, and amounts written as the prints group them.

#include <algorithm>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "tests/support/closingfixture.h"

inline void SetCalendarYears(CBaseBokfData& closing, int year) {
  closing.fiscalYearStart = CPDate(year, 1, 1);
  closing.fiscalYearEnd = CPDate(year, 12, 31);
  closing.periodEnd = CPDate(year, 12, 31);
  closing.prevFiscalYearStart = CPDate(year - 1, 1, 1);
  closing.prevFiscalYearEnd = CPDate(year - 1, 12, 31);
  closing.prevPeriodEnd = CPDate(year - 1, 12, 31);
}

// An amount as the prints write it: the thousands grouped by a no-break space.
inline std::string GroupedAmount(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '\xA0');
  return text;
}

class StatementClosingTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetCalendarYears(closing, 2012);
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  void Account(int number, int base, int balance, int previous, int budget = 0) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = base;
    account->bookedBalance = CNum2(CNum(balance));
    account->previousYearBalance = CNum2(CNum(previous));
    account->budget = CNum2(CNum(budget));
    GetKontoHanterare().SortAccounts();
  }
  CBokfData closing;
};
