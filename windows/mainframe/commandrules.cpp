#include "windows/mainframe/commandrules.h"

#include <utility>

namespace {

using enum CommandOwner;

constexpr CommandEntry kCommands[] = {
    // "Arkiv".
    {33091, kRuleAlways, kFrame},
    {33057, kRuleAlways, kFrame},
    {33094, kRuleAlways, kFrame},
    // "Arbeta med": the pages.
    {32803, kRuleAlways, kFrame},
    {33146, kRuleLoaded, kFrame},
    {33101, kRuleLoaded, kFrame},
    {33102, kRuleLoaded, kFrame},
    {33013, kRuleLoaded, kFrame},
    {33103, kRuleLoaded, kFrame},
    {33104, kRuleLoaded, kFrame},
    {32852, kRuleLoaded, kFrame},
    {33105, kRuleLoaded, kFrame},
    {33106, kRuleLoaded, kFrame},
    {33136, kRuleLoaded, kFrame},
    {33137, kRuleLoaded, kFrame},
    {33145, kRuleLoaded, kFrame},
    {33109, kRuleLoaded, kFrame},
    {33110, kRuleLoaded, kFrame},
    {33122, kRuleLoaded, kFrame},
    {33111, kRuleLoaded, kFrame},
    {33054, kRuleLoaded, kFrame},
    {33113, kRuleLoaded, kFrame},
    {33147, kRuleLoaded, kFrame},
    {33114, kRuleLoaded, kFrame},
    {33115, kRuleLoaded, kFrame},
    {33158, kRuleLoaded, kFrame},
    {33144, kRuleLoaded, kFrame},
    {33116, kRuleLoaded, kFrame},
    {33117, kRuleLoaded, kFrame},
    {33119, kRuleLoaded, kFrame},
    {33118, kRuleLoaded, kFrame},
    {33120, kRuleLoaded, kFrame},
    {33121, kRuleLoaded, kFrame},
    // The active page, the windows and help.
    {32853, kRuleLoaded, kFrame},
    {45001, kRuleFormView, kFrame},
    {33032, kRuleLoaded, kFrame},
    {33018, kRuleAlways, kFrame},
    {32867, kRuleLoaded, kFrame},
    {32896, kRuleLoaded | kRuleLastForm, kFrame},
    {32883, kRuleLoaded, kFrame},
    {33046, kRuleLoaded, kFrame},
    {33043, kRuleLoaded, kFrame},
    {33064, kRuleAlways, kFrame},
    {45008, kRuleAlways, kOtherWindow},
    {33143, kRuleAlways, kFrame},
    {33098, kRulePageView, kFrame},
    {33159, kRuleAlways, kFrame},
    {33160, kRuleAlways, kFrame},
    {33001, kRuleChild, kFrame},
    {33002, kRuleChild, kFrame},
    {57681, kRuleAlways, kFrame},
    {33003, kRuleChild, kFrame},
    {57680, kRuleAlways, kFrame},
    {33161, kRuleAlways, kFrame},
    {40775, kRuleAlways, kFrame},
    {33055, kRuleAlways, kFrame},
    {33149, kRuleAlways, kFrame},
    {40779, kRuleAlways, kFrame},
    {40821, kRuleAlways, kFrame},
    {57664, kRuleAlways, kFrame},
};

constexpr CommandEntry kUpdateOnly[] = {
    {45002, kRuleLoaded | kRuleAppendixForm, kOtherWindow},
    {33033, kRuleLoaded | kRuleAppendixForm, kOtherWindow},
    {33012, kRuleLoaded, kOtherWindow},
    {32891, kRuleLoaded, kOtherWindow},
    {33156, kRuleLoaded | kRuleK2 | kRuleAnnualReport, kOtherWindow},
    {40782, kRuleAlways, kOtherWindow},
    {32810, kRuleChild, kOtherWindow},
    {40777, kRuleChild, kOtherWindow},
    {57669, kRuleAlways, kOtherWindow},
    {57601, kRuleAlways, kOtherWindow},
    {40773, kRuleAlways, kOtherWindow},
};

bool Holds(uint32_t rule, uint32_t bit, bool condition) { return !(rule & bit) || condition; }

CFrameCommandTable& RoomCommands() {
  static CFrameCommandTable table;
  return table;
}

}  // namespace

std::span<const CommandEntry> MainFrameCommands() { return kCommands; }
std::span<const CommandEntry> MainFrameUpdateOnlyCommands() { return kUpdateOnly; }

void SetRoomCommands(CFrameCommandTable table) { RoomCommands() = std::move(table); }
const CFrameCommandTable& GetRoomCommands() { return RoomCommands(); }

const CommandEntry* FindMainFrameCommand(UINT id) {
  for (const CommandEntry& entry : kCommands)
    if (entry.id == id) return &entry;
  for (const CommandEntry& entry : kUpdateOnly)
    if (entry.id == id) return &entry;
  return nullptr;
}

std::optional<uint32_t> FindCommandRule(UINT id) {
  if (const CommandEntry* entry = FindMainFrameCommand(id)) return entry->rule;
  if (const CFrameCommand* command = RoomCommands().Find(id))
    return command->offered && !command->offered() ? command->rule | kRuleWithheld : command->rule;
  return std::nullopt;
}

bool RuleHolds(uint32_t rule, const CCommandState& s) {
  return Holds(rule, kRuleLoaded, s.loaded) && Holds(rule, kRuleUnlocked, !s.locked) &&
         Holds(rule, kRuleProgram, s.programKind >= 1 && s.programKind <= 3) &&
         Holds(rule, kRuleStandalone, s.standalone) && Holds(rule, kRuleBureau, !s.standalone) &&
         Holds(rule, kRuleAnnualReport, s.loaded && s.annualReportLoaded) && Holds(rule, kRuleK2, s.electronicK2) &&
         Holds(rule, kRuleNotK2, !s.electronicK2) && Holds(rule, kRuleChild, s.childActive) &&
         Holds(rule, kRuleFormView, s.formViewActive) && Holds(rule, kRulePageView, s.pageViewActive) &&
         Holds(rule, kRuleLastForm, s.lastFormExists) && Holds(rule, kRuleNoPreview, !s.previewActive) &&
         Holds(rule, kRuleAppendixForm, s.appendixFormShown) && Holds(rule, kRuleWithheld, false);
}
