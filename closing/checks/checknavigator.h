#pragma once
// The moves that take the user from a finding of the closing check to its place. They belong to the windows
// (the navigation pane, the main window, the form windows, the report editor, the mapping dialog), which fill
// this hook once they exist; without them a finding leads nowhere.

#include <cstdint>

#include "platform/base/cstring.h"

class ICheckNavigator {
 public:
  virtual ~ICheckNavigator() = default;
  // Selects the page of the navigation pane, letting the current page refuse to be left.
  virtual void NavigateToPage(int32_t pageId) = 0;
  // A command to the main window: posted, or sent and waited for.
  virtual void PostMainCommand(int32_t commandId) = 0;
  virtual void SendMainCommand(int32_t commandId) = 0;
  // The window of a form block opened; nothing when there is no such block.
  virtual void OpenForm(int32_t formType, int32_t formIndex) = 0;
  // The focus moved to a field of the form's open window.
  virtual void FocusField(int32_t formType, int32_t formIndex, int32_t fieldId) = 0;
  // A note or heading of the annual report, by its name.
  virtual void OpenNote(const CString& name) = 0;
  virtual void OpenMappingDialog(int32_t account) = 0;
  // The closing transaction at the index on the open closing-transactions page; nothing when it is not open.
  virtual void GoToTransaction(int32_t index) = 0;
};

// Registers the windows' moves (not owned; null when none) and answers the previous ones.
ICheckNavigator* SetCheckNavigator(ICheckNavigator* navigator);
ICheckNavigator* GetCheckNavigator();
