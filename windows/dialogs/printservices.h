#pragma once
// The program's print services behind PrintOrPreview: print documents are print jobs of the print framework,
// a preview is the framework's modal preview, and printing goes through the print dialog to the printer, where a
// failure is told. Start-up installs them; exit removes them.

#include <cstdint>
#include <memory>

class CPrintHandler;

// An empty print job for callers that collect several documents themselves; the caller owns it.
std::unique_ptr<CPrintHandler> NewPrintHandler(bool preview, int32_t pageValue);

void InstallPrintServices();
// Nothing when they are not installed.
void RemovePrintServices();
