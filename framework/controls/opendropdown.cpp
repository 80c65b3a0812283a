#include "framework/controls/opendropdown.h"

#include "platform/ui/message.h"
#include "platform/ui/messages.h"

namespace {
COpenDropDown* openDropDown = nullptr;
}

void SetOpenDropDown(COpenDropDown* dropDown) { openDropDown = dropDown; }
COpenDropDown* GetOpenDropDown() { return openDropDown; }

void CloseOpenDialogCombo() {
  if (openDropDown) openDropDown->CloseFromOutside();
}

bool ForwardWheelToDropDown(WPARAM wParam, LPARAM lParam) {
  if (!openDropDown) return false;
  ::SendMessage(openDropDown->GetDropDownWindow(), WM_MOUSEWHEEL, wParam, lParam);
  return true;
}

bool ForwardScrollToDropDown(UINT message, UINT code) {
  if (!openDropDown) return false;
  ::SendMessage(openDropDown->GetDropDownWindow(), message, WPARAM(code), 0);
  return true;
}
