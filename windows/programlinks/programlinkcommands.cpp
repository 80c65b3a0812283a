#include "windows/programlinks/programlinkcommands.h"

#include "framework/commands/framecommands.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/programbalances.h"

void RegisterProgramLinkCommands(CFrameCommandTable& table) {
  // The accounting program's command needs only its kind: a closing that has one is loaded.
  static constexpr CFrameWindowCommand kCommands[] = {
      {kCmdUpdateBalancesFromProgram, kRuleProgram, &OnUpdateBalancesFromProgram},
      {kCmdUpdateFromOmbudsnav, kRuleLoadedUnlocked | kRuleBureau, &OnUpdateFromOmbudsnav},
      {kCmdShowMonitoringActivity, kRuleLoaded | kRuleBureau, &OnShowMonitoringActivity},
      {kCmdStartOmbudsnav, kRuleBureau, &OnStartOmbudsnav},
  };
  table.Add(kCommands);
}
