#pragma once
// Opening documents, folders and web addresses with the desktop's programs, and finding installed programs and
// the program that opens a file type through the registry.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

struct HWND__;

// The shell's start with the system's own error boxes off. With the profile setting "SafeShellExecute" (in the
// older product's section) not 0, the start waits until the program has taken over and no window is passed.
// Answers the shell's result: above 32 on success.
int SafeShellExecute(HWND__* window, const char* verb, const char* file, const char* parameters, const char* folder,
                     int show);
// Opens a document, folder or web address; tells the user when the access is denied.
bool OpenUrl(const char* target);
// Whether a program is registered for web pages (".htm" in HKEY_CLASSES_ROOT); asked once a run.
bool HasHtmlHandler();
// The full path of an installed program registered under App Paths, or the empty text.
CString GetAppPathFromRegistry(const char* programFileName);
// The command that opens files of an extension, in upper case and reduced to the program.
bool GetOpenCommand(const char* extension, char* out, int size, bool cutAfterProgram, const char* programName,
                    bool unquote);
