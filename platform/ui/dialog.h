#pragma once
// Dialogs: creation from templates, modal and modeless, the default dialog procedure and the dialog manager
// (IsDialogMessage: Tab and Shift+Tab over visible enabled tab stops, arrow keys within a group, Enter to the
// focused push button, else the default button, else IDOK; Escape to IDCANCEL; access keys).

#include "platform/base/wintypes.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

HWND CreateDialogIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM param);
HWND CreateDialogParam(HINSTANCE module, int templateId, HWND parent, DLGPROC proc, LPARAM param);
// Runs the dialog modally with its owner disabled; answers the EndDialog result, or -1 when the dialog could not
// be made or its loop had to stop because no input could ever come.
INT_PTR DialogBoxIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE module, int templateId, HWND owner, DLGPROC proc, LPARAM param);
// The modal loop of a dialog that is already made: runs until EndDialog, then answers its result. The owner's
// enabling and the destruction are the caller's.
INT_PTR RunDialogModalLoop(HWND dialog);
BOOL EndDialog(HWND dialog, INT_PTR result);
// True once EndDialog was called for the dialog.
bool IsDialogEnded(HWND dialog);

// The font of a dialog's template becomes the font of the dialog and its controls (WM_SETFONT) through the
// provider that drawing installs; without one the controls keep no font.
using DialogFontProvider = HFONT (*)(const char* fontName, int pointSize);
void SetDialogFontProvider(DialogFontProvider provider);

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A shown and enabled child with WS_EX_CONTROLPARENT (a pane inside the dialog) is no stop of its own: its
// controls stand in its place in the dialog's tab order and access keys, and it leaves Tab to the dialog.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferMax);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
