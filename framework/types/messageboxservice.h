#pragma once
// The application message box behind the framework's message functions: the system message box with the
// application's title. The dialog toolkit installs the real box; tests install CScriptedMessageBox. Without a
// service the box is not shown: the call answers its default button, as pressing Enter would, and the text goes
// to the diagnostic log so that it is not lost.

#include <deque>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Box types: the button set in the low four bits, the icon in bits 0xF0, the default button in bits 0xF00.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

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
