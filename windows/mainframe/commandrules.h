#pragma once
// The main window's command table: every command the frame routes, with the rule that enables it. A rule is a set
// of conditions that must all hold; a command without conditions is always enabled. The frame asks the table for
// the commands that the active page or form leaves to it, so one table decides what the menus, the tool bar and
// the keys offer.

#include <cstdint>
#include <span>

#include "platform/base/wintypes.h"

// Conditions of a rule, as bits.
enum CommandRule : uint32_t {
  kRuleAlways = 0,
  kRuleLoaded = 1u << 0,            // a closing is loaded
  kRuleUnlocked = 1u << 1,          // the closing is not locked
  kRuleProgram = 1u << 2,           // the closing came from an accounting program (kinds 1 to 3)
  kRuleStandalone = 1u << 3,        // a standalone start
  kRuleBureau = 1u << 4,            // a start from the bureau product
  kRuleAnnualReport = 1u << 5,      // a closing with its annual report loaded
  kRuleK2 = 1u << 6,                // electronic filing under K2
  kRuleNotK2 = 1u << 7,             // not electronic filing under K2
  kRuleChild = 1u << 8,             // an MDI child window is active
  kRuleFormView = 1u << 9,          // the active view is a form view
  kRulePageView = 1u << 10,         // the active view is a page view
  kRuleLastForm = 1u << 11,         // the last used form still exists
  kRuleNoPreview = 1u << 12,        // the active child is no print preview
  kRuleAppendixForm = 1u << 13,     // the appendix list or a form view shows an appendix that holds a form
  kRuleLoadedUnlocked = kRuleLoaded | kRuleUnlocked,
};

// Who builds a command's work: the frame now, or a later part of the program whose handler is still empty.
enum class CommandOwner : uint8_t { kFrame, kLater, kOtherWindow };

struct CommandEntry {
  UINT id = 0;
  uint32_t rule = kRuleAlways;
  CommandOwner owner = CommandOwner::kFrame;
};

// The program's state as the rules read it.
struct CCommandState {
  bool loaded = false;
  bool locked = false;
  int programKind = 0;  // 0 none, 1 to 3 the accounting programs
  bool standalone = true;
  bool annualReportLoaded = false;
  bool electronicK2 = false;
  bool childActive = false;
  bool formViewActive = false;
  bool pageViewActive = false;
  bool lastFormExists = false;
  bool previewActive = false;
  bool appendixFormShown = false;
};

// The commands the frame routes (the 97 of its menus, tool bar and keys), in menu order.
std::span<const CommandEntry> MainFrameCommands();
// Commands that other windows handle and whose state the frame decides when they leave it.
std::span<const CommandEntry> MainFrameUpdateOnlyCommands();
// The entry of a command in either table, or null.
const CommandEntry* FindMainFrameCommand(UINT id);
bool RuleHolds(uint32_t rule, const CCommandState& state);
