// The room's forms as the program holds and shows them: every field kept through the form's record, the body pages
// against the lint, pages drawn as the window shows them and printed, and the account trace window following the
// focus through the account tables.

#include <gtest/gtest.h>

#include "closing/appendices/computing/blk008.h"
#include "closing/appendices/computing/blk009.h"
#include "closing/appendices/computing/blk010.h"
#include "closing/appendices/computing/blk013gml.h"
#include "closing/appendices/computing/blk049.h"
#include "closing/appendices/computing/reconciliations.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/computing/computingbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

class ComputingPagesTest : public ComputingBench {};

constexpr int kRoomTypes[] = {kBlk008Type, kBlk008GmlType, kBlk009Type, kBlk010Type, kBlk048Type,
                              kBlk047Type, kBlk046Type,    kBlk049Type, kBlk013GmlType};

// One loop covers the whole room, and a form type added to kRoomTypes is tested without further
// code. The trace names the form and its layout, because a failure inside the shared checks would
// not tell which type it came from.
TEST_F(ComputingPagesTest, EveryFormKeepsItsFieldsThroughItsRecordAndItsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  AddAccount(1930, "Företagskonto", "100");  // the sample account typed into every account field
  for (const int type : kRoomTypes) {
    ExpectFormConformance(type);
    const BlkFormInfo* info = GetFormInfo(type);
    // Stops the test here, as the lines below read through the pointer.
    ASSERT_NE(info, nullptr);
    SCOPED_TRACE(info->formCode.str() + ", layout " + std::to_string(info->pageList[1]));
    CBlkData& form = Create(type);
    // The class that was created must be the one the catalogue names for the type.
    EXPECT_EQ(std::string(form.GetRuntimeClass()->m_lpszClassName), info->className);
    // A project has no account: its header account stands on the header page only.
    ExpectLayoutPassesLint(info->pageList[1], form, {});
  }
}

// The accounts are added before the forms are filled, so that the pages have ledger amounts to
// draw. The listed ids mix typed fields with calculated ones such as 1410, and row 1242 with 1252
// checks that the foot of the bank table is drawn as well.
TEST_F(ComputingPagesTest, TheHolidayPayGiroAndWagePagesShowTheirValuesOnScreenAndPaper) {
  AddAccount(7010, "Löner", "1000000");
  AddAccount(1930, "Företagskonto", "10000");
  auto& holiday = CreateAs<CBlk008>(kBlk008Type);
  ASSERT_TRUE(TypeAll(holiday, {{1000, "7010"}, {1390, "12"}, {1395, "12"}, {1420, "Avgifter"}, {1430, "500"}}));
  ExpectPageShowsAndPrints(holiday, "blk008", {1000, 1100, 1200, 1380, 1390, 1395, 1400, 1410, 1430, 1500});
  auto& bank = CreateAs<CBlk013416>(kBlk046Type);
  ASSERT_TRUE(TypeAll(bank, {{kFieldAccount, "1930"}, {1010, "9000"}, {1080, "Insättning"}, {1090, "1000"},
                             {1242, "Sista raden"}, {1252, "5"}, {1280, "Ver 12"}}));
  ExpectPageShowsAndPrints(bank, "blk046", {1000, 1010, 1080, 1090, 1242, 1252, 1260, 1270, 1280});
  auto& wages = CreateAs<CBlk013440>(kBlk049Type);
  ASSERT_TRUE(TypeAll(wages, {{1000, "80000"}, {1010, "20000"}, {1030, "500000"}, {1040, "1000"}, {1154, "7010"},
                              {1450, "999"}}));
  ExpectPageShowsAndPrints(wages, "blk049", {1000, 1020, 1030, 1050, 1130, 1154, 1254, 1354, 1440, 1450, 1470});
}

// Fields a hundred apart belong to the same table row: with 7010 typed in 1003, focus on 1103 or
// 1203 shows the account too. The quiet ids include neighbours such as 1004, where no account was
// typed, and fields outside the table.
TEST_F(ComputingPagesTest, TheTraceWindowFollowsTheFocusThroughTheAccountTables) {
  AddAccount(7010, "Löner", "1000");
  const struct {
    int type;
    int accountField;
    std::vector<int> traced;  // focused fields that show the account
    std::vector<int> quiet;   // focused fields that show nothing
  } forms[] = {
      {kBlk008Type, 1003, {1003, 1103, 1203}, {1004, 1390, 1300, 60}},
      {kBlk008GmlType, 1000, {1000, 1100, 1200}, {1001, 1400}},
      {kBlk049Type, 1142, {1142, 1242, 1342}, {1143, 1450, 1000}},
      {kBlk013GmlType, 1034, {1034, 1134, 1234, 1334}, {1033, 1400}},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.type);
    CBlkData& form = Create(f.type);
    ASSERT_TRUE(Type(form, f.accountField, "7010"));
    for (const int id : f.traced) {
      // Cleared before each focus, so every field has to report the account itself and not lean on
      // the one before.
      services.trackedAccounts.clear();
      form.OnFieldFocus(id);
      EXPECT_EQ(services.trackedAccounts, std::vector<int32_t>{7010}) << "field " << id;
    }
    services.trackedAccounts.clear();
    // All the quiet fields are focused before the single check, so a failure tells that one of
    // them reported an account but not which.
    for (const int id : f.quiet) form.OnFieldFocus(id);
    EXPECT_EQ(services.trackedAccounts, std::vector<int32_t>{});
  }
}

// The giro form balances: 13 000 less 500 is the 12 500 in the ledger, so the difference in 1270
// is 0,00. For holiday pay, 12 percent of 1 000 000 gives the 120 000.
TEST_F(ComputingPagesTest, TheFormsComeBackFromTheClosingFileComputedAsTheyWereLeft) {
  AddAccount(1920, "PlusGiro", "12500");
  AddAccount(7010, "Löner", "1000000");
  auto& giro = CreateAs<CBlk013410>(kBlk048Type);
  ASSERT_TRUE(TypeAll(giro, {{kFieldAccount, "1920"}, {1010, "13000"}, {1030, "500"}}));
  auto& holiday = CreateAs<CBlk008>(kBlk008Type);
  ASSERT_TRUE(TypeAll(holiday, {{1000, "7010"}, {1390, "12"}, {1395, "12"}}));
  // The references giro and holiday must not be used after this, which is why the forms are looked
  // up again with First.
  ReopenClosing();
  // The class is checked before the values: a record read back into another class could still show
  // some of the same fields.
  ASSERT_NE(dynamic_cast<CBlk013410*>(First(kBlk048Type)), nullptr);
  ExpectShown(*First(kBlk048Type), {{kFieldAccount, "1920"}, {1000, "12 500,00"}, {1260, "12 500,00"}, {1270, "0,00"}});
  ASSERT_NE(dynamic_cast<CBlk008*>(First(kBlk008Type)), nullptr);
  ExpectShown(*First(kBlk008Type), {{1000, "7010"}, {1200, "1 000 000"}, {1410, "120 000"}, {1500, "120 000"}});
}

}  // namespace
