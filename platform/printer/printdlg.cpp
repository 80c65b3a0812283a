#include "platform/printer/printdlg.h"

#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"

namespace {

std::deque<PrintDialogAnswer>& Answers() {
  static std::deque<PrintDialogAnswer> answers;
  return answers;
}

void SetPrinterBlocks(PRINTDLGA* data, const PrinterDescription& printer) {
  if (data->hDevNames) GlobalFree(data->hDevNames);
  if (data->hDevMode) GlobalFree(data->hDevMode);
  data->hDevNames = MakeDevNames(kPrinterDriverName, printer.name, "", printer.isVirtual);
  data->hDevMode = MakeDevMode(DefaultDevMode(printer));
}

bool ApplyAnswer(PRINTDLGA* data, const PrintDialogAnswer& answer) {
  PrinterDescription printer;
  if (!answer.printer.IsEmpty()) {
    if (!FindPrinter(answer.printer, &printer)) return false;
    SetPrinterBlocks(data, printer);
  }
  DEVMODEA mode;
  if (!ReadDevMode(data->hDevMode, &mode)) return false;
  if (answer.copies > 0 && (data->Flags & PD_USEDEVMODECOPIES)) mode.dmCopies = short(answer.copies);
  else if (answer.copies > 0) data->nCopies = WORD(answer.copies);
  if (answer.orientation) mode.dmOrientation = short(answer.orientation), mode.dmFields |= DM_ORIENTATION;
  if (answer.duplex) mode.dmDuplex = short(answer.duplex), mode.dmFields |= DM_DUPLEX;
  GlobalFree(data->hDevMode);
  data->hDevMode = MakeDevMode(mode);
  if (answer.fromPage > 0 && answer.toPage >= answer.fromPage) {
    data->Flags = (data->Flags & ~PD_SELECTION) | PD_PAGENUMS;
    data->nFromPage = WORD(answer.fromPage);
    data->nToPage = WORD(answer.toPage);
  }
  return true;
}

}  // namespace

void QueuePrintDialogAnswer(const PrintDialogAnswer& answer) { Answers().push_back(answer); }

void ClearPrintDialogAnswers() { Answers().clear(); }

BOOL PrintDlgA(PRINTDLGA* data) {
  if (!data) return FALSE;
  if (data->Flags & PD_RETURNDEFAULT) {
    if (data->hDevMode || data->hDevNames) return FALSE;
    SetPrinterBlocks(data, DefaultPrinter());
    return TRUE;
  }
  PrintDialogAnswer answer;
  if (!Answers().empty()) {
    answer = Answers().front();
    Answers().pop_front();
  }
  if (!answer.ok) return FALSE;
  if (!data->hDevNames || !data->hDevMode) SetPrinterBlocks(data, DefaultPrinter());
  if (data->nCopies == 0) data->nCopies = 1;
  if (!ApplyAnswer(data, answer)) return FALSE;
  if (data->Flags & PD_RETURNDC) {
    DEVMODEA mode;
    ReadDevMode(data->hDevMode, &mode);
    data->hDC = CreatePrinterDC(data->hDevNames, &mode);
  }
  return TRUE;
}
