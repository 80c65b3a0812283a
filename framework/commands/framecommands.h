#pragma once
// The main window's commands that the program's rooms own. At start-up each room adds its commands to a table:
// the command's id, the rule that enables it and the handler that does its work. The main window keeps the table,
// enables a command by its rule while no page decides, and runs its handler, so that it routes every command
// without knowing the room behind it.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"

class CAppMainFrame;
class CWnd;

// Conditions of a rule, as bits: all must hold; a command without conditions is always enabled.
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
  kRuleWithheld = 1u << 14,         // the room withholds the command for now (CFrameCommand::offered): never holds
  kRuleLoadedUnlocked = kRuleLoaded | kRuleUnlocked,
};

// What a command's handler may ask of the main window that runs it.
class IFrameCommandHost {
 public:
  virtual ~IFrameCommandHost() = default;
  // The main window: the owner of the command's dialogs and of the child windows it closes.
  virtual CAppMainFrame& Frame() = 0;
  // Saves the closing and the annual report where they changed; false when something was left unsaved.
  virtual bool SaveAll() = 0;
  // The periodic save counts from now, as after a save of the closing.
  virtual void ResetAutoSaveTicks() = 0;
};

using FrameCommandHandler = std::function<void(IFrameCommandHost& host)>;

struct CFrameCommand {
  UINT id = 0;
  uint32_t rule = kRuleAlways;
  FrameCommandHandler handler;
  // Whether the room offers the command now, asked each time its state is decided; null: always.
  std::function<bool()> offered;
};

// A command whose work needs only the main window, as the owner of its dialogs: one row of a room's list.
struct CFrameWindowCommand {
  UINT id = 0;
  uint32_t rule = kRuleAlways;
  void (*run)(CWnd* frame) = nullptr;
};

// The rooms' commands, in the order they were added.
class CFrameCommandTable {
 public:
  // Adds a command with its rule and handler; false, keeping the first, when the id was added before.
  bool Add(UINT id, uint32_t rule, FrameCommandHandler handler, std::function<bool()> offered = nullptr);
  // Adds every row; false when one of them was added before.
  bool Add(std::span<const CFrameWindowCommand> rows);
  // The command of the id, or null.
  const CFrameCommand* Find(UINT id) const;
  const std::vector<CFrameCommand>& Commands() const { return commands_; }

 private:
  std::vector<CFrameCommand> commands_;
};
