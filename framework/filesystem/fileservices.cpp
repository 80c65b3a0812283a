#include "framework/filesystem/fileservices.h"

#include <chrono>
#include <thread>

#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/text/textres.h"

namespace {

CPFileServices* registered = nullptr;

void SleepHere(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Before the application registers its services (or in a program without them) the framework's own message
// functions show the warning, so that no failure goes untold.
void Show(const CString& text) {
  if (registered) {
    registered->ShowWarning(text);
  } else {
    ShowWarning(text);
  }
}

}  // namespace

void CPFileServices::Sleep(DWORD milliseconds) { SleepHere(milliseconds); }

void SetFileServices(CPFileServices* services) { registered = services; }

void ShowFileWarning(UINT textId) {
  RegisterFrameworkStrings();
  Show(LoadResString(textId));
}

void ShowFileWarning(UINT textId, const CString& argument) {
  RegisterFrameworkStrings();
  Show(FormatRes(textId, argument));
}

void ShowFileWarningText(const CString& text) { Show(text); }

void SleepForFile(DWORD milliseconds) {
  if (registered) {
    registered->Sleep(milliseconds);
  } else {
    SleepHere(milliseconds);
  }
}
