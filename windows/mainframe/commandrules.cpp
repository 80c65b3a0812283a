#include "windows/mainframe/commandrules.h"

namespace {

using enum CommandOwner;

constexpr CommandEntry kCommands[] = {
    // "Arkiv" and the bureau product.
    {33062, kRuleAlways, kLater},
    {33061, kRuleAlways, kLater},
    {33150, kRuleAlways, kLater},
    {33083, kRuleAlways, kLater},
    {33123, kRuleAnnualReport, kLater},
    {33133, kRuleStandalone, kLater},
    // The accounting program's commands need only its kind: a closing that has one is loaded.
    {33039, kRuleProgram, kLater},
    {33040, kRuleLoadedUnlocked, kLater},
    {33045, kRuleLoadedUnlocked | kRuleBureau, kLater},
    {33036, kRuleLoadedUnlocked | kRuleNotK2, kLater},
    {33076, kRuleLoadedUnlocked, kLater},
    {33093, kRuleLoaded, kLater},
    {33131, kRuleLoadedUnlocked, kLater},
    {33153, kRuleProgram, kLater},
    {32886, kRuleLoaded, kLater},
    {33088, kRuleLoaded | kRuleBureau, kLater},
    {33041, kRuleProgram, kLater},
    {33042, kRuleLoaded, kLater},
    {33044, kRuleLoaded, kLater},
    {33067, kRuleLoaded, kLater},
    {33090, kRuleLoaded, kLater},
    {33155, kRuleLoaded | kRuleK2 | kRuleAnnualReport, kLater},
    {33034, kRuleAnnualReport, kLater},
    {33035, kRuleAnnualReport | kRuleNotK2, kLater},
    {33092, kRuleLoaded, kLater},
    {33124, kRuleLoaded, kLater},
    {33084, kRuleAlways, kLater},
    {33085, kRuleAlways, kLater},
    {33056, kRuleLoaded | kRuleNoPreview, kLater},
    {33141, kRuleAlways, kLater},
    {33091, kRuleAlways, kFrame},
    {33086, kRuleAlways, kLater},
    {33087, kRuleAlways, kLater},
    {33057, kRuleAlways, kFrame},
    {33066, kRuleAlways, kLater},
    {33096, kRuleAlways, kLater},
    {33023, kRuleBureau, kLater},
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
    {33037, kRuleLoaded, kLater},
    {32883, kRuleLoaded, kFrame},
    {33053, kRuleLoaded | kRuleAppendixForm, kLater},
    {33046, kRuleLoaded, kFrame},
    {33043, kRuleLoaded, kFrame},
    {33064, kRuleAlways, kFrame},
    {45008, kRuleAlways, kLater},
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

}  // namespace

std::span<const CommandEntry> MainFrameCommands() { return kCommands; }
std::span<const CommandEntry> MainFrameUpdateOnlyCommands() { return kUpdateOnly; }

const CommandEntry* FindMainFrameCommand(UINT id) {
  for (const CommandEntry& entry : kCommands)
    if (entry.id == id) return &entry;
  for (const CommandEntry& entry : kUpdateOnly)
    if (entry.id == id) return &entry;
  return nullptr;
}

bool RuleHolds(uint32_t rule, const CCommandState& s) {
  return Holds(rule, kRuleLoaded, s.loaded) && Holds(rule, kRuleUnlocked, !s.locked) &&
         Holds(rule, kRuleProgram, s.programKind >= 1 && s.programKind <= 3) &&
         Holds(rule, kRuleStandalone, s.standalone) && Holds(rule, kRuleBureau, !s.standalone) &&
         Holds(rule, kRuleAnnualReport, s.loaded && s.annualReportLoaded) && Holds(rule, kRuleK2, s.electronicK2) &&
         Holds(rule, kRuleNotK2, !s.electronicK2) && Holds(rule, kRuleChild, s.childActive) &&
         Holds(rule, kRuleFormView, s.formViewActive) && Holds(rule, kRulePageView, s.pageViewActive) &&
         Holds(rule, kRuleLastForm, s.lastFormExists) && Holds(rule, kRuleNoPreview, !s.previewActive) &&
         Holds(rule, kRuleAppendixForm, s.appendixFormShown);
}
