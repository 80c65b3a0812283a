#pragma once
// What the account-dialog tests share: an open closing with a small chart and a base chart of a few accounts, the
// scripted mapping service for proposals, and a script that answers the dialogs and message boxes as they open.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/values/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/accounts/chart/mappingtestkit.h"

namespace accountdialogtest {

// An account-list document of the service's grammar.
inline std::string AccountList(const std::string& accounts) {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts>\r\n" + accounts +
         "</Accounts>\r\n</Accounting>\r\n";
}

inline std::string BaseAccount(int number, const char* name, int code1, int code2 = 0) {
  const std::string c1 = std::to_string(code1), c2 = std::to_string(code2);
  return "<Account><Id>" + std::to_string(number) + "</Id><Name>" + name + "</Name><SRU corporation='" + c1 +
         "' foundation='" + c1 + "' trading='" + c1 + "' private='" + c1 + "'/><SRU2 corporation='" + c2 +
         "' foundation='" + c2 + "' trading='" + c2 + "' private='" + c2 + "'/></Account>\r\n";
}

// The proposals of the service for a mapping request.
inline std::string Proposals(const std::string& accounts) {
  return ServiceReply("KopplaKonton", "OK", AccountList(accounts));
}

class AccountDialogTest : public MappingTest {
 protected:
  AccountDialogTest() {
    savedDecimal_ = GetDecimalSeparator();
    SetDecimalSeparator(',');
    closing.loadedState = 1;
    state.live.customerType = 1;  // the closing's start took the start parameters' record
    GetKontoHanterare().DeleteAllAccounts();
    mapping.GetMappingTable().ParseBaseAccounts(
        AccountList(BaseAccount(1510, "Kundfordringar", 7251) + BaseAccount(1910, "Kassa", 7281) +
                    BaseAccount(1930, "Bank", 7281) + BaseAccount(2641, "Ingående moms", 0, 0) +
                    BaseAccount(2645, "Beräknad ingående moms", 0, 0) + BaseAccount(3001, "Försäljning", 7410))
            .c_str());
  }
  ~AccountDialogTest() override {
    GetKontoHanterare().DeleteAllAccounts();
    SetDecimalSeparator(savedDecimal_);
  }

  static CKonto& AddAccount(int32_t number, const char* name, int32_t baseAccount = 0) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->name = name;
    account->baseAccount = baseAccount;
    GetKontoHanterare().SortAccounts();
    return *account;
  }

  // The next waiting loop runs the step with its active window.
  void InDialog(std::function<void(HWND)> step) { script.Then(std::move(step)); }
  // The next message box is answered with its button of that number; its text is kept.
  void AnswerBox(int button) {
    script.Then([this, button](HWND box) {
      asked.push_back(Text(box, kMessageBoxTextId));
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  // Types into a control and leaves it with Tab.
  void TypeInto(HWND dialog, int id, const char* text) {
    const HWND control = GetDlgItem(dialog, id);
    ::SetFocus(control);
    SendMessage(control, EM_SETSEL, 0, -1);
    driver.PressKey(VK_DELETE);
    if (*text) driver.TypeText(text);
  }
  void Leave() { driver.PressKey(VK_TAB); }

  static std::string Text(HWND dialog, int id) {
    char text[512] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  static bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

  // A snapshot path in the build folder, removed first.
  static std::string SnapshotPath(const char* name) {
    const std::string path =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + name;
    std::filesystem::remove(path);
    return path;
  }

  CBokfData closing;
  CTestClosing mapping{kChartTypeEuBas};
  CScriptedMappingService service;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> asked;

 private:
  char savedDecimal_ = '.';
};

}  // namespace accountdialogtest
