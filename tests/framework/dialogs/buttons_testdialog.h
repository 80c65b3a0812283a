#pragma once
// For the radio, check-box and picture-button tests: a modeless framework dialog that records the private control
// messages it receives and the commands that reach its command routing after the control had them, answering the
// private messages with answers a test can change (refuse changes).

#include <map>
#include <span>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace buttonstest {

struct Received {
  UINT message;
  int code;
  int id;
};

class CButtonsDialog : public CPDialog {
 public:
  explicit CButtonsDialog(std::span<const DialogItemTemplate> items, int width = 240, int height = 140) {
    template_.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    template_.cx = width;
    template_.cy = height;
    template_.items = items;
    CreateIndirect(&template_);
  }
  ~CButtonsDialog() override {
    if (m_hWnd) DestroyWindow();
  }

  std::vector<Received> received;
  std::vector<int> commands;  // ids of the WM_COMMAND clicks that reached the dialog after the control
  std::map<UINT, LRESULT> answers{{PWM_QUERY_CHANGE, 1}};

  int Count(UINT message, int id = -1) const {
    int count = 0;
    for (const Received& r : received)
      if (r.message == message && (id == -1 || r.id == id)) ++count;
    return count;
  }
  // The messages of the control kinds' change protocol, in order, as (message, id) pairs.
  std::vector<std::pair<UINT, int>> Protocol() const {
    std::vector<std::pair<UINT, int>> steps;
    for (const Received& r : received)
      if (r.message != PWM_SETFOCUS && r.message != PWM_KILLFOCUS) steps.emplace_back(r.message, r.id);
    return steps;
  }
  void Clear() {
    received.clear();
    commands.clear();
  }

  BOOL OnCmdMsg(UINT id, int code, void* extra) override {
    if (code == CN_COMMAND) commands.push_back(int(id));
    return CPDialog::OnCmdMsg(id, code, extra);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < 0x914 || message > 0x96C) return CPDialog::WindowProc(message, wParam, lParam);
    received.push_back({message, int(SHORT(HIWORD(DWORD(wParam)))), int(LOWORD(DWORD(wParam)))});
    auto answer = answers.find(message);
    return answer != answers.end() ? answer->second : 0;
  }

 private:
  DialogTemplate template_;
};

}  // namespace buttonstest
