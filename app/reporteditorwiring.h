#pragma once
// The annual-report editor's wiring: its page in the annual-report view, the opening of a note from the main window,
// and the parts of the editor window that other rooms give it.

void InstallAnnualReportEditor();
