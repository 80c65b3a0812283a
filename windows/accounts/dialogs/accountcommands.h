#pragma once
// The main window's account commands, as its command table calls them: 45001 "Välj &konto..." chooses an account
// for the account field being edited in the active form window, 33032 "Sk&apa konto..." creates one for it; both
// write the number into the field through StoreAccountInActiveField.

#include "platform/base/cstring.h"

class CBlkDocument;
class CBlkView;
class CMDIFrameWnd;

inline constexpr unsigned kCommandSelectAccount = 45001;
inline constexpr unsigned kCommandCreateAccount = 33032;

// Command 45001 over the frame's active form window; without one the chart is only browsed.
void OnSelectAccountCommand(CMDIFrameWnd& frame);
// Command 33032 the same way around the create dialog.
void OnCreateAccountCommand(CMDIFrameWnd& frame);
// Writes the account into the field as the user's input and reopens the editor on it, when the form window's
// editor takes input; otherwise nothing is written.
void StoreAccountInActiveField(CBlkView* view, CBlkDocument* document, int fieldIndex, const CString& account);
