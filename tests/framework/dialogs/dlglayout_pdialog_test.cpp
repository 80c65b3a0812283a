// The layout components inside real framework dialogs: anchored controls of a resizable CPDialog, its colours
// and size grip in a PNG probe, and re-creating one of its controls.

#include <gtest/gtest.h>

#include <string>

#include "framework/controls/colorscheme.h"
#include "framework/dialogs/pdialog.h"
#include "framework/dialogs/recreate.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "tests/framework/dialogs/dlglayout_kit.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

using dlglayout::Height;
using dlglayout::Width;

constexpr int kResizable = 7601;  // the 76xx template ids are the layout tests'
constexpr int kDlglayoutPdialogList = 1001, kField = 1002, kDlglayoutPdialogCombo = 1003, kLabel = 1004;
constexpr DWORD kDlglayoutPdialogVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kDlglayoutPdialogItems[] = {
    {WC_LISTBOX, "", kDlglayoutPdialogList, 5, 5, 150, 60, kDlglayoutPdialogVisibleTab},
    {WC_EDIT, "", kField, 5, 70, 60, 12, kDlglayoutPdialogVisibleTab},
    {WC_COMBOBOX, "", kDlglayoutPdialogCombo, 70, 70, 60, 60, kDlglayoutPdialogVisibleTab | CBS_DROPDOWNLIST},
    {WC_STATIC, "Belopp", kLabel, 5, 86, 40, 10, WS_VISIBLE},
    {WC_BUTTON, "OK", IDOK, 80, 90, 40, 14, kDlglayoutPdialogVisibleTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 125, 90, 40, 14, kDlglayoutPdialogVisibleTab},
};
constexpr DWORD kDlglayoutPdialogStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE;
const DialogTemplate kDlglayoutPdialogTemplate{
    kResizable, kDlglayoutPdialogStyle, 0, 10, 10, 170, 110, "Konton", "MS Sans Serif", 8, kDlglayoutPdialogItems};
const CDialogTemplateRegistration kDlglayoutPdialogRegistration("Fjolmar2012", kDlglayoutPdialogTemplate);

const AnchorEntry kDlglayoutPdialogTable[] = {{kDlglayoutPdialogList, 1, 1},
                                              {kField, 0, -1},
                                              {kDlglayoutPdialogCombo, 0, -1},
                                              {IDOK, -1, -1},
                                              {IDCANCEL, -1, -1},
                                              {-1, 0, 0}};

// Answers the colour class it is given, as a framework control does.
class CColorClassCtrl : public CWnd {
 public:
  int colorClass = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_QUERY_COLORS) return lParam == 0 ? colorClass : 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CResizableDialog : public CPDialog {
 public:
  CResizableDialog() : CPDialog(UINT(kResizable)) {}
  CColorClassCtrl field;

  BOOL OnInitDialog() override {
    CPDialog::OnInitDialog();
    field.SubclassDlgItem(kField, this);
    SetResizeTable(kDlglayoutPdialogTable);
    return TRUE;
  }
  RECT ChildRect(int id) const {
    RECT rect{};
    GetControlRect(id, &rect);
    return rect;
  }
  void SizeBy(int dx, int dy) {
    RECT rect;
    ::GetWindowRect(m_hWnd, &rect);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, Width(rect) + dx, Height(rect) + dy, SWP_NOMOVE | SWP_NOZORDER);
  }
};

class LayoutInPDialogTest : public pdialogtest::DialogFixture {
 protected:
  void TearDown() override {
    SetDefaultDialogColors(kColorNotSet, kColorNotSet);
    pdialogtest::DialogFixture::TearDown();
  }
  void Open(CResizableDialog& dialog) {
    ASSERT_TRUE(dialog.Create(UINT(kResizable)));
    PumpWaitingMessages();
  }
};

TEST_F(LayoutInPDialogTest, AnchoredControlsFollowTheResizedDialogAndKeepTheirRecordedPlaceWhenItShrinks) {
  CResizableDialog dialog;
  Open(dialog);
  const RECT list = dialog.ChildRect(kDlglayoutPdialogList), ok = dialog.ChildRect(IDOK),
             cancel = dialog.ChildRect(IDCANCEL);
  const RECT field = dialog.ChildRect(kField), combo = dialog.ChildRect(kDlglayoutPdialogCombo),
             label = dialog.ChildRect(kLabel);
  // Grow: the list stretches, the buttons and the bottom row follow the corner.
  dialog.SizeBy(60, 40);
  PumpWaitingMessages();
  EXPECT_EQ(list.right + 60, dialog.ChildRect(kDlglayoutPdialogList).right);
  EXPECT_EQ(list.bottom + 40, dialog.ChildRect(kDlglayoutPdialogList).bottom);
  EXPECT_EQ(ok.left + 60, dialog.ChildRect(IDOK).left);
  EXPECT_EQ(cancel.top + 40, dialog.ChildRect(IDCANCEL).top);
  EXPECT_EQ(field.left, dialog.ChildRect(kField).left);
  EXPECT_EQ(field.top + 40, dialog.ChildRect(kField).top);
  EXPECT_EQ(combo.top + 40, dialog.ChildRect(kDlglayoutPdialogCombo).top);
  EXPECT_EQ(Height(combo),
            Height(dialog.ChildRect(kDlglayoutPdialogCombo)));  // the list that drops from it keeps its height
  EXPECT_EQ(label.top, dialog.ChildRect(kLabel).top);          // not anchored
  // Shrink below the designed size: nothing goes left of or above where it was recorded, nor gets smaller.
  dialog.SizeBy(-60 - 80, -40 - 50);
  PumpWaitingMessages();
  const RECT shrunkList = dialog.ChildRect(kDlglayoutPdialogList), shrunkOk = dialog.ChildRect(IDOK);
  EXPECT_TRUE(EqualRect(&list, &shrunkList));
  EXPECT_TRUE(EqualRect(&ok, &shrunkOk));
  EXPECT_EQ(combo.top, dialog.ChildRect(kDlglayoutPdialogCombo).top);
  dialog.DestroyWindow();
}

