#pragma once
// CPDdeClient: one client conversation with another program by DDE, with the retries such programs need while
// they start or are busy, and an optional question to the user when the server stays busy. FindTopLevelWindow
// finds (or closes) another program's top-level windows by a part of their title.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/dde.h"

// The last error after a busy answer.
constexpr DWORD kDdeLastErrorBusy = 0x4000;

class CPDdeClient {
 public:
  // busyMessageId: string-table text of the Retry/Cancel question on a busy answer; 0 asks nothing.
  explicit CPDdeClient(UINT busyMessageId = 0) : busyMessageId_(busyMessageId) {}
  ~CPDdeClient();
  CPDdeClient(const CPDdeClient&) = delete;
  CPDdeClient& operator=(const CPDdeClient&) = delete;

  bool Initialize();
  bool Connect(const char* service, const char* topic);
  bool Execute(const char* command, DWORD timeout);
  bool Request(const char* item, CString& text, DWORD timeout);
  bool Poke(const char* item, const char* text, DWORD timeout);
  void Disconnect();

  DWORD GetLastError() const { return lastError_; }
  bool IsConnected() const { return conversation_ != nullptr; }

  // Visits every top-level window; a window matches when its title holds titlePart and its class is not one of
  // the shell's folder windows. Without closeAll: true at the first match. With closeAll: every match is sent
  // WM_CLOSE and the answer is false.
  static bool FindTopLevelWindow(const char* titlePart, bool closeAll);

 private:
  // Execute and poke: up to three attempts, 500 ms apart.
  bool SendWithRetries(UINT type, HSZ item, const char* text, DWORD timeout);
  // Asks the user whether to try a busy server again; false without a question.
  bool AskRetryWhenBusy() const;
  void KeepLastError(DWORD answer);

  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
  HSZ service_ = nullptr;
  HSZ topic_ = nullptr;
  DWORD lastError_ = 0;
  UINT busyMessageId_ = 0;
};
