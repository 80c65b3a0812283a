#pragma once
// The annual-report editor's wiring: its page in the annual-report view, the opening of a note from the main window,
// the parts of the editor window that other rooms give it, the formatting dialogs that lower rooms open and the
// reference check behind the reference mapping's preview.

void InstallAnnualReportEditor();
