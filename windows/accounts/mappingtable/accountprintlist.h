#pragma once
// CAccountPrintList: what the printed lists of the chart of accounts share: the page heading's frame (the page
// header with the list's title, the list's font, its column titles between a line feed and a rule), the table font
// at the list's size and amounts with two decimals in the grouped style. Each list prints its rows' texts
// wrapped inside their own columns (CPrintColumnRow).

#include <cstdint>

#include "framework/print/printdata.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

struct CKonto;

class CAccountPrintList : public CPrintData {
 public:
  // The list's font: the report table font at its percentage of the report body size.
  explicit CAccountPrintList(int fontPercent) : fontPercent_(fontPercent) {}
  // The lists print no page footer.
  int OnPageFootEx(uint32_t, int) override { return 1; }

 protected:
  void SelectListFont(bool bold = false);
  // Starts the body on a fresh block in the list's font; the page is opened at once, so that an empty list still
  // shows its headings.
  void StartBody();
  // The page header with the title and a line feed, then the list's font; the caller prints its column titles.
  void BeginHeading(const char* title, int pageIndex);
  // A line feed, the rule under the column titles and half a line feed.
  void EndHeading();
  static CString AmountText(const CNum2& amount);
  // "%d %s": number and name.
  static CString NumberAndName(const CKonto& account);

 private:
  int fontPercent_;
};

// The closing's page header of printed lists: the company and the page number, the title and the print date, the
// fiscal year.
void PrintListPageHeader(CPrintData& document, const char* title, int pageIndex);
