#include "closing/forms/tree/closingservices.h"

#include <cstdlib>

#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/values/tokens.h"
#include "platform/base/hook.h"

namespace {

IClosingAppendixServices& Defaults() {
  static IClosingAppendixServices defaults;
  return defaults;
}

using Installed = CHook<IClosingAppendixServices*, struct InstalledTag>;

// The leading whole number of a text after blanks; 0 when there is none.
int32_t LeadingNumber(const char* text) {
  while (*text == ' ') ++text;
  int64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (number < 1000000000) number = number * 10 + (*text - '0');
  return int32_t(number);
}

}  // namespace

IClosingAppendixServices* SetClosingAppendixServices(IClosingAppendixServices* services) {
  return Installed::Set(services);
}

IClosingAppendixServices& GetClosingAppendixServices() { return Installed::Get() ? *Installed::Get() : Defaults(); }

CString LeadingDigits(const char* text) {
  CString digits;
  for (; text && *text >= '0' && *text <= '9'; ++text) digits += *text;
  return digits;
}

bool IsInIntervals(int32_t baseAccount, const char* intervals) {
  const int count = CountTokens(intervals, ',', false);
  for (int n = 0; n < count; ++n) {
    const CString range = GetToken(intervals, n, ',');
    const int32_t from = LeadingNumber(range);
    const int dots = range.Find("..");
    const int dash = range.Find('-');
    const int32_t to = dots >= 0   ? LeadingNumber(range.c_str() + dots + 2)
                       : dash >= 0 ? LeadingNumber(range.c_str() + dash + 1)
                                   : from;
    if (from != 0 && baseAccount >= from && baseAccount <= to) return true;
  }
  return false;
}

int32_t AppendixMarkOf(const char* intervals) { return intervals ? LeadingNumber(intervals) : 0; }

CFoundRow FindStatementRow(int32_t key) {
  for (const bool balanceSheet : {true, false}) {
    const CBrRrTreeNodePtrList* list = ClosingStatement(balanceSheet);
    if (const CBrRrMallNodeInfo* row = FindStatementHeading(list, key)) return CFoundRow{list, row};
  }
  return CFoundRow{};
}

std::vector<const CBrRrMallNodeInfo*> CFoundRow::AccountRows() const {
  return list && row ? AccountRowsOf(*list, *row) : std::vector<const CBrRrMallNodeInfo*>{};
}
