#pragma once
// File services and a progress dialog that record what the file routines tell the user, for tests.

#include <string>
#include <vector>

#include "framework/filesystem/fileservices.h"

class CScriptedFileServices : public CPFileServices {
 public:
  CScriptedFileServices() { SetFileServices(this); }
  ~CScriptedFileServices() override { SetFileServices(nullptr); }

  void ShowWarning(const CString& text) override { warnings.push_back(text.str()); }
  void Sleep(DWORD milliseconds) override { sleeps.push_back(milliseconds); }

  std::vector<std::string> warnings;
  std::vector<DWORD> sleeps;
};

// Answers cancel from the given call of CheckCancel on (1 = the first); 0 never cancels.
class CScriptedProgress : public CPFileProgress {
 public:
  explicit CScriptedProgress(int cancelAtCall = 0) : cancelAtCall_(cancelAtCall) {}

  void SetMessage(int controlId, const char* text) override {
    lastControlId = controlId;
    shown.emplace_back(text);
  }
  bool CheckCancel() override { return cancelAtCall_ > 0 && ++calls_ >= cancelAtCall_; }

  int lastControlId = 0;
  std::vector<std::string> shown;

 private:
  int cancelAtCall_;
  int calls_ = 0;
};
