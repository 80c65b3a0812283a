#pragma once
// Dialog templates held as C++ tables, by module and id, and the dialog units they are measured in. A dialog
// unit is a quarter of the average character width and an eighth of the character height of the dialog's font;
// for "MS Sans Serif" 8 at 96 dots per inch those are fixed at 6 and 13 pixels.

#include <span>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// One control: its window class ("BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR" or any registered
// class), text, id, position and size in dialog units, and its complete style (WS_CHILD is added; WS_VISIBLE and
// WS_TABSTOP are written where the control has them).
struct DialogItemTemplate {
  const char* className = "";
  const char* text = "";
  int id = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  const char* caption = "";
  const char* fontName = "MS Sans Serif";
  int pointSize = 8;
  std::span<const DialogItemTemplate> items;
  const char* windowClass = nullptr;  // null: the dialog class
  const char* name = nullptr;         // a template found by its name (letter case ignored) instead; its id is 0
};

// The base units of a font: pixels per four horizontal and per eight vertical dialog units.
struct DialogBaseUnits {
  int x = 6;
  int y = 13;
};
DialogBaseUnits BaseUnitsOfFont(const char* fontName, int pointSize);
// Dialog units to pixels, halves rounded away from zero.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
RECT DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base);

// The template registry of each module; a later template with the same id replaces the earlier one.
void AddDialogTemplate(HINSTANCE module, const DialogTemplate& dialogTemplate);
const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);
// A template registered with a name, letter case ignored; null when the module has none of that name.
const DialogTemplate* FindDialogTemplateByName(HINSTANCE module, const char* name);
// Every template of the module, by id and then by name.
std::vector<const DialogTemplate*> DialogTemplatesOf(HINSTANCE module);

// Adds a template (to the module GetRegisteringModule takes) when a static object is constructed, so that each
// folder registers its own dialogs. The template must outlive the object (a static table); it goes with the object,
// so a library that is unloaded leaves no templates of its own behind.
class CDialogTemplateRegistration {
 public:
  CDialogTemplateRegistration(const char* moduleName, const DialogTemplate& dialogTemplate);
  ~CDialogTemplateRegistration();
  CDialogTemplateRegistration(const CDialogTemplateRegistration&) = delete;
  CDialogTemplateRegistration& operator=(const CDialogTemplateRegistration&) = delete;

 private:
  HINSTANCE module_;
  const DialogTemplate* template_;
};
