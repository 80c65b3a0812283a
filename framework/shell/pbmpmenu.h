#pragma once
// CPBmpMenu: measures and draws the menu items that the main frame made owner-drawn, in the classic or the
// Office-XP look: the bitmap named after "|" in the icon column, check marks from "Marlett", the accelerator
// right-aligned; and finds the item of a typed mnemonic.

#include "platform/base/cstring.h"
#include "platform/ui/controls.h"
#include "platform/ui/handles.h"

// The data of an owner-drawn menu item: its full text ("caption\taccelerator|BITMAP"), its command (0 for a
// separator) and its mnemonic, the character after the first "&" (0 without one).
struct MENUENTRY {
  CString text;
  UINT id = 0;
  char mnemonic = 0;
};

// The mnemonic of a menu text: the character after its first "&", lower case.
char MenuMnemonicOf(const CString& text);

class CPBmpMenu {
 public:
  explicit CPBmpMenu(HMENU menu) : m_hMenu(menu) {}
  static void MeasureItem(MEASUREITEMSTRUCT* measure);
  static void DrawItem(DRAWITEMSTRUCT* draw);
  // The answer to WM_MENUCHAR: high word 0 ignore, 1 close, 2 execute, 3 select; low word the item's position.
  // The only match is executed by the menu itself, which closes before its owner gets the command; of several
  // matches the next after the highlighted item is selected.
  LRESULT OnMenuChar(UINT character);

  // The look of the menus, program-wide.
  static void SetOfficeXPStyle(bool on);
  static bool IsOfficeXPStyle();

 private:
  HMENU m_hMenu;
};
