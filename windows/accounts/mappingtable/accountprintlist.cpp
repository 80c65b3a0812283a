/*
 * Prints the frame shared by the account lists and formats their texts. A list's Print calls
 * StartBody before its rows, and its new-page handler puts the column titles between BeginHeading
 * and EndHeading.
 */
#include "windows/accounts/mappingtable/accountprintlist.h"

#include "closing/accounts/chart/konto.h"
#include "closing/forms/tree/tablefont.h"
#include "framework/values/format.h"
#include "windows/accounts/mappingtable/mappingcompany.h"

namespace {

constexpr int kHeaderFontPercent = 100;

// A date without a value gives an empty text, so the period line keeps its label and dash.
CString DateText(const CPDate& date) { return date.HasValue() ? date.GetTextFullYear('-') : CString(); }

}  // namespace

void PrintListPageHeader(CPrintData& document, const char* title, int pageIndex) {
  // The company is fetched again for each page header, so nothing has to be prepared before
  // printing starts.
  const CMappingCompany company = GetClosingMappingCompany();
  CPDate today;
  today.SetToday();
  SelectTableFont(document, kHeaderFontPercent, true, false);
  document.PrintValue(0, company.companyName, 0);
  // The page index counts from 0: index 0 prints "Sida: 1".
  document.PrintRight(100, Format("Sida: %d", pageIndex + 1), 1);
  document.PrintValue(0, title, 0);
  SelectTableFont(document, kHeaderFontPercent, false, false);
  document.PrintRight(100, "Utskrivet: " + DateText(today), 1);
  document.PrintValue(0, "Period: " + DateText(company.yearStart) + " - " + DateText(company.yearEnd), 1);
}

void CAccountPrintList::SelectListFont(bool bold) { SelectTableFont(*this, fontPercent_, bold, false); }

void CAccountPrintList::StartBody() {
  BeginBlock(0);
  NeedsNewPage(100);
  SelectListFont();
  PrintValue(0, "", 0);
}

void CAccountPrintList::BeginHeading(const char* title, int pageIndex) {
  PrintListPageHeader(*this, title, pageIndex);
  LineFeed(100);
  // PrintListPageHeader leaves its own regular font at 100 percent selected, so the list's size
  // has to be chosen again before the column titles.
  SelectListFont();
}

void CAccountPrintList::EndHeading() {
  LineFeed(100);
  DrawRule(0, 100, 0, RGB(0, 0, 0));
  LineFeed(50);
}

CString CAccountPrintList::AmountText(const CNum2& amount) { return amount.GetText(1, 1, 1); }

CString CAccountPrintList::NumberAndName(const CKonto& account) {
  return Format("%d %s", account.number, account.name.c_str());
}