// Pixels of the dialog's picture at points of its client area, after it was written as a PNG file.
COLORREF ProbeAfterPng(HWND window, const std::string& file, int x, int y) {
  EXPECT_TRUE(WriteWindowPng(window, (testing::TempDir() + file).c_str()));
  RECT rect;
  GetWindowRect(window, &rect);
  POINT origin{x, y};
  ClientToScreen(window, &origin);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP old = SelectObject(dc, GetWindowPicture(window));
  const COLORREF color = GetPixel(dc, origin.x - rect.left, origin.y - rect.top);
  SelectObject(dc, old);
  DeleteDC(dc);
  return color;
}

TEST_F(LayoutInPDialogTest, PngShowsTheDialogsColoursTheFieldsErrorColourAndTheGrip) {
  SetDefaultDialogColors(RGB(200, 200, 215), RGB(0, 0, 0));
  CResizableDialog dialog;
  Open(dialog);
  EXPECT_EQ(LRESULT(RGB(200, 200, 215)), dialog.SendMessage(PWM_GET_BACKCOLOR, 0, 0));
  dialog.field.colorClass = kColorClassError;
  const RECT field = dialog.ChildRect(kField);
  RECT client;
  ::GetClientRect(dialog.m_hWnd, &client);
  const std::string png = "fjolmar_dlglayout_pdialog.png";
  EXPECT_EQ(RGB(255, 192, 192), ProbeAfterPng(dialog.m_hWnd, png, field.right - 3, field.bottom - 3));
  EXPECT_EQ(RGB(200, 200, 215), ProbeAfterPng(dialog.m_hWnd, png, client.right - 30, client.bottom - 3));
  EXPECT_EQ(RGB(0, 0, 0), ProbeAfterPng(dialog.m_hWnd, png, client.right - 1, client.bottom - 1));
  EXPECT_EQ(RGB(170, 170, 215), ProbeAfterPng(dialog.m_hWnd, png, client.right - 2, client.bottom - 1));

  // A field of class 0 with the focus is drawn on the focus tint; the application's scheme colours follow.
  dialog.field.colorClass = kColorClassField;
  ::SetFocus(GetDlgItem(dialog.m_hWnd, kField));
  EXPECT_EQ(GetNearestDisplayColor(SchemeColor(kColorFocusTint)),
            ProbeAfterPng(dialog.m_hWnd, png, field.right - 3, field.bottom - 3));
  SetDefaultDialogColors(RGB(230, 230, 200), RGB(0, 0, 0));
  EXPECT_EQ(LRESULT(RGB(230, 230, 200)), dialog.SendMessage(PWM_GET_BACKCOLOR, 0, 0));
  EXPECT_EQ(RGB(230, 230, 200), ProbeAfterPng(dialog.m_hWnd, png, client.right - 30, client.bottom - 3));
  dialog.DestroyWindow();
}

TEST_F(LayoutInPDialogTest, RecreatedControlKeepsItsIdTabPlaceAndAnchor) {
  CResizableDialog dialog;
  Open(dialog);
  const HWND label = GetDlgItem(dialog.m_hWnd, kLabel);
  const HWND before = GetWindow(label, GW_HWNDPREV);
  const HWND created = PModifyStyle(label, 0, SS_NOTIFY, 0, 0);
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(created, GetDlgItem(dialog.m_hWnd, kLabel));
  EXPECT_EQ(before, GetWindow(created, GW_HWNDPREV));
  // An anchored control re-created the same way goes on following its anchor.
  const HWND okButton = GetDlgItem(dialog.m_hWnd, IDOK);
  const RECT ok = dialog.ChildRect(IDOK);
  ASSERT_NE(nullptr, PModifyStyle(okButton, 0, BS_NOTIFY, 0, 0));
  dialog.SizeBy(30, 20);
  PumpWaitingMessages();
  EXPECT_EQ(ok.left + 30, dialog.ChildRect(IDOK).left);
  EXPECT_EQ(ok.top + 20, dialog.ChildRect(IDOK).top);
  dialog.DestroyWindow();
}

}  // namespace
