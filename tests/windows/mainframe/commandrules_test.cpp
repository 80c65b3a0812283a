// The command table as one table: every command the frame routes has its entry once, in the frame's own table or
// in the rooms' as start-up registers them, and each rule enables its commands over the states of the program
// that decide them.

#include "windows/mainframe/commandrules.h"

#include <gtest/gtest.h>

#include <set>

#include "app/roomcommands.h"
#include "closing/assetimport/ledgerimport.h"

namespace {

// The rooms' commands installed as at start-up, and removed again.
class CommandRules : public ::testing::Test {
 protected:
  void SetUp() override { InstallRoomCommands(); }
  void TearDown() override { SetRoomCommands(CFrameCommandTable()); }
};

CCommandState RulesNoClosing() { return CCommandState{}; }

CCommandState RulesLoaded(int kind = 0) {
  CCommandState state;
  state.loaded = true;
  state.programKind = kind;
  return state;
}

CCommandState RulesLocked() {
  CCommandState state = RulesLoaded();
  state.locked = true;
  return state;
}

CCommandState RulesBureau(bool loaded) {
  CCommandState state = loaded ? RulesLoaded() : RulesNoClosing();
  state.standalone = false;
  return state;
}

CCommandState RulesReport(bool k2) {
  CCommandState state = RulesLoaded();
  state.annualReportLoaded = true;
  state.electronicK2 = k2;
  return state;
}

CCommandState RulesK2NoReport() {
  CCommandState state = RulesLoaded();
  state.electronicK2 = true;
  return state;
}

CCommandState RulesChild(bool preview, bool formView, bool pageView) {
  CCommandState state = RulesLoaded();
  state.childActive = true;
  state.previewActive = preview;
  state.formViewActive = formView;
  state.pageViewActive = pageView;
  return state;
}

CCommandState RulesReportNotLoadedClosing() {
  CCommandState state;
  state.annualReportLoaded = true;  // a report object left over, but no closing
  return state;
}

struct RuleCase {
  const char* state;
  CCommandState (*make)();
  UINT id;
  bool enabled;
};

const RuleCase kRuleCases[] = {
    // No closing: the program's own commands stay, the closing's go.
    {"no closing", RulesNoClosing, 33062, true},
    {"no closing", RulesNoClosing, 33061, true},
    {"no closing", RulesNoClosing, 33083, true},
    {"no closing", RulesNoClosing, 32803, true},
    {"no closing", RulesNoClosing, 33018, true},
    {"no closing", RulesNoClosing, 33094, true},
    {"no closing", RulesNoClosing, 33057, true},
    {"no closing", RulesNoClosing, 57664, true},
    {"no closing", RulesNoClosing, 33104, false},
    {"no closing", RulesNoClosing, 32852, false},
    {"no closing", RulesNoClosing, 33040, false},
    {"no closing", RulesNoClosing, 33056, false},
    {"no closing", RulesNoClosing, 33039, false},
    {"no closing", RulesNoClosing, 33001, false},
    {"no closing", RulesNoClosing, 33098, false},
    {"no closing", RulesNoClosing, 45001, false},
    {"no closing", RulesNoClosing, 32896, false},
    {"no closing", RulesNoClosing, 33123, false},
    {"no closing", RulesNoClosing, 33133, true},
    {"no closing", RulesNoClosing, 33023, false},
    // Loaded, by accounting-program kind: only kinds 1 to 3 reach the program.
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33039, false},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33153, false},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33041, false},
    {"loaded kind 1", [] { return RulesLoaded(1); }, 33039, true},
    {"loaded kind 3", [] { return RulesLoaded(3); }, 33041, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33040, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33104, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33106, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 32853, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33056, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33036, true},
    {"loaded kind 0", [] { return RulesLoaded(0); }, 33034, false},
    // The first entry counts: the accounting program's commands follow its kind, not the lock.
    {"locked kind 1", [] { CCommandState s = RulesLoaded(1); s.locked = true; return s; }, 33039, true},
    {"locked", RulesLocked, 33040, false},
    {"locked", RulesLocked, 33131, false},
    {"locked", RulesLocked, 33076, false},
    {"locked", RulesLocked, 33036, false},
    {"locked", RulesLocked, 33093, true},
    {"locked", RulesLocked, 33042, true},
    {"locked", RulesLocked, 33104, true},
    // Standalone and bureau starts.
    {"bureau, no closing", [] { return RulesBureau(false); }, 33133, false},
    {"bureau, no closing", [] { return RulesBureau(false); }, 33023, true},
    {"bureau, no closing", [] { return RulesBureau(false); }, 33045, false},
    {"bureau, loaded", [] { return RulesBureau(true); }, 33045, true},
    {"bureau, loaded", [] { return RulesBureau(true); }, 33088, true},
    {"standalone, loaded", [] { return RulesLoaded(); }, 33088, false},
    {"standalone, loaded", [] { return RulesLoaded(); }, 33045, false},
    // The annual report and electronic filing under K2.
    {"report", [] { return RulesReport(false); }, 33123, true},
    {"report", [] { return RulesReport(false); }, 33034, true},
    {"report", [] { return RulesReport(false); }, 33035, true},
    {"report", [] { return RulesReport(false); }, 33155, false},
    {"report, K2", [] { return RulesReport(true); }, 33155, true},
    {"report, K2", [] { return RulesReport(true); }, 33035, false},
    {"report, K2", [] { return RulesReport(true); }, 33036, false},
    {"report, K2", [] { return RulesReport(true); }, 33156, true},
    {"K2 without report", RulesK2NoReport, 33155, false},
    {"K2 without report", RulesK2NoReport, 33156, false},
    {"report without closing", RulesReportNotLoadedClosing, 33123, false},
    // Child windows: a page view, a form view and a print preview.
    {"page view", [] { return RulesChild(false, false, true); }, 33001, true},
    {"page view", [] { return RulesChild(false, false, true); }, 33002, true},
    {"page view", [] { return RulesChild(false, false, true); }, 33003, true},
    {"page view", [] { return RulesChild(false, false, true); }, 33098, true},
    {"page view", [] { return RulesChild(false, false, true); }, 32810, true},
    {"page view", [] { return RulesChild(false, false, true); }, 45001, false},
    {"form view", [] { return RulesChild(false, true, false); }, 45001, true},
    {"form view", [] { return RulesChild(false, true, false); }, 33098, false},
    {"preview", [] { return RulesChild(true, false, false); }, 33056, false},
    {"preview", [] { return RulesChild(true, false, false); }, 33141, true},
    {"last form", [] { CCommandState s = RulesLoaded(); s.lastFormExists = true; return s; }, 32896, true},
    {"appendix form", [] { CCommandState s = RulesLoaded(); s.appendixFormShown = true; return s; }, 33053, true},
    {"appendix form", [] { CCommandState s = RulesLoaded(); s.appendixFormShown = true; return s; }, 45002, true},
    {"loaded, no appendix", [] { return RulesLoaded(); }, 33033, false},
};

