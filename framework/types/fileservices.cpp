#include "framework/types/fileservices.h"

#include <chrono>
#include <thread>

#include "framework/types/format.h"
#include "framework/types/frameworkstrings.h"
#include "framework/types/textres.h"

namespace {

CPFileServices* registered = nullptr;

void SleepHere(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void Show(const CString& text) {
  if (registered) registered->ShowWarning(text);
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

void SleepForFile(DWORD milliseconds) {
  if (registered) {
    registered->Sleep(milliseconds);
  } else {
    SleepHere(milliseconds);
  }
}
