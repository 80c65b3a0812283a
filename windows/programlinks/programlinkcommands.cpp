#include "windows/programlinks/programlinkcommands.h"

#include "framework/commands/framecommands.h"
#include "framework/dialogs/pmessagebox.h"
#include "windows/programlinks/norvanglink.h"
#include "windows/programlinks/programbalances.h"

namespace {

// The import of the ledgers is not in this program: its menu item says so rather than do nothing.
constexpr unsigned kCmdImportLedgers = 33153;

void SayImportMissing(const char* what) {
  PMessageBoxInfo(CString("Importen ") + what + " finns inte i denna version av Zelko Fjolmar.", "OK");
}

}  // namespace

void RegisterProgramLinkCommands(CFrameCommandTable& table) {
  // The accounting program's command needs only its kind: a closing that has one is loaded.
  static constexpr CFrameWindowCommand kCommands[] = {
      {kCmdUpdateBalancesFromProgram, kRuleProgram, &OnUpdateBalancesFromProgram},
      {kCmdUpdateFromOmbudsnav, kRuleLoadedUnlocked | kRuleBureau, &OnUpdateFromOmbudsnav},
      {kCmdShowMonitoringActivity, kRuleLoaded | kRuleBureau, &OnShowMonitoringActivity},
      {kCmdStartOmbudsnav, kRuleBureau, &OnStartOmbudsnav},
      {kCmdImportLedgers, kRuleProgram,
       [](CWnd*) { SayImportMissing("av kund- och leverantörsreskontra från Zelko Vendra/Mivox"); }},
  };
  table.Add(kCommands);
}
