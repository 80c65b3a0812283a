#pragma once
// The shell's start of documents, folders and web addresses: the desktop's default program opens them (xdg-open,
// found on the PATH). The target goes to that program as one argument of its own, never through a command
// interpreter, so no character of a file name or address can change what is run. Only existing files and
// folders and addresses of the known schemes (http, https, ftp, mailto, file) are handed over; parameters are not
// passed, as the platform does not pass them to a document. A mail address loses its attach queries, so that no
// address can add a file of the user's to a message.

#include "platform/base/wintypes.h"

struct HWND__;

// Results of 32 and less are errors.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
constexpr int kShellExecuteSuccess = 42;

constexpr ULONG SEE_MASK_NOASYNC = 0x00000100;

struct SHELLEXECUTEINFOA {
  DWORD cbSize = sizeof(SHELLEXECUTEINFOA);
  ULONG fMask = 0;
  HWND__* hwnd = nullptr;
  LPCSTR lpVerb = nullptr;
  LPCSTR lpFile = nullptr;
  LPCSTR lpParameters = nullptr;
  LPCSTR lpDirectory = nullptr;
  int nShow = 0;
  intptr_t hInstApp = 0;  // the result, as ShellExecuteA's
};

// The show command (SW_ of the window system) is accepted and left to the opened program. The verbs "open" (also a null verb) and "explore"; other verbs have no program here (SE_ERR_NOASSOC).
intptr_t ShellExecuteA(HWND__* window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);
// With SEE_MASK_NOASYNC the call waits until the opening program has done its part and reports its failure.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

// The process's error mode; SEM_NOOPENFILEERRORBOX keeps the system from showing a box of its own.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT mode);
UINT GetErrorMode();

// Replaces each %NAME% by the environment variable's value; a name that is not set stays as it stands. Answers
// the length with the zero, copying only when it fits into size.
DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size);

// Runs a program found on the PATH with its arguments as separate strings (no interpreter); waits for it to end
// when wait is set and then answers its exit status, otherwise answers 0 once it has started. -1 when it cannot
// be started.
int SpawnProgram(const char* program, const char* const* arguments, bool wait);
