#pragma once
// The closing check's dialog put where the program reaches it: its page on the finishing view and the main
// window's question for the shown check and its rerun.

void InstallClosingCheck();
