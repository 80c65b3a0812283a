#pragma once
// The program's one context menu. The clicked control begins it, adds its items, asks its parents in turn to add
// theirs (PWM_COLLECT_MENU) and tracks it. Each item remembers the window that added it and that window's own
// command; the menu shows the items under one shared range of 48 ids, and a small command window turns the chosen
// shared id back into the owner's command and sends it to the owner.

#include <array>
#include <memory>

#include "platform/appfw/wnd.h"

class CMenu;

// Shared ids of the menu's slots: 35280 + slot.
constexpr UINT kRButtonMenuFirstId = 35280;
constexpr UINT kRButtonMenuSlots = 48;
// The class library's edit commands that the standard edit items stand for.
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_UNDO = 0xE12B;

// Owner of the shown popup: receives its commands and sends them on to the slot's window.
class CRBMCommandWnd : public CWnd {
 public:
  CRBMCommandWnd();
  ~CRBMCommandWnd() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
  LRESULT ForwardMenuItem(UINT message, WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CRButtonMenu {
 public:
  CRButtonMenu();
  virtual ~CRButtonMenu();
  CRButtonMenu(const CRButtonMenu&) = delete;
  CRButtonMenu& operator=(const CRButtonMenu&) = delete;

  // Starts a new menu for window at (x, y) in its client coordinates; answers the program's one instance.
  static CRButtonMenu* Begin(CWnd* window, int x, int y);
  // The program's one instance as it is, for those that add items to a menu being built.
  static CRButtonMenu* Current();
  void Reset(CWnd* window, int x, int y);

  // Appends an item (mnemonic markers removed) for command of target (null: the window given to Begin); flags 0
  // or MF_CHECKED. Ignored when all 48 slots are taken.
  void AddItem(const char* text, UINT command, bool enabled, CWnd* target = nullptr, UINT flags = 0);
  // A separator, only after at least one entry; it takes no slot.
  void AddSeparator();
  // The standard edit items; undoState -1 leaves out undo, 1 enables it.
  void AddEditItems(CWnd* target, bool editable, bool hasSelection, int undoState);
  // Sends PWM_COLLECT_MENU up the parent chain of window until one answers nonzero.
  static void CollectFromParents(CWnd* window, WPARAM wParam, LPARAM lParam);
  // Shows the menu; 0 and nothing shown when it has no entries.
  BOOL Track();
  // Sends the slot's command to its target; 0 for an id outside the shared range.
  LRESULT DispatchCommand(UINT id);

  // Every '&' followed by another character than '&' removed; "&&" and a final '&' stay.
  static CString StripMnemonics(const char* text);

  HMENU GetMenuHandle() const { return menu; }
  UINT GetSlotCount() const { return count; }

 private:
  HMENU menu = nullptr;
  bool shown = false;
  POINT point{};
  CWnd* window = nullptr;
  UINT count = 35328;  // nothing can be added before the first Reset
  std::array<HWND, kRButtonMenuSlots> targets{};
  std::array<UINT, kRButtonMenuSlots> commands{};
};

// The program's menu, null before the first CRButtonMenu::Begin.
CRButtonMenu* GetRightButtonMenu();
