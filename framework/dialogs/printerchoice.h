#pragma once
// The framework's printer choice: the names of the application's printer, the print-setup dialog that makes its
// choice the application's printer and names it in a dialog control, the stepping of a page range held in two
// edit fields, and a guard that pauses the flat control look while a system dialog is open.

#include "framework/dialogs/recreate.h"
#include "platform/base/cstring.h"

class CPEdit;
class CWnd;

// The driver, device and port of the application's printer; left as they are when there is no printer.
void GetPrinterNames(CString& driver, CString& device, CString& port);
// The print-setup dialog over the window; on OK the choice is the application's printer and the window's control
// with the id (none for 0) shows its device name. True on OK.
bool ChoosePrinter(CWnd* dialog, int controlId);
// Steps the from field (which 0) or the to field (which 1) of a page range of numbers 1 to 9999 and keeps from
// not above to; a step that leaves 1..9999 changes nothing.
void StepPageRange(int which, CPEdit& from, CPEdit& to, int step);

class FlatLookPause {
 public:
  FlatLookPause() : saved_(GetFlatLookHandOver()) { SetFlatLookHandOver(nullptr); }
  ~FlatLookPause() { SetFlatLookHandOver(saved_); }
  FlatLookPause(const FlatLookPause&) = delete;
  FlatLookPause& operator=(const FlatLookPause&) = delete;

 private:
  FlatLookHandOver saved_;
};
