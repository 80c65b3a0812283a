#pragma once
// The automation object's entries in the registry's classes root, written on every ordinary start of the program
// and removed when it is started to unregister, and the class object offered while the program runs for
// automation.

#include <chrono>
#include <memory>

#include "platform/base/cstring.h"

class CLocalClassServer;

// register true: the type library from the program's own file, the class under its ProgID with the program as
// its server, and "CLSID\{class}\TypeLib" with the type library's identifier and "Version" "1.0". register false:
// the type library's registration is removed.
void RegisterAutomationServer(bool register_, const CString& programPath);
// Removes the class's entries and its ProgID.
void UnregisterAutomationClass();
// "CLSID\<classText>\TypeLib" with libraryText as default value and "Version": each text must be a whole GUID
// text with braces (38 characters), else its key or value is skipped.
void WriteClassTypeLibKey(const CString& classText, const CString& libraryText);

// The class object of a program started for automation, offered in this program (CoCreateInstance) and to the
// user's other programs; single use: the first other program ends the offer. Null when nothing could be offered.
// Poll serves the calls that came (the caller's timer).
class CAutomationClassObject {
 public:
  // A client that starts the program connects within its own patience (a minute): a program that no client
  // reached within twice that was started by one that went, and asks to end.
  static constexpr std::chrono::milliseconds kFirstClientPatience{120000};

  explicit CAutomationClassObject(std::chrono::milliseconds firstClientPatience = kFirstClientPatience);
  ~CAutomationClassObject();
  CAutomationClassObject(const CAutomationClassObject&) = delete;
  CAutomationClassObject& operator=(const CAutomationClassObject&) = delete;

  bool IsOfferedToOthers() const;
  // Serves the calls that have come; once the program is asked to end (see endrequest.h), ends it instead.
  void Poll();

 private:
  void EndOnRequest();

  DWORD cookie_ = 0;
  bool ended_ = false;
  std::chrono::steady_clock::time_point firstClientDue_;
  std::unique_ptr<CLocalClassServer> server_;
};
