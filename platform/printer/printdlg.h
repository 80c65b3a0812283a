#pragma once
// The print and print-setup dialogs over their data: the printer (its names and mode blocks), the page range, the
// copies and their collation (print) or the orientation (setup). The dialog is a window of its own: the printers
// the machine offers in a list, the range, the copies and "Sortera". A script may answer instead (tests, or a
// caller that asked the user by other means): a queued answer is taken before any window shows.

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
  WORD nMinPage = 0;  // with nMaxPage above 0: the pages a range may name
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

// The dialog's controls.
constexpr int kPrintDlgPrinter = 1200;    // drop-down list of the printers
constexpr int kPrintDlgAll = 1201;        // range radios
constexpr int kPrintDlgSelection = 1202;
constexpr int kPrintDlgPages = 1203;
constexpr int kPrintDlgFrom = 1204;
constexpr int kPrintDlgTo = 1205;
constexpr int kPrintDlgCopies = 1206;
constexpr int kPrintDlgCollate = 1207;
constexpr int kPrintDlgPortrait = 1208;   // orientation radios of the setup dialog
constexpr int kPrintDlgLandscape = 1209;

// The most copies a print may ask for.
constexpr int kPrintDlgMaxCopies = 999;

// What a scripted dialog answers. Zero (or empty) fields leave the dialog's data as it was given.
struct PrintDialogAnswer {
  bool ok = true;
  CString printer;      // another printer, with its default mode
  int copies = 0;
  int fromPage = 0;     // with toPage: print these pages (PD_PAGENUMS)
  int toPage = 0;
  int orientation = 0;  // DMORIENT_...
  int duplex = 0;       // DMDUP_...
  int collate = -1;     // 0 or 1; -1 leaves it
};
void QueuePrintDialogAnswer(const PrintDialogAnswer& answer);
void ClearPrintDialogAnswers();

// With PD_RETURNDEFAULT: new blocks of the default printer (the given ones must be null). Otherwise the next
// queued answer, or without one the dialog window: FALSE for Cancel; for OK the blocks (made for the default
// printer when none were given) and fields carry the choice, and with PD_RETURNDC hDC is a context for the chosen
// printer. Copies and collation go into the mode with PD_USEDEVMODECOPIES, else into nCopies and PD_COLLATE.
BOOL PrintDlgA(PRINTDLGA* data);
