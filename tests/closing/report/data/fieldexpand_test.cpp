// The fields of report texts against a closing's accounts, the rows kept by id and the report's named fields: the
// order of the sources, whole kronor and two decimals, remarks, number signs, line breaks and the trace.

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/arfieldman.h"
#include "closing/statements/kontobuf.h"
#include "framework/values/numtext.h"
#include "tests/support/closingfixture.h"

namespace {

class FieldExpandTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetThousandSeparator(' ');
    CKontoHanterare& chart = GetKontoHanterare();
    const struct {
      int number;
      const char* balance;
    } accounts[] = {{1930, "1234,50"}, {2440, "-400"}, {3010, "-5000"}};
    for (const auto& a : accounts) {
      CKonto* account = chart.FindOrAddAccount(a.number);
      account->baseAccount = a.number;
      account->bookedBalance.SetText(a.balance, 1, 1);
    }
    chart.SortAccounts();
    saldo.SetRowAmounts("12", CNum(500), CNum(300), true);
    fields.AddDocField("Rader", "Rad 1\r\nRad 2");
    fields.AddDocField("K1930", "fältet");
    context = {&saldo, &kontoBuf, &fields};
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    SetThousandSeparator(kSeparatorUnread);
    ClosingTest::TearDown();
  }

  std::string Expand(const char* text, bool keepLineBreaks = false, std::string* second = nullptr) {
    CString expanded = text;
    CString two;
    EXPECT_FALSE(ExpandFieldText(context, expanded, &two, keepLineBreaks, nullptr));
    if (second) *second = two.str();
    return expanded.str();
  }

  CBokfData closing;
  CKontoBuf kontoBuf;
  CSaldoFromRadID saldo;
  CArFieldMan fields;
  CRepCalcContext context;
};

TEST_F(FieldExpandTest, FieldsTakeTheirValues) {
  const struct {
    const char* text;
    const char* main;
    const char* second;
  } cases[] = {
      {"Kassa #K1930# kr", "Kassa 1 235 kr", "Kassa 1 234,50 kr"},
      {"#B2440#", "400", "400,00"},                        // liabilities come positive
      {"#KF.12#", "500", "500,00"},                        // a row reference, after the accounts
      {"#Okänd# // en anmärkning #K1930#", "#Okänd# ", "#Okänd# "},
      {"100 ## 5", "100 # 5", "100 # 5"},
      {"Ett # ensamt", "Ett # ensamt", "Ett # ensamt"},
      {"#Rader#", "Rad 1Rad 2", "Rad 1Rad 2"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string second;
    EXPECT_EQ(Expand(c.text, false, &second), c.main) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
  EXPECT_EQ(Expand("#Rader#", true), "Rad 1\r\nRad 2");
  CString plain = "#K1930#";
  ExpandFields(context, plain, false);
  EXPECT_EQ(plain, "1 235") << "an account expression comes before a named field of the same name";
}

TEST_F(FieldExpandTest, TheTraceListsEveryFieldWithItsOperator) {
  std::vector<CARSparaInfo> trace;
  CString text = "#K1930# - #BF-2440# + #Okänd#";
  ExpandFieldText(context, text, nullptr, false, &trace);
  EXPECT_EQ(text, "1 235 - 0 + #Okänd#");
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].texts[kTracePlaceholder], "#K1930#");
  EXPECT_EQ(trace[0].texts[kTraceOperator], "");
  EXPECT_EQ(trace[1].texts[kTraceExpression], "BF-2440");
  EXPECT_EQ(trace[1].texts[kTraceOperator], "-");
  EXPECT_EQ(trace[1].previousYear, 1);
  EXPECT_EQ(trace[1].negated, 1);
  EXPECT_EQ(trace[2].texts[kTraceOperator], "+");
  EXPECT_EQ(trace[2].further, 0) << "no balance expression";
  ASSERT_TRUE(trace[0].accounts);
  ASSERT_EQ(trace[0].accounts->size(), 1u);
  EXPECT_EQ((*trace[0].accounts)[0].account, 1930);
}

}  // namespace
