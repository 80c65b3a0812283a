#pragma once
// Installs the metafile-to-PDF converter as the printers' spool renderer, so that every printer (the virtual
// one included) gets its documents as PDF files. Later calls do nothing.

void InstallPdfSpoolRenderer();
