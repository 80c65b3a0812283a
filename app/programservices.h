#pragma once
// The program-wide services that join the rooms of the started program: the appendix services of the form kit,
// the closing's appendix services, the account observers, the account pages' and the mapping table's account
// dialogs, the OLE appendices' creation and their documents' reading with the closing, the closing document as the
// mapping client's open closing, and the print centre's sources of the statements' and action lists' prints.
// Start-up installs them once; exit closes the account windows and the OLE documents and removes them again.

struct CKontoplanKontoInfo;

// The main window's command of the result window.
inline constexpr unsigned kCmdResultWindow = 32867;
struct CAccountDialogFields;

// The create or change-account dialog's fields as the mapping-table row holds them.
void FillAccountDialogFields(const CKontoplanKontoInfo& row, CAccountDialogFields& fields);

void InstallProgramServices();
// Nothing when they are not installed.
void RemoveProgramServices();
