#include "platform/printer/printers.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/base/userfolders.h"

namespace {

std::string& VirtualFolder() {
  static std::string folder;
  return folder;
}

PrinterDescription VirtualPrinter() {
  PrinterDescription printer;
  printer.name = kVirtualPrinterName;
  printer.isVirtual = true;
  return printer;
}

}  // namespace

std::vector<PrinterDescription> ListPrinters() {
  std::vector<PrinterDescription> printers{VirtualPrinter()};
  for (const CString& name : CupsPrinterNames()) {
    PrinterDescription printer;
    printer.name = name;
    printers.push_back(printer);
  }
  return printers;
}

bool FindPrinter(const char* name, PrinterDescription* printer) {
  if (!name) return false;
  if (strcasecmp(name, kVirtualPrinterName) == 0) {
    *printer = VirtualPrinter();
    return true;
  }
  for (const PrinterDescription& candidate : ListPrinters()) {
    if (strcasecmp(candidate.name, name) != 0) continue;
    *printer = candidate;
    return true;
  }
  return false;
}

PrinterDescription DefaultPrinter() { return VirtualPrinter(); }

DEVMODEA DefaultDevMode(const PrinterDescription& printer) {
  DEVMODEA mode;
  std::strncpy(reinterpret_cast<char*>(mode.dmDeviceName), printer.name, CCHDEVICENAME - 1);
  std::strncpy(reinterpret_cast<char*>(mode.dmFormName), "A4", CCHFORMNAME - 1);
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_YRESOLUTION |
                  DM_COLLATE | DM_FORMNAME | (printer.duplex ? DM_DUPLEX : 0);
  mode.dmOrientation = DMORIENT_PORTRAIT;
  mode.dmPaperSize = DMPAPER_A4;
  mode.dmPaperWidth = short(printer.paperTenthsMm.cx);
  mode.dmPaperLength = short(printer.paperTenthsMm.cy);
  mode.dmScale = 100;
  mode.dmCopies = 1;
  mode.dmPrintQuality = short(printer.dpi);
  mode.dmYResolution = short(printer.dpi);
  mode.dmColor = DMCOLOR_COLOR;
  mode.dmDuplex = DMDUP_SIMPLEX;
  return mode;
}

void SetVirtualPrinterFolder(const std::string& hostFolder) { VirtualFolder() = hostFolder; }

std::string GetVirtualPrinterFolder() {
  return VirtualFolder().empty() ? UserDocumentsFolder() + "/Utskrifter" : VirtualFolder();
}
