#pragma once
// The program's parts as its start makes them for tests that run the real main window: the frame with its command
// table and the form windows' template.

#include "app/fjolmarapp.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/mainframe/mainframe.h"

class CFrameParts : public CProgramParts {
 public:
  CAppMainFrame* CreateMainFrame() override { return new CMainFrame; }
  CMultiDocTemplate* CreateFormWindowTemplate() override { return MakeFormWindowTemplate(); }
};
