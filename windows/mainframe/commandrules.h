#pragma once
// The main window's command table: every command the frame routes, with the rule that enables it. A rule is a set
// of conditions that must all hold (framecommands.h); a command without conditions is always enabled. The frame
// lists its own commands and those that other windows handle; the rooms' commands come from the table that
// start-up installs. The frame asks the table for the commands that the active page or form leaves to it, so one
// table decides what the menus, the tool bar and the keys offer.

#include <cstdint>
#include <optional>
#include <span>

#include "framework/commands/framecommands.h"
#include "platform/base/wintypes.h"

// Who does the work of a command the frame lists itself.
enum class CommandOwner : uint8_t {
  kFrame,        // the frame's own message map
  kOtherWindow,  // the active page or form; the frame decides only its state when they leave it
  kNone,         // nothing in the program does its work: the item shows by its rule and does nothing
};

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

// The commands of the frame's menus, tool bar and keys that no room registers, in menu order; with the rooms'
// commands they are the 97 that the frame routes.
std::span<const CommandEntry> MainFrameCommands();
// Commands that other windows handle and whose state the frame decides when they leave it.
std::span<const CommandEntry> MainFrameUpdateOnlyCommands();
// The entry of a command in either of the two tables above, or null.
const CommandEntry* FindMainFrameCommand(UINT id);

// The rooms' commands. Start-up installs them before the frame handles its first command; a table installed
// replaces the one before.
void SetRoomCommands(CFrameCommandTable table);
const CFrameCommandTable& GetRoomCommands();

// The rule of a command of the frame's tables or of the rooms'; none for a command whose state the frame leaves
// to the windows that handle it.
std::optional<uint32_t> FindCommandRule(UINT id);
bool RuleHolds(uint32_t rule, const CCommandState& state);
