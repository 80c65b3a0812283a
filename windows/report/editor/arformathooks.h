#pragma once
// The formatting dialogs that rooms below the editor open: the print properties of a statement-template row
// ("Utskriftsegenskaper ..." of the template editor's row dialog) and the report's global formatting settings
// ("&Årsredovisning ..." of the program settings).

class CWnd;

// Installs both openers; called once at start-up.
void InstallReportFormatDialogs();

// The global settings dialog over the settings the report prints with; after OK they are written to the
// program's ini file. Does nothing in a K2 report filed electronically, whose settings are fixed.
void EditGlobalReportFormat(CWnd* parent);
