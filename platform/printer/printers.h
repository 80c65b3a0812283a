#pragma once
// The printers of the machine: a virtual printer, always there and the default, that spools each document as a
// PDF file into a folder, and beside it the printers of a CUPS server when one runs. Every printer is offered
// with the same face: A4 paper, 600 dots per inch, no unprintable margins, duplex.

#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/printer/devblocks.h"

inline constexpr const char* kVirtualPrinterName = "Fjolmar PDF";
inline constexpr const char* kPrinterDriverName = "winspool";

struct PrinterDescription {
  CString name;  // Windows-1252
  bool isVirtual = false;
  int dpi = 600;
  SIZE paperTenthsMm{2100, 2970};  // portrait
  bool duplex = true;
};

std::vector<PrinterDescription> ListPrinters();  // the virtual printer first
bool FindPrinter(const char* name, PrinterDescription* printer);
PrinterDescription DefaultPrinter();
// The printer's own defaults: portrait A4, one copy, simplex, colour, its resolution.
DEVMODEA DefaultDevMode(const PrinterDescription& printer);

// Where the virtual printer writes its documents (a host folder, created when missing): the user's documents
// folder's "Utskrifter" until set.
void SetVirtualPrinterFolder(const std::string& hostFolder);
std::string GetVirtualPrinterFolder();

// The CUPS side: the server's printers (none when no server answers) and sending a PDF file to one, with the
// copies (the server makes them, collated or page by page).
std::vector<CString> CupsPrinterNames();
bool CupsPrintFile(const CString& printer, const std::string& hostPdf, const CString& title, int duplex, int copies,
                   bool collate);
