#pragma once
// Printing one appendix: AddAppendixToJob puts an appendix form into a print job the way every print path of the
// program does (the closing appendix with its page header, with or without its actions); PrintActiveAppendix is
// "Skriv ut bilaga..." of the appendix windows: the appendix of the active form window to the printer or the
// preview, as the user answers. Both turn the print centre's "without signature" switch off first.

class CBlkData;
class CMDIFrameWnd;
class CPrintHandler;

// What AddAppendixToJob did.
enum class AppendixAdded { kNoForm = 0, kOle = 1, kOther = 2, kOleSkipped = 3 };

AppendixAdded AddAppendixToJob(CPrintHandler& job, CBlkData* form, bool withoutActions, bool withActions,
                               bool oleAllowed, bool withStatus);

// The form shown in the main window's active child window; null when that is no form window.
CBlkData* GetActiveFormBlock(CMDIFrameWnd& mainWindow);

// The command "Skriv ut bilaga...".
void PrintActiveAppendix(CMDIFrameWnd& mainWindow);
inline constexpr int ID_PRINT_APPENDIX = 33091;
