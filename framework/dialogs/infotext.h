#pragma once
// Info texts: explanatory texts of dialogs kept in one text resource of the program, in sections headed by a key
// in brackets ("[SGuide0]"). A dialog's static control with an id the application reserves for info texts names
// the key as its caption (optionally after "#INFO" or "#NCINFO"); CInfoTextSupport fills it with its section,
// replaces the "#name#" variables the dialog answers, honours the layout markers and grows the control to fit
// its text, moving the controls below when the text asks for it.
//
// Markers: a section that is only "<hide>" hides the control, "<hide+adjheight>" also pulls what lies below up
// into its place. At the end of a section "\r\n<adjheight>" moves all controls below when the text grows the
// control, "\r\n<adjinf>" only the info texts below, "\r\n<adjarea>" grows the enclosing frames as well, and
// "\r\n<noresize>" keeps the control's height.

#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CPDialog2;

class CInfoTextSupport {
 public:
  virtual ~CInfoTextSupport() = default;

  // Stores the dialog and the option (the first info text moves the controls below it) and fills the texts.
  void Attach(CPDialog2* dialog, int32_t option);
  // Loads the resource again and fills the texts.
  void Refresh();
  // The application's info-text resource, without its end marker.
  void Load();
  // Expands or collapses the dialog's info area and shows or hides its info texts.
  void ShowInfoTexts(bool show);

  int32_t option = 0;
  CPDialog2* dialog = nullptr;  // not owned
  CString source;
  bool relayout = true;  // measure and place the dialog again after showing or hiding
};

// Fills every info text of the dialog from the source, then measures and places the dialog again.
void ApplyInfoTexts(CPDialog2& dialog, int32_t option, const CString& source);
// Fills one control; adjust moves the controls below it when its text grows it.
void SetInfoText(CPDialog2& dialog, int id, bool adjust, const CString& source);
// The reserved ids that exist as controls in the dialog (of the first 11 of the table), ended by -1; without all,
// controls whose text is "<hide>" or "<hide+adjheight>" are left out. Answers whether any id was found.
bool CollectInfoControls(CPDialog2& dialog, std::vector<int>& ids, bool all);
// Replaces each "#name#" (a name without blanks) by the dialog's answer for it.
CString ReplaceInfoVariables(CPDialog2& dialog, const CString& text);
// The smallest top edge among the window's children whose top is at or below y; 0x7FFF when there is none.
int FindNextTop(HWND window, int y);
// Moves every child whose top is at or below y by dy (only the info texts when asked) and makes the window dy
// taller: a dialog hosted in a container grows within its parent, any other within the work area.
void ShiftControlsBelow(HWND window, int y, int dy, bool onlyInfoControls);
// Makes every group box (not an info text) that encloses the control's left edge from above its top to below
// its bottom dy taller.
void GrowEnclosingFrames(HWND window, int dy, const RECT& control);
// Whether the id is one the application reserves for info texts.
bool IsInfoControlId(int id);
// Set while ShiftControlsBelow moves controls, so that other controls can tell that move from the user's.
bool IsShiftingControls();
