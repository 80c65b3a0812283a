#pragma once
// Shared by the dialog-combo tests: an owner dialog (template 7330) that fills the drop-down from a small chart of
// accounts with the rows that match the typed text and records the private messages it receives, with a combo
// over its first placeholder, a plain edit after it and two more placeholders; and a fixture that opens it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/lists/listcolumn.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace combotest {

constexpr int kOwnerDialogId = 7330;
constexpr int kComboId = 1301;
constexpr int kOtherEditId = 1302;
constexpr int kSecondPlaceholderId = 1303;
constexpr int kDatePlaceholderId = 1304;

inline const DialogItemTemplate kItems[] = {
    {WC_STATIC, "", kComboId, 7, 7, 120, 12, WS_VISIBLE},
    {WC_EDIT, "", kOtherEditId, 7, 24, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    {WC_STATIC, "", kSecondPlaceholderId, 7, 41, 120, 12, WS_VISIBLE},
    {WC_STATIC, "", kDatePlaceholderId, 7, 58, 70, 12, WS_VISIBLE},
};
inline const DialogTemplate kTemplate{kOwnerDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 40, 40, 200, 80,
                                      "Bokslut", "MS Sans Serif", 8, kItems};
inline const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

inline const ColumnDef kColumns[] = {
    {0, 30, 1, 1, 0, "Konto", nullptr, 0},
    {0, 70, 1, 1, 0, "Benämning", nullptr, 0},
    {kColumnDefEnd},
};
inline const char* const kAccounts[][2] = {{"1930", "Företagskonto"}, {"1910", "Kassa"},
                                           {"1510", "Kundfordringar"}, {"5010", "Lokalhyra"}};

struct Received {
  UINT message;
  WPARAM wParam;
  friend bool operator==(const Received&, const Received&) = default;
};

class COwnerDialog : public CPDialog2 {
 public:
  COwnerDialog() : CPDialog2(UINT(kOwnerDialogId)) {}
  std::vector<Received> received;
  std::vector<Received> Only(std::initializer_list<UINT> messages) const {
    std::vector<Received> picked;
    for (const Received& r : received)
      if (std::find(messages.begin(), messages.end(), r.message) != messages.end()) picked.push_back(r);
    return picked;
  }
  int GetComboDisplayColumn(int) override { return 1; }
  const ColumnDef* GetComboDialogColumns(int) override { return kColumns; }
  std::vector<UINT> cursorsWhileFilling;  // the system cursor shown at each filling
  void FillComboDialogList(int, CPComboDialogList* list, const char* typed, bool) override {
    cursorsWhileFilling.push_back(GetSystemCursorId(GetCursor()));
    if (!list) return;
    list->ResetContent();
    for (const auto& account : kAccounts) {
      CString row;
      row.Format("%s\t%s", account[0], account[1]);
      if (MatchesTabField(row, typed)) list->AddStringWithText(row, account[0]);
    }
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_CHANGED || message == PWM_COMMITTED || message == PWM_CHANGE_REFUSED)
      received.push_back({message, wParam});
    return CPDialog2::WindowProc(message, wParam, lParam);
  }
};

class ComboFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    dialog = std::make_unique<COwnerDialog>();
    ASSERT_TRUE(dialog->Create(UINT(kOwnerDialogId)));
    combo.Create(dialog.get(), kComboId, nullptr);
    ASSERT_TRUE(combo.IsCreated());
    combo.GetEdit()->SetFocus();
    PumpWaitingMessages();
    dialog->received.clear();
  }
  void TearDown() override {
    if (GetOpenComboDialog()) GetOpenComboDialog()->DestroyWindow();
    if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
    Reset();
  }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  std::vector<CString> Rows() const {
    std::vector<CString> rows;
    CPBaseComboDialog* open = GetOpenComboDialog();
    const HWND list = open ? GetDlgItem(open->m_hWnd, kComboListId) : nullptr;
    const int count = list ? int(SendMessage(list, LB_GETCOUNT, 0, 0)) : 0;
    for (int index = 0; index < count; ++index) {
      char buffer[256] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(buffer));
      rows.push_back(buffer);
    }
    return rows;
  }
  CString EditText() const {
    CString text;
    combo.GetEdit()->GetWindowText(text);
    return text;
  }
  // Whether a pixel of the rectangle (client coordinates of window) is dark, as text strokes are.
  template <typename Picture>
  static bool AnyDarkIn(const Picture& picture, HWND window, const RECT& rect) {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const COLORREF pixel = picture.At(window, x, y);
        if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) return true;
      }
    return false;
  }

  CRegisterDialogCombo registration;
  CUiDriver driver;
  std::unique_ptr<COwnerDialog> dialog;
  mutable CPDialogCombo combo;
};

}  // namespace combotest
