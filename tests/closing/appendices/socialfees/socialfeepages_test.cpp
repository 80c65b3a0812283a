// The accrued-fee forms' pages: each body page passes the lint against its form, and each form's pages, filled in,
// are drawn to pictures that show their amounts and are printed to PDF.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/upplupnasocavg.h"
#include "closing/appendices/socialfees/upplupnasocavg2010.h"
#include "closing/appendices/socialfees/upplupnasocavg2011.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/socialfees/socialfeebench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

// Creates the six accrued-fee form types in turn and holds them against their page layouts. Both
// tests loop over a table with one entry per form type, so a new form type needs an entry in each.
// The number of layouts in the first table equals the number of page lists in the second, from one
// page up to three.
class SocialFeePagesTest : public SocialFeeBench {};

TEST_F(SocialFeePagesTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  const struct {
    int type;
    std::vector<int> layouts;
  } forms[] = {{kTypeUpplupnaSocAvg, {204}},
               {kTypeUpplupnaSocAvg_2, {215}},
               {kTypeUpplupnaSocAvg_2010, {221, 222}},
               {kTypeUpplupnaSocAvg_2010b, {225, 226, 227}},
               {kTypeUpplupnaSocAvg_2011, {237, 238}},
               {kTypeUpplupnaSocAvg_2011b, {239, 240, 241}}};
  for (const auto& entry : forms) ExpectFormPagesPassLint(Create(entry.type), entry.layouts);
}

TEST_F(SocialFeePagesTest, EachFormsPagesShowTheirAmountsAndPrint) {
  // The account has to be in the chart before the first entry types 2950 into field 1870 and
  // expects it on the page.
  AddAccount(2950, "Upplupna avtalade sociala avgifter", "0");
  const struct {
    int type;
    const char* name;
    // Field id and text, in typing order.
    std::vector<std::pair<int, const char*>> typed;
    // One inner list for each page, in page order. Several ids here are never typed, such as 1201
    // beside the typed 1001 and 1101, so the form itself has to fill them.
    std::vector<std::vector<int>> shownPerPage;
  } forms[] = {
      {kTypeUpplupnaSocAvg, "upplupnasocavg",
       {{1940, "N"}, {1870, "2950"}, {1001, "12345"}, {1101, "2"}, {1960, "1000"}, {1970, "3"}, {1401, "5000"},
        {1405, "2"}},
       {{1870, 1001, 1201, 1980, 1300, 1320, 1920, 1407, 1700}}},
      {kTypeUpplupnaSocAvg_2, "upplupnasocavg_2",
       {{1940, "N"}, {1003, "12345"}, {1103, "2"}, {1501, "5000"}, {1505, "2"}},
       {{1003, 1203, 1300, 1507, 1700}}},
      {kTypeUpplupnaSocAvg_2010, "upplupnasocavg2010",
       {{1640, "N"}, {1001, "12345"}, {1101, "2"}, {1450, "100"}, {2010, "800"}, {2080, "5"}},
       {{1001, 1201, 1410, 1460, 1630, 1701, 1704}, {5020, 2010, 2050, 3080, 4190, 2210}}},
      {kTypeUpplupnaSocAvg_2010b, "upplupnasocavg2010b",
       {{1640, "N"}, {1001, "12345"}, {1101, "2"}, {3005, "4000"}, {3105, "3"}, {2010, "800"}, {2080, "5"}},
       {{1001, 1201, 1630, 1701}, {5020, 3005, 3205, 3630, 3702}, {5520, 2010, 3080, 2210}}},
      {kTypeUpplupnaSocAvg_2011, "upplupnasocavg2011",
       {{1010, "N"}, {1020, "12345"}, {1240, "2"}, {1110, "3000"}, {1330, "3"}, {3090, "800"}, {3320, "5"}},
       {{1020, 1460, 1550, 1730, 1911, 1914, 1930, 1940}, {3870, 3090, 3540, 3700, 3750, 4001, 4011}}},
      {kTypeUpplupnaSocAvg_2011b, "upplupnasocavg2011b",
       {{1010, "N"}, {1020, "12345"}, {1240, "2"}, {3090, "3000"}, {3320, "3"}, {6170, "800"}, {6420, "5"}},
       {{1020, 1460, 1730, 1868, 1991, 1994, 1950},
        {3910, 3090, 3640, 3430, 3770, 3860},
        {6870, 6170, 6640, 6800, 6060, 7004}}},
  };
  for (const auto& entry : forms) {
    SCOPED_TRACE(entry.name);
    CBlkData& form = Create(entry.type);
    // The cast is to a reference, so a form of another class throws instead of giving null. Both
    // calls come before the typing, so the pages show the state that the typed values leave.
    dynamic_cast<CBlkData2&>(form).FetchExternalValues();
    form.UpdateHeader();
    // A field that refuses its text ends the whole test here, and the remaining forms are not
    // tried. The trace above tells which form it was.
    ASSERT_TRUE(TypeAll(form, entry.typed));
    ExpectPagesShowAndPrint(form, entry.name, entry.shownPerPage);
  }
}

}  // namespace
