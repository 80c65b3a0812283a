#pragma once
// What the file routines need from rooms above them: warnings shown to the user (the message box of the dialog
// toolkit), the wait between looks for a file, and the progress dialog of a long copy. The application registers
// its implementation at start-up; until then warnings go to the framework's message functions (appmessages.h).
// Log lines go through the log sink.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CPFileServices {
 public:
  virtual ~CPFileServices() = default;
  virtual void ShowWarning(const CString& text) = 0;
  virtual void Sleep(DWORD milliseconds);
};

// The registered services (none by default); the registration is not owned.
void SetFileServices(CPFileServices* services);

// A warning with the text of a framework string id (frameworkstrings.h), formatted with the argument when given.
void ShowFileWarning(UINT textId);
void ShowFileWarning(UINT textId, const CString& argument);
// A warning with a text of its own, such as the message of a failed parser.
void ShowFileWarningText(const CString& text);
void SleepForFile(DWORD milliseconds);

// The progress dialog of a long copy (the toolkit's abort dialog implements it): shows a text in one of its
// controls, and answers whether the user pressed cancel after letting waiting messages through.
class CPFileProgress {
 public:
  virtual ~CPFileProgress() = default;
  virtual void SetMessage(int controlId, const char* text) = 0;
  virtual bool CheckCancel() = 0;
};
