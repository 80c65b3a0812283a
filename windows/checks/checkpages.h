#pragma once
// Where the closing check's dialog and the action-list pages meet the program: the finishing view's page of the
// check, the count of its findings for the start pages, and the questions the main window asks of the shown check.

class CCheckDeklDlg;

// The page makers of the check's page and the two action-list pages, and the start pages' count; called once at
// start-up.
void InstallClosingCheckPages();
// The check dialog the finishing view shows, or null.
CCheckDeklDlg* GetShownClosingCheck();
// Runs the shown check again; nothing without one.
void RefreshShownClosingCheck();
