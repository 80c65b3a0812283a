#pragma once
// For the edit and spin tests: a plain modeless dialog (not a framework dialog) that records every private
// control message it receives and answers them as a framework dialog would by default, with answers that a test
// can change (refuse changes, take refused keys, answer a spin itself). Like a framework dialog it reflects a
// control's WM_COMMAND to the control as PWM_CTRL_COMMAND first.

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/values/numtext.h"
#include "platform/appfw/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace edittest {

// Decimal ',' and thousands ' ' as the Swedish settings have them, for the life of the object.
class CSwedishSeparators {
 public:
  CSwedishSeparators() : decimal_(GetDecimalSeparator()), thousands_(GetThousandSeparator()) {
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
  }
  ~CSwedishSeparators() {
    SetDecimalSeparator(decimal_);
    SetThousandSeparator(thousands_);
  }
  CSwedishSeparators(const CSwedishSeparators&) = delete;
  CSwedishSeparators& operator=(const CSwedishSeparators&) = delete;

 private:
  char decimal_;
  char thousands_;
};

struct Received {
  UINT message;
  int code;
  int id;
  LPARAM lParam;
};

class CRecordingDialog : public CDialog {
 public:
  explicit CRecordingDialog(std::span<const DialogItemTemplate> items) {
    template_.x = 20;
    template_.y = 20;
    template_.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    template_.cx = 240;
    template_.cy = 120;
    template_.items = items;
    CreateIndirect(&template_);
  }
  ~CRecordingDialog() override {
    if (m_hWnd) DestroyWindow();
  }

  std::vector<Received> received;
  std::vector<std::pair<WPARAM, LPARAM>> commands;  // every WM_COMMAND
  std::map<UINT, LRESULT> answers{{PWM_QUERY_CHANGE, 1}, {PWM_CHANGE_REFUSED, 1}};

  // The messages received of one kind, in order.
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> found;
    for (const Received& r : received)
      if (r.message == message) found.push_back(r);
    return found;
  }
  int Count(UINT message) const { return int(Of(message).size()); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back({wParam, lParam});
    // Like a framework dialog, a control's command is first reflected to the control.
    if (message == WM_COMMAND && lParam &&
        ::SendMessage(reinterpret_cast<HWND>(lParam), PWM_CTRL_COMMAND, wParam, lParam) == -1)
      return 0;
    if (message < 0x914 || message > 0x96C) return CDialog::WindowProc(message, wParam, lParam);
    received.push_back({message, int(SHORT(HIWORD(DWORD(wParam)))), int(LOWORD(DWORD(wParam))), lParam});
    auto answer = answers.find(message);
    if (answer != answers.end()) return answer->second;
    if (message == PWM_SPIN) return ::SendMessage(reinterpret_cast<HWND>(lParam), PWM_SPIN, wParam, lParam);
    return 0;
  }

 private:
  DialogTemplate template_;
};

}  // namespace edittest
