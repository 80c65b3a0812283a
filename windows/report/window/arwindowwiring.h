#pragma once
// The annual-report editor window's parts from the editor's other rooms: the table grid, the report's printing for
// the review preview and the print preview, the change-document, properties, reference-mapping and account-tracing
// dialogs, and the two signature pages.

// Installs them; called once at start-up.
void InstallArWindowParts();
