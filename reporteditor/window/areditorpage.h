#pragma once
// The annual-report editor as page 13002 of the annual-report view: the page maker's entry, the tree icons, and the
// opening of a document by its title from elsewhere in the program.

class CArDlg;

// The editor page in front of the page maker installed so far, and the tree rows' icons; called once at start-up.
void InstallAnnualReportEditorPage();
// The editor page the annual-report view shows; null when it shows another page or none.
CArDlg* GetShownAnnualReportEditor();
