#pragma once
// The data of the print and print-setup dialogs: the printer (its names and mode blocks), the page range and the
// copies. The dialogs draw no window of their own: each call takes the next answer a script queued (tests, or a
// caller that asked the user by other means), and without one confirms what it was given, so that printing
// without a screen goes to the chosen printer with the chosen settings.

#include <deque>

#include "platform/base/cstring.h"
#include "platform/printer/devblocks.h"
#include "platform/ui/handles.h"

struct PRINTDLGA {
  DWORD lStructSize = sizeof(PRINTDLGA);
  HWND hwndOwner = nullptr;
  HGLOBAL hDevMode = nullptr;   // in and out; the dialog may replace the blocks it is given
  HGLOBAL hDevNames = nullptr;
  HDC hDC = nullptr;  // with PD_RETURNDC
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 0;
};

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// What a scripted dialog answers. Zero (or empty) fields leave the dialog's data as it was given.
struct PrintDialogAnswer {
  bool ok = true;
  CString printer;      // another printer, with its default mode
  int copies = 0;
  int fromPage = 0;     // with toPage: print these pages (PD_PAGENUMS)
  int toPage = 0;
  int orientation = 0;  // DMORIENT_...
  int duplex = 0;       // DMDUP_...
};
void QueuePrintDialogAnswer(const PrintDialogAnswer& answer);
void ClearPrintDialogAnswers();

// With PD_RETURNDEFAULT: new blocks of the default printer (the given ones must be null). Otherwise the next
// queued answer: FALSE for Cancel; for OK the blocks (made for the default printer when none were given) and
// fields carry the answer, and with PD_RETURNDC hDC is a context for the chosen printer.
BOOL PrintDlgA(PRINTDLGA* data);
