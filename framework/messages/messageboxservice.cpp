#include "framework/messages/messageboxservice.h"

#include "framework/messages/logsink.h"
#include "platform/base/hook.h"
#include "platform/ui/messages.h"

namespace {

using InstalledService = CHook<IMessageBoxService*, struct InstalledServiceTag>;

// The buttons of each button set, left to right.
struct ButtonSet {
  int count;
  int ids[3];
};
constexpr ButtonSet kButtonSets[] = {
    {1, {IDOK}},                    // MB_OK
    {2, {IDOK, IDCANCEL}},          // MB_OKCANCEL
    {3, {IDABORT, IDRETRY, IDIGNORE}},
    {3, {IDYES, IDNO, IDCANCEL}},
    {2, {IDYES, IDNO}},
    {2, {IDRETRY, IDCANCEL}},
    {3, {IDCANCEL, 10, 11}},        // cancel, try again, continue
};

}  // namespace

IMessageBoxService* SetMessageBoxService(IMessageBoxService* service) { return InstalledService::Set(service); }

int GetDefaultButtonId(UINT type) {
  const UINT set = type & MB_TYPEMASK;
  const ButtonSet& buttons = kButtonSets[set < std::size(kButtonSets) ? set : 0];
  const int index = int((type & MB_DEFMASK) >> 8);
  return buttons.ids[index < buttons.count ? index : 0];
}

int AppMessageBox(const char* text, UINT type, UINT helpId) {
  if (InstalledService::Get()) return InstalledService::Get()->MessageBox(text ? text : "", type, helpId);
  WriteLogSink(CString("AppMessageBox: no message box to show: ") + (text ? text : ""));
  return GetDefaultButtonId(type);
}

CScriptedMessageBox::CScriptedMessageBox() : previous_(SetMessageBoxService(this)) {}

CScriptedMessageBox::~CScriptedMessageBox() { SetMessageBoxService(previous_); }

int CScriptedMessageBox::MessageBox(const char* text, UINT type, UINT helpId) {
  shown_.push_back({text, type, helpId});
  if (answers_.empty()) return GetDefaultButtonId(type);
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}
