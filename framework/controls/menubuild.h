#pragma once
// Menu building: menus addressed by command ids rather than positions, pop-ups by the command id of their first
// item, menu resources copied into pop-ups, separators cleaned up, and PopupMenuBuilder, a pop-up menu made on
// the stack. Command id -1 given to an adding, inserting or replacing operation means a separator; the pop-up
// flag means that the id is a menu resource loaded and attached as a sub-menu.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CFrameWnd;
class CToolBar;
class CWnd;

inline constexpr int kMenuSeparatorId = -1;

void AppendMenuItem(HMENU menu, int id, const char* text, bool popup);
void AppendMenuResource(HMENU menu, int resourceId);
// Copies every item, sub-menus recreated; the main frame then brings the copy's commands up to date.
void CopyMenuItems(HMENU source, HMENU target);
bool IsOwnerDrawMenuItem(HMENU menu, int position);
// The position of the command item with the id anywhere in the menu tree (depth first, the first match), with
// the menu that holds it; -1 when there is none.
int FindMenuItem(HMENU menu, int id, HMENU* holder);
// The position of the pop-up whose first item has the id, with the menu that holds it; -1 when there is none.
int FindMenuPopup(HMENU menu, int firstItemId, HMENU* holder);
void DeleteMenuItem(HMENU menu, int id);
int DeleteMenuPopup(HMENU menu, int firstItemId);
void RemoveAllMenuItems(HMENU menu);
void EnableMenuItemById(HMENU menu, int id, bool enable);
int EnableMenuPopup(HMENU menu, int firstItemId, bool enable);
void InsertMenuItemAt(HMENU holder, int position, int id, const char* text, bool popup);
void InsertMenuItemBefore(HMENU menu, int id, int newId, const char* text, bool popup);
void InsertMenuItemBeforePopup(HMENU menu, int firstItemId, int newId, const char* text, bool popup);
// Replaces the item at the position; without a text the item's own stays (an owner-drawn item's from its data). A ready pop-up (taken over) goes in
// with the pop-up flag; without one the resource newId is loaded, and the item stays when that fails.
void ReplaceMenuItemAt(HMENU holder, int position, int newId, const char* text, bool popup, HMENU readyPopup);
void ReplaceMenuItem(HMENU menu, int id, int newId, const char* text, bool popup, HMENU readyPopup);
void ReplaceMenuPopup(HMENU menu, int firstItemId, int newId, const char* text, bool popup);
int RenameMenuPopup(HMENU menu, int firstItemId, const char* text);
// The command item's position in the menu itself, else the position of the pop-up whose first item has the id.
int GetMenuItemPosition(HMENU menu, int id);
HMENU GetMenuHandleOf(HMENU menu, int id);
bool HasSubMenu(HMENU menu, HMENU subMenu);
// Drops leading, doubled and trailing separators (in the sub-menus too when asked); the item count.
int CleanMenuSeparators(HMENU menu, bool recursive);

class PopupMenuBuilder {
 public:
  PopupMenuBuilder();
  explicit PopupMenuBuilder(int resourceId);
  explicit PopupMenuBuilder(HMENU existing);  // works on that menu, which it does not own
  ~PopupMenuBuilder();
  PopupMenuBuilder(const PopupMenuBuilder&) = delete;
  PopupMenuBuilder& operator=(const PopupMenuBuilder&) = delete;

  HMENU GetMenu() const { return target_ ? target_ : menu_; }
  int GetItemCount() const;
  void AddItem(int id, const char* text, bool popup) { AppendMenuItem(GetMenu(), id, text, popup); }
  void AddResourceItems(int resourceId) { AppendMenuResource(GetMenu(), resourceId); }
  // Shows the menu at the screen point; the chosen command goes to the owner.
  void Track(int x, int y, CWnd* owner, bool rightButton);
  // Shows the menu at the tool bar's button of the command: at the pointer when it rests on the button, else at
  // the button's middle; false without a tool bar.
  bool TrackAtToolbarButton(CToolBar* toolbar, UINT id, CWnd* owner, bool rightButton);
  // The same at the frame's own tool bar (the bar with the standard tool-bar id below it), the frame the owner.
  bool TrackAtFrameToolbarButton(UINT id, CFrameWnd* frame, bool rightButton);

 private:
  HMENU menu_ = nullptr;    // owned
  HMENU target_ = nullptr;  // not owned
};
