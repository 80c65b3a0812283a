#pragma once
// The application message box behind the framework's message functions: the system message box with the
// application's title. The dialog toolkit installs the real box; tests install CScriptedMessageBox. Without a
// service the box is not shown: the call answers its default button, as pressing Enter would, and the text goes
// to the diagnostic log so that it is not lost.

#include <deque>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/messagebox.h"  // the box types

class IMessageBoxService {
 public:
  virtual ~IMessageBoxService() = default;
  // Shows the box and answers the id of the button chosen (IDOK, IDYES ...).
  virtual int MessageBox(const char* text, UINT type, UINT helpId) = 0;
};

// Installs a service (not owned; null removes it) and answers the one it replaces.
IMessageBoxService* SetMessageBoxService(IMessageBoxService* service);

// The application message box through the installed service.
int AppMessageBox(const char* text, UINT type, UINT helpId);

// The id of a box type's default button.
int GetDefaultButtonId(UINT type);

// A service for tests: records every box and answers from a script (the default button when the script is
// used up). Installs itself while it lives.
class CScriptedMessageBox : public IMessageBoxService {
 public:
  struct Shown {
    CString text;
    UINT type;
    UINT helpId;
  };

  CScriptedMessageBox();
  ~CScriptedMessageBox() override;
  CScriptedMessageBox(const CScriptedMessageBox&) = delete;
  CScriptedMessageBox& operator=(const CScriptedMessageBox&) = delete;

  void Answer(int buttonId) { answers_.push_back(buttonId); }
  const std::vector<Shown>& Boxes() const { return shown_; }
  int MessageBox(const char* text, UINT type, UINT helpId) override;

 private:
  std::deque<int> answers_;
  std::vector<Shown> shown_;
  IMessageBoxService* previous_;
};
