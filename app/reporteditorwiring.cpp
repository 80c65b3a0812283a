#include "app/reporteditorwiring.h"

#include "mainframe/framehooks.h"
#include "reporteditor/window/ardlg.h"
#include "reporteditor/window/areditorpage.h"
#include "reporteditor/window/arwindowwiring.h"

void InstallAnnualReportEditor() {
  InstallAnnualReportEditorPage();
  InstallArWindowParts();
  // A hook already installed (a test's) stays. The main window has shown the page before it hands the name on.
  CMainFrameHooks hooks = GetMainFrameHooks();
  if (!hooks.openNote)
    hooks.openNote = [](const CString& note) {
      if (CArDlg* editor = GetShownAnnualReportEditor()) editor->SelectHeadingByTitle(note.c_str());
    };
  SetMainFrameHooks(std::move(hooks));
}
