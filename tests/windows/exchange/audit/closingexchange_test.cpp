// The driver's twelve methods against the stand-in component: each calls its dispatch id with the texts, flags
// and out texts of its parameter list, in order.

#include "windows/exchange/audit/closingexchange.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/bstr.h"
#include "tests/support/closingfixture.h"
#include "tests/windows/exchange/audit/xalstandin.h"

namespace {

class XalDriverTest : public ClosingTest {};

TEST_F(XalDriverTest, EveryMethodCallsItsDispatchIdWithItsParameterList) {
  // Must come before CreateDispatch: the ProgID is registered only while this object lives.
  CXalStandIn standIn;
  CXALExchangeDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(kClosingExchangeProgId));
  CBstr a, b, c, d, e, f;
  struct Case {
    DISPID member;
    // Row 1, for example, passes six strings, FALSE and TRUE, and &a: 6, 2, 1.
    int texts, flags, outs;
    std::function<void()> call;
  } const cases[] = {
      {1, 6, 2, 1, [&] { driver.SendFjolmar("d", "k", "n", "o", "f", FALSE, "in", &a, TRUE); }},
      {2, 4, 1, 5, [&] { driver.ReceiveFjolmar("d", &a, &b, &c, &d, "in", &e, "o", "k", TRUE); }},
      {3, 1, 0, 0, [&] { driver.SetHeaderText("Zelko Fjolmar"); }},
      {4, 6, 2, 1, [&] { driver.SendRevision("k", "n", "o", "r", "p", FALSE, "in", &a, TRUE); }},
      {5, 6, 2, 1, [&] { driver.SendKoncern("d", "k", "n", "o", "f", FALSE, "in", &a, TRUE); }},
      {6, 4, 1, 5, [&] { driver.ReceiveKoncern("d", &a, &b, &c, &d, "in", &e, "o", "k", TRUE); }},
      {7, 1, 0, 4, [&] { driver.GetRevisionInfo("d", &a, &b, &c, &d); }},
      {8, 2, 0, 0, [&] { driver.ReceiveRevision("d", "s"); }},
      {9, 6, 3, 1, [&] { driver.SendRevisionUtanXAL("k", "n", "o", "r", "p", FALSE, "in", &a, TRUE, TRUE); }},
      {10, 6, 3, 1, [&] { driver.SendRevisionMedXALOchXml("k", "n", "o", "r", "p", FALSE, "in", &a, TRUE, FALSE); }},
      {11, 7, 2, 1, [&] { driver.SendFjolmarEx("d", "k", "n", "o", "t", "f", FALSE, "in", &a, TRUE); }},
      {12, 4, 1, 6, [&] { driver.ReceiveFjolmarEx("d", &a, &b, &c, &d, &e, "in", &f, "o", "k", TRUE); }},
  };
  for (const Case& c : cases) {
    c.call();
    // Calling back() on an empty vector is undefined, so a first call that never arrives ends the
    // test here.
    ASSERT_FALSE(standIn.Component().calls.empty());
    const CXalCall& call = standIn.Component().calls.back();
    // Had a later method made no call, back() would still be the previous row's, and its id would
    // differ.
    EXPECT_EQ(call.member, c.member);
    EXPECT_EQ(int(call.texts.size()), c.texts) << c.member;
    EXPECT_EQ(int(call.flags.size()), c.flags) << c.member;
    EXPECT_EQ(call.outTexts, c.outs) << c.member;
  }
  // Indexes follow the rows from zero, so calls[10] is id 11, which has "t" between "o" and "f".
  EXPECT_EQ(standIn.Component().calls[0].texts, (std::vector<std::string>{"d", "k", "n", "o", "f", "in"}));
  EXPECT_EQ(standIn.Component().calls[10].texts, (std::vector<std::string>{"d", "k", "n", "o", "t", "f", "in"}));
  // Id 10 ends in TRUE, FALSE, so a swap of its last two flags shows; id 9 passes TRUE for both.
  EXPECT_EQ(standIn.Component().calls[9].flags, (std::vector<bool>{false, true, false}));
  driver.ReleaseDispatch();
}

}  // namespace
