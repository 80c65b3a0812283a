#include "app/reporteditorwiring.h"

#include "mainframe/framehooks.h"
#include "printcentre/kopplingrefkontrolldlg.h"
#include "reporteditor/arformathooks.h"
#include "reporteditor/arkopplarefdlg.h"
#include "reporteditor/window/ardlg.h"
#include "reporteditor/window/areditorpage.h"
#include "reporteditor/window/arwindowwiring.h"

void InstallAnnualReportEditor() {
  InstallAnnualReportEditorPage();
  InstallArWindowParts();
  InstallReportFormatDialogs();
  // The reference mapping's preview shows its XML in the print centre's reference check; the block writer is the
  // group-accounts export's.
  CKopplaRefPreviewHooks preview = SetKopplaRefPreviewHooks({});
  if (!preview.showCheck)
    preview.showCheck = [](CWnd*, const CString& xml) {
      CKopplingRefKontrollDlg check;
      check.xmlText = xml;
      check.ShowPreview();
    };
  SetKopplaRefPreviewHooks(preview);
  // A hook already installed (a test's) stays. The main window has shown the page before it hands the name on.
  CMainFrameHooks hooks = GetMainFrameHooks();
  if (!hooks.openNote)
    hooks.openNote = [](const CString& note) {
      if (CArDlg* editor = GetShownAnnualReportEditor()) editor->SelectHeadingByTitle(note.c_str());
    };
  SetMainFrameHooks(std::move(hooks));
}