TEST_F(CommandRules, EveryCommandIsEnabledExactlyWhenItsRuleHolds) {
  for (const RuleCase& c : kRuleCases) {
    const std::optional<uint32_t> rule = FindCommandRule(c.id);
    ASSERT_TRUE(rule.has_value()) << c.id;
    EXPECT_EQ(RuleHolds(*rule, c.make()), c.enabled) << c.id << " in state " << c.state;
  }
}

// The ledger import needs the accounting program and is withheld until both invoice forms are in the program.
TEST_F(CommandRules, LedgerImportHoldsWithItsProgramOnceItsFormsAreThere) {
  const std::optional<uint32_t> rule = FindCommandRule(33153);
  ASSERT_TRUE(rule.has_value());
  EXPECT_EQ(RuleHolds(*rule, RulesLoaded(2)), AreLedgerImportFormsPresent());
  EXPECT_FALSE(RuleHolds(*rule, RulesLoaded(0)));
}

TEST_F(CommandRules, TheTableHoldsTheNinetyEightCommandsOnceEach) {
  std::set<UINT> ids;
  for (const CommandEntry& entry : MainFrameCommands()) EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
  for (const CFrameCommand& command : GetRoomCommands().Commands()) {
    EXPECT_TRUE(ids.insert(command.id).second) << command.id << " is the frame's and a room's";
    EXPECT_TRUE(command.handler) << command.id << " has no handler";
  }
  EXPECT_EQ(ids.size(), 98u);  // with the printer set-up
  for (const CommandEntry& entry : MainFrameUpdateOnlyCommands()) {
    EXPECT_EQ(entry.owner, CommandOwner::kOtherWindow) << entry.id;
    EXPECT_FALSE(ids.count(entry.id)) << entry.id << " is in both tables";
  }
  EXPECT_EQ(FindMainFrameCommand(1), nullptr);
  EXPECT_FALSE(FindCommandRule(1).has_value());
}

// An id registered a second time keeps its first registration; the rest of the rows are taken.
TEST(RoomCommandTable, AnIdRegisteredTwiceKeepsItsFirstRule) {
  CFrameCommandTable table;
  EXPECT_TRUE(table.Add(4711, kRuleLoaded, [](IFrameCommandHost&) {}));
  EXPECT_FALSE(table.Add(4711, kRuleAlways, [](IFrameCommandHost&) {}));
  const CFrameWindowCommand rows[] = {{4711, kRuleAlways, nullptr}, {4712, kRuleBureau, nullptr}};
  EXPECT_FALSE(table.Add(rows)) << "4711 was taken";
  ASSERT_EQ(table.Commands().size(), 2u);
  EXPECT_EQ(table.Find(4711)->rule, uint32_t(kRuleLoaded));
  EXPECT_EQ(table.Find(4712)->rule, uint32_t(kRuleBureau));
  EXPECT_EQ(table.Find(4713), nullptr);
}

}  // namespace
