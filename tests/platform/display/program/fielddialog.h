#pragma once
// The dialog that the screen tests show: a field with its label, a drop-down list of periods, OK and Avbryt. The program shows it on the display;
// the tests make the same dialog headless to know where its parts lie and how they look.

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"

constexpr int kFieldId = 100;
constexpr int kPeriodId = 101;
inline constexpr const char* kPeriods[] = {"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti"};
inline constexpr const char* kFieldDialogCaption = "Nytt företag";

inline const DialogItemTemplate kFieldDialogItems[] = {
    {WC_STATIC, "&Namn:", -1, 7, 9, 30, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, "", kFieldId, 40, 7, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_COMBOBOX, "", kPeriodId, 40, 24, 120, 50, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {WC_BUTTON, "OK", IDOK, 56, 42, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, "Avbryt", IDCANCEL, 110, 42, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};

inline DialogTemplate FieldDialogTemplate() {
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE;
  dialog.cx = 170;
  dialog.cy = 64;
  dialog.caption = kFieldDialogCaption;
  dialog.items = kFieldDialogItems;
  return dialog;
}
