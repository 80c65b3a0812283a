#include "app/automationwiring.h"

#include <memory>

#include "framework/shell/appmainframe.h"
#include "platform/automation/endrequest.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"
#include "platform/ui/message.h"
#include "windows/exchange/automation/automationapplication.h"
#include "windows/exchange/automation/automationexports.h"
#include "windows/exchange/automation/automationregistration.h"
#include "windows/exchange/export/exportxml.h"

namespace {

// The calls of other programs are served between the program's own messages.
constexpr UINT kServeIntervalMs = 50;
// How long a program asked to end may take to get there before the process ends by itself.
constexpr unsigned kEndGraceSeconds = 5;

std::unique_ptr<CAutomationClassObject>& ClassObject() {
  static std::unique_ptr<CAutomationClassObject> object;
  return object;
}

UINT_PTR g_serveTimer = 0;

void ServeAutomationCalls(HWND, UINT, UINT_PTR, DWORD) {
  if (ClassObject()) ClassObject()->Poll();
}

CString ProgramPath() {
  char path[1024] = {};
  GetModuleFileNameA(GetProgramModule(), path, sizeof path - 1);
  return path;
}

// The end of a program started for automation, once its last object went: what the main window does before the
// end, then the end.
void EndAutomatedProgram() {
  if (CAppMainFrame* frame = GetAppMainFrame()) frame->PrepareExit(1);
  PostQuitMessage(0);
}

}  // namespace

void RegisterAutomationEntries() { RegisterAutomationServer(true, ProgramPath()); }

void UnregisterAutomationEntries() {
  RegisterAutomationServer(false, ProgramPath());
  UnregisterAutomationClass();
}

void OfferAutomationClassObject() {
  // Nobody sees this program: a termination asked from outside ends it as its last caller's going does.
  InstallEndRequestOnTerminate(kEndGraceSeconds);
  SetExportTempFolderMaker(&CreateExportTempFolder);
  SetAutomationProgramEnd(&EndAutomatedProgram);
  ClassObject() = std::make_unique<CAutomationClassObject>();
  // A start that no other program can reach would wait unseen for ever: it ends as soon as its loop runs.
  if (!ClassObject()->IsOfferedToOthers()) PostQuitMessage(0);
  if (!g_serveTimer) g_serveTimer = SetTimer(nullptr, 0, kServeIntervalMs, &ServeAutomationCalls);
}

void WithdrawAutomationClassObject() {
  if (g_serveTimer) KillTimer(nullptr, g_serveTimer);
  g_serveTimer = 0;
  SetAutomationProgramEnd(nullptr);
  ClassObject().reset();
}
