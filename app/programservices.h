#pragma once
// The program-wide services by which lower rooms reach the rooms above them in the started program: the appendix
// services of the form kit, the closing's appendix services, the account observers, the account pages' services,
// the OLE appendices' and the annual report's reading and saving with the closing, the closing document as the
// mapping client's open closing, the exports and checks of the filing, and the tax-return transfer's field codes.
// Start-up installs them once; exit closes the account windows and the OLE documents and removes them again.

// The main window's command of the result window.
inline constexpr unsigned kCmdResultWindow = 32867;

void InstallProgramServices();
// Nothing when they are not installed.
void RemoveProgramServices();
