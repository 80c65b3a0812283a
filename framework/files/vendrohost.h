#pragma once
// What the accounting-program interface asks of its surroundings: the framework's message boxes, file tests and
// the accounting program's App Paths entry in the registry. One replaceable object answers them, so that tests
// script the user's answers and the program plugs in its message box once that exists.

#include "platform/base/cstring.h"

class CVendroHost {
 public:
  virtual ~CVendroHost() = default;
  // Warning box with the ';'-separated button labels; the answer is not used.
  virtual void ShowWarningBox(const CString& text, const CString& buttons) = 0;
  // Question box; answers the chosen button counted from 1, or escapeValue when the user escapes.
  virtual int AskQuestionBox(const CString& text, const CString& buttons, int defaultButton, int escapeValue) = 0;
  virtual bool FileExists(const CString& path) = 0;
  // A string value of the accounting program's App Paths key, or the empty text.
  virtual CString QueryAppPathsValue(const char* valueName) = 0;
};

// The host without a screen: boxes go to the log sink and questions get their escape answer; files are tested
// through the file API and the registry is read. The dialog toolkit derives its host from it and shows the boxes.
class CVendroSystemHost : public CVendroHost {
 public:
  void ShowWarningBox(const CString& text, const CString& buttons) override;
  int AskQuestionBox(const CString& text, const CString& buttons, int defaultButton, int escapeValue) override;
  bool FileExists(const CString& path) override;
  CString QueryAppPathsValue(const char* valueName) override;
};

// The host in force: the one set, else a CVendroSystemHost.
CVendroHost& GetVendroHost();
// Sets the host (null puts the default back) and answers the one it replaces.
CVendroHost* SetVendroHost(CVendroHost* host);

// The App Paths key of the accounting program and the file names sought in its folders.
inline constexpr const char* kVendroAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KaxoVnd.exe";
inline constexpr const char* kUlkLibraryName = "ulk.dll";
inline constexpr const char* kVndInfoFileName = "vnd_info.ini";
