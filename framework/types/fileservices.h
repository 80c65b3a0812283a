#pragma once
// What the file routines need from rooms above them: warnings shown to the user (the message box of the dialog
// toolkit), lines of the debug log, the wait between looks for a file, and the progress dialog of a long copy.
// The application registers its implementation at start-up; until then warnings and log lines go nowhere.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CPFileServices {
 public:
  virtual ~CPFileServices() = default;
  virtual void ShowWarning(const CString& text) = 0;
  virtual void WriteDebugLog(const CString& line) = 0;
  virtual void Sleep(DWORD milliseconds);
};

// The registered services (none by default); the registration is not owned.
void SetFileServices(CPFileServices* services);

// A warning with the text of a string id of the current resource module, its "%s" filled with the argument.
void ShowFileWarning(UINT textId, const char* argument = nullptr);
void WriteFileLog(const CString& line);
void SleepForFile(DWORD milliseconds);

// The progress dialog of a long copy (the toolkit's abort dialog implements it): shows a text in one of its
// controls, and answers whether the user pressed cancel after letting waiting messages through.
class CPFileProgress {
 public:
  virtual ~CPFileProgress() = default;
  virtual void SetMessage(int controlId, const char* text) = 0;
  virtual bool CheckCancel() = 0;
};

// String ids of the file routines' messages.
constexpr UINT IDS_TEMP_FOLDER_FAILED = 718;
constexpr UINT IDS_SINGLE_COPY_FAILED = 755;
constexpr UINT IDS_FILE_RENAME_FAILED = 756;
constexpr UINT IDS_TEMP_COPY_FAILED = 780;
constexpr UINT IDS_TEMP_RENAME_FAILED = 781;
constexpr UINT IDS_OLD_FILES_DELETE_FAILED = 782;
constexpr UINT IDS_VERIFY_FAILED = 783;
constexpr UINT IDS_FILE_COPY_FAILED = 784;
