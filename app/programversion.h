#pragma once
// The program's own version resource, made from the build's version and date (programversion.cpp.in).

// Registers the version resource for the program's module, so that the status bar, the About box, the update
// check and the rate file read the program's version.
void InstallProgramVersion();
