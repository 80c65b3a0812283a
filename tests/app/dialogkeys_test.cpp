// Every dialog of the program's resources answers the keys as the others do: each "&x" of its controls reaches its
// control with Alt+x (a button is pressed, a check box or radio button takes the focus, a label gives it to the
// control after it; a key that controls share reaches each in turn), Escape cancels and Tab moves the focus on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "framework/gridwindows/datecontrol.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/trees/ptreewnd.h"
#include "platform/appfw/wnd.h"
#include "platform/base/codepage.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/grid/gridwnd.h"
#include "platform/richedit/richedit.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"

namespace {

std::vector<int>& Commands() {
  static std::vector<int> commands;
  return commands;
}

// A dialog of the template with no code of its own: it only hears its commands.
INT_PTR ListeningProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  Commands().push_back(LOWORD(DWORD(wParam)));
  return TRUE;
}

std::string TextOf(HWND control) {
  char text[512] = {};
  GetWindowText(control, text, sizeof text);
  return text;
}

// The key after a single "&" in the text, in capitals; 0 when the text has none.
char AccessKey(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i + 1]);
    return char(c < 0x80 ? std::toupper(c) : (c >= 0xE0 && c != 0xF7 ? c - 0x20 : c));
  }
  return 0;
}

bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }
LRESULT CodeOf(HWND control) { return SendMessage(control, WM_GETDLGCODE, 0, 0); }
bool IsLabel(HWND control) { return (CodeOf(control) & DLGC_STATIC) != 0; }
bool IsPushButton(HWND control) { return (CodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) controls.push_back(child);
  return controls;
}

// The control that Alt+x on this one must reach: a label hands the focus to the next control that takes it.
HWND ReachedBy(const std::vector<HWND>& controls, size_t index) {
  if (!IsLabel(controls[index])) return controls[index];
  for (size_t next = index + 1; next < controls.size(); ++next)
    if (Usable(controls[next]) && !IsLabel(controls[next])) return controls[next];
  return nullptr;
}

// Alt with the key as the keyboard gives it: a letter or digit by its own key, a Swedish letter by the key that
// the Swedish keyboard has for it.
void PressAltWith(CUiDriver& driver, char key) {
  static const std::map<char, UINT> kSwedishKeys{{'\xC5', VK_OEM_6}, {'\xC4', VK_OEM_7}, {'\xD6', VK_OEM_3}};
  const auto swedish = kSwedishKeys.find(key);
  driver.PressKeyWith(VK_MENU, swedish != kSwedishKeys.end() ? swedish->second : UINT(static_cast<unsigned char>(key)));
}

// The classes of the template's controls that no one registered: the dialog cannot be made without them.
std::string UnregisteredClasses(const DialogTemplate& dialogTemplate) {
  std::string missing;
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    WNDCLASS found;
    if (!GetClassInfo(nullptr, item.className, &found)) missing += std::string(" ") + item.className;
  }
  return missing;
}

class DialogKeysTest : public AppTest {
 protected:
  std::string Name(const DialogTemplate& dialogTemplate) const {
    return Cp1252ToUtf8(dialogTemplate.caption ? dialogTemplate.caption : "") + " (" +
           (dialogTemplate.name ? std::string(dialogTemplate.name) : std::to_string(dialogTemplate.id)) + ")";
  }

