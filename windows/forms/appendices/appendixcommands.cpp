/*
 * Adds one frame command whose handler passes the active appendix dialog's node to the shared
 * appendix actions; when no such dialog is active, a null node is passed instead.
 */
#include "windows/forms/appendices/appendixcommands.h"

#include "framework/commands/framecommands.h"
#include "windows/checks/atgardsdlg.h"
#include "windows/forms/appendices/bilagedlg.h"
#include "windows/forms/appendices/bilagepicker.h"

namespace {

void RunAccountActions(CWnd* frame) {
  CFjolMarBilDlg* appendices = GetActiveAppendixDialog();
  RunAppendixActions(frame, appendices ? appendices->GetNodeAt(-1) : nullptr);
}

}  // namespace

void RegisterAppendixCommands(CFrameCommandTable& table) {
  static constexpr CFrameWindowCommand kCommands[] = {
      {kCmdAccountActions, kRuleLoaded | kRuleAppendixForm, &RunAccountActions},
  };
  table.Add(kCommands);
}
