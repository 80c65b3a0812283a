#pragma once
// The closing check's dialog put where the program reaches it: its page on the finishing view, the start pages'
// and the print centre's counts, the print centre's "Visa ..." and the main window's rerun of the shown check.

void InstallClosingCheck();