  // What goes wrong with the dialog's keys, one line a fault.
  std::vector<std::string> Faults(const DialogTemplate& dialogTemplate) {
    std::vector<std::string> faults;
    // A page that the program places inside another window stands alone here: its keys are its own.
    DialogTemplate alone = dialogTemplate;
    if (alone.style & WS_CHILD) alone.style = (alone.style & ~WS_CHILD) | WS_POPUP;
    const HWND dialog = CreateDialogIndirectParam(GetProgramModule(), &alone, nullptr, ListeningProc, 0);
    if (!dialog) return {"cannot be opened; classes not registered:" + UnregisteredClasses(dialogTemplate)};
    ShowWindow(dialog, SW_SHOW);
    // Marked-up texts become their framework controls as every framework dialog starts.
    CWnd host;
    host.Attach(dialog);
    CPDialogMarkup::ConvertAtInit(host);
    host.Detach();
    const std::vector<HWND> controls = ControlsOf(dialog);
    // The controls of each key in the dialog's order, and what each must reach.
    std::map<char, std::vector<size_t>> byKey;
    for (size_t i = 0; i < controls.size(); ++i) {
      const HWND control = controls[i];
      const char key = AccessKey(TextOf(control));
      const bool noPrefix = ui::HasClass(control, WC_STATIC) && (GetWindowLong(control, GWL_STYLE) & SS_NOPREFIX);
      if (key && !noPrefix && Usable(control)) byKey[key].push_back(i);
    }
    for (const auto& [key, indexes] : byKey) {
      std::vector<HWND> targets;
      for (size_t i : indexes) {
        const HWND target = ReachedBy(controls, i);
        if (!target) faults.push_back("\"" + Cp1252ToUtf8(TextOf(controls[i]).c_str()) + "\" leads to no control");
        else targets.push_back(target);
      }
      if (targets.size() != indexes.size()) continue;
      const std::string text = Cp1252ToUtf8(TextOf(controls[indexes.front()]).c_str());
      // From a control that the key must leave, so that it has to move the focus or press the button.
      for (HWND other : controls)
        if (std::find(targets.begin(), targets.end(), other) == targets.end() && Usable(other) && !IsLabel(other)) {
          SetFocus(other);
          break;
        }
      if (targets.size() == 1) {
        Commands().clear();
        PressAltWith(driver, key);
        const HWND target = targets.front();
        const bool pressed = std::find(Commands().begin(), Commands().end(), GetDlgCtrlID(target)) != Commands().end();
        const HWND focus = GetFocus();
        const bool focused = focus == target || GetParent(focus) == target;
        if (IsPushButton(target) ? !pressed : !focused) faults.push_back("Alt+" + text + " does not reach its control");
        continue;
      }
      // A shared key reaches each of its controls from the control before it (the dialog looks from the focus on):
      // the focus goes to it, or it is pressed.
      for (size_t n = 0; n < indexes.size(); ++n) {
        for (size_t step = 1; step <= controls.size(); ++step) {
          const HWND before = controls[(indexes[n] + controls.size() - step) % controls.size()];
          if (Usable(before) && !IsLabel(before)) {
            SetFocus(before);
            break;
          }
        }
        Commands().clear();
        PressAltWith(driver, key);
        const HWND focus = GetFocus();
        const HWND target = targets[n];
        const bool pressed = std::find(Commands().begin(), Commands().end(), GetDlgCtrlID(target)) != Commands().end();
        if (!pressed && focus != target && GetParent(focus) != target)
          faults.push_back("the key of \"" + Cp1252ToUtf8(TextOf(controls[indexes[n]]).c_str()) + "\", shared by " +
                           std::to_string(targets.size()) + " controls, does not reach it");
      }
    }
    // Tab moves on from the first control that takes the focus, when a second one is there.
    std::vector<HWND> stops;
    for (HWND control : controls)
      if (Usable(control) && (GetWindowLong(control, GWL_STYLE) & WS_TABSTOP)) stops.push_back(control);
    if (stops.size() >= 2) {
      SetFocus(stops.front());
      driver.PressKey(VK_TAB);
      if (GetFocus() == stops.front()) faults.push_back("Tab does not move the focus");
    }
    Commands().clear();
    driver.PressKey(VK_ESCAPE);
    if (std::find(Commands().begin(), Commands().end(), IDCANCEL) == Commands().end())
      faults.push_back("Escape does not cancel");
    DestroyWindow(dialog);
    return faults;
  }

  CUiDriver driver;
};

TEST_F(DialogKeysTest, EveryDialogsKeysReachTheirControlsEscapeCancelsAndTabMovesOn) {
  // The classes of the controls that the program registers as it starts or first uses them.
  CGridWnd::RegisterWindowClass();
  CPTreeWnd::RegisterWindowClass();
  CPDateControl::RegisterWindowClass();
  RegisterRichEditClass();
  const std::vector<const DialogTemplate*> templates = DialogTemplatesOf(GetProgramModule());
  EXPECT_GE(templates.size(), 100u) << "the program's dialogs are not all registered";
  std::vector<std::string> faults;
  for (const DialogTemplate* dialogTemplate : templates) {
    if (dialogTemplate->windowClass) continue;  // a window of its own class, not run by the dialog manager
    for (const std::string& fault : Faults(*dialogTemplate)) faults.push_back(Name(*dialogTemplate) + ": " + fault);
  }
  std::string said;
  for (const std::string& fault : faults) said += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << said;
}

// How many access keys ("&x", not "&&") the text holds.
int AccessKeyCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') ++count;
    ++i;
  }
  return count;
}

// The faults of the access keys that the templates' controls show together: a key shared by two controls, and a
// text with two keys. A static that shows its "&" as it is has none.
std::vector<std::string> SharedKeyFaults(const std::vector<const DialogTemplate*>& shownTogether) {
  std::vector<std::string> faults;
  std::map<char, std::vector<std::string>> byKey;
  for (const DialogTemplate* dialogTemplate : shownTogether)
    for (const DialogItemTemplate& item : dialogTemplate->items) {
      const std::string text = item.text ? item.text : "";
      if (std::string(item.className) == WC_STATIC && (item.style & SS_NOPREFIX)) continue;
      if (AccessKeyCount(text) > 1) faults.push_back("\"" + Cp1252ToUtf8(text) + "\" has two keys");
      if (const char key = AccessKey(text)) byKey[key].push_back(Cp1252ToUtf8(text));
    }
  for (const auto& [key, texts] : byKey) {
    if (texts.size() < 2) continue;
    std::string shared;
    for (const std::string& text : texts) shared += " \"" + text + "\"";
    faults.push_back("the key " + Cp1252ToUtf8(std::string(1, key)) + " of" + shared);
  }
  return faults;
}

// Inside one dialog each access key is one control's: a shared key needs two presses to reach the second control
// and presses none.
TEST_F(DialogKeysTest, NoDialogSharesAnAccessKey) {
  std::string said;
  int count = 0;
  for (const DialogTemplate* dialogTemplate : DialogTemplatesOf(GetProgramModule()))
    for (const std::string& fault : SharedKeyFaults({dialogTemplate})) {
      said += Name(*dialogTemplate) + ": " + fault + "\n";
      ++count;
    }
  EXPECT_EQ(count, 0) << said;
}

}  // namespace
