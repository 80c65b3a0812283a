#pragma once
// Test support for the framework combo box: a modeless framework dialog with a drop-down combo (with an edit
// part), a second one and a drop-down list (without), which logs the private messages its controls send.

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pcombo.h"
#include "framework/dialogs/pdialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"

namespace pcombotest {

constexpr int kTown = 1101, kOther = 1102, kKind = 1103, kName = 1104, kSpare = 1105;
constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

inline const DialogItemTemplate kComboItems[] = {
    {WC_COMBOBOX, "", kTown, 7, 7, 120, 12, kVisibleTab | CBS_DROPDOWN | CBS_AUTOHSCROLL},
    {WC_COMBOBOX, "", kOther, 7, 25, 120, 12, kVisibleTab | CBS_DROPDOWN | CBS_AUTOHSCROLL},
    {WC_COMBOBOX, "", kKind, 7, 43, 120, 12, kVisibleTab | CBS_DROPDOWNLIST},
    {WC_EDIT, "", kName, 7, 61, 120, 12, kVisibleTab | ES_AUTOHSCROLL},
    {WC_COMBOBOX, "", kSpare, 7, 79, 120, 12, kVisibleTab | CBS_DROPDOWN},
};

inline const DialogTemplate kComboTemplate{0,  WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 140, 100,
                                      "Kombinationer", "MS Sans Serif", 8, kComboItems, nullptr};

// Logs "changed 1101", "committed 1101", "refused 1103" and so on, and answers the change query as told.
class CComboDialog : public CPDialog {
 public:
  std::vector<std::string> log;
  bool allowChange = true;

  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override {
    Log("query", wParam);
    return allowChange ? CPDialog::OnCtrlQueryChange(wParam, lParam) : 0;
  }
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override {
    Log("changed", wParam);
    return CPDialog::OnCtrlChanged(wParam, lParam);
  }
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override {
    Log("committed", wParam);
    return CPDialog::OnCtrlCommitted(wParam, lParam);
  }
  LRESULT OnCtrlChangeRefused(WPARAM wParam, LPARAM lParam) override {
    Log("refused", wParam);
    return CPDialog::OnCtrlChangeRefused(wParam, lParam);
  }
  LRESULT OnCtrlSetFocus(WPARAM wParam, LPARAM lParam) override {
    Log("setfocus", wParam);
    return CPDialog::OnCtrlSetFocus(wParam, lParam);
  }
  LRESULT OnCtrlKillFocus(WPARAM wParam, LPARAM lParam) override {
    Log("killfocus", wParam);
    return CPDialog::OnCtrlKillFocus(wParam, lParam);
  }
  LRESULT OnCollectContextMenu(WPARAM wParam, LPARAM lParam) override {
    log.push_back("menu");
    return CPDialog::OnCollectContextMenu(wParam, lParam);
  }
  // The log entries since the last call, without the change queries.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    for (const std::string& entry : log) {
      if (entry.rfind("query", 0) != 0) taken.push_back(entry);
    }
    log.clear();
    return taken;
  }

 private:
  void Log(const char* what, WPARAM wParam) { log.push_back(std::string(what) + " " + std::to_string(LOWORD(DWORD(wParam)))); }
};

// The dialog, open, with its three combos attached.
class ComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateIndirect(&kComboTemplate));
    town.Attach(&dialog, kTown);
    other.Attach(&dialog, kOther);
    kind.Attach(&dialog, kKind);
    dialog.log.clear();
  }
  void TearDown() override {
    if (dialog.m_hWnd) dialog.DestroyWindow();
  }
  HWND TownEdit() const { return town.HasEdit() ? town.GetEdit().m_hWnd : nullptr; }
  // The edit part's selection as (start, end).
  std::pair<int, int> TownSelection() const {
    const DWORD sel = DWORD(::SendMessage(TownEdit(), EM_GETSEL, 0, 0));
    return {int(LOWORD(sel)), int(HIWORD(sel))};
  }
  void AddTowns() {
    for (const char* name : {"Stockholm", "Storuman", "Sundsvall", "Sala"}) town.AddString(name);
  }

  CComboDialog dialog;
  CPCombo town;
  CPCombo other;
  CPCombo kind;
  CUiDriver driver;
};

}  // namespace pcombotest
