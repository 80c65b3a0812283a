#pragma once
// The annual-report editor as page 13002 of the annual-report view: the page maker's entry and the tree icons, and
// the editor the view shows, for the main window's opening of a note.

class CArDlg;

// The editor page in front of the page maker installed so far, and the tree rows' icons; called once at start-up.
void InstallAnnualReportEditorPage();
// The editor page the annual-report view shows; null when it shows another page or none.
CArDlg* GetShownAnnualReportEditor();
