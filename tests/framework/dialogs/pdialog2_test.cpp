// CPDialog2 with real dialogs from templates: buttons re-created to report their focus, tool tips of buttons,
// enabling by id, free ids, command routing with scrolling into view, and the defaults of the owner protocol.

#include "framework/dialogs/pdialog2.h"
#include "framework/controls/pbutton.h"
#include "framework/values/boundnumber.h"

#include <cstring>

#include "platform/base/codepage.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/tooltip.h"
#include "tests/framework/dialogs/pdialog_kit.h"
#include "platform/gdi/gdiobjects.h"
#include "tests/support/windowpicture.h"

namespace {

using pdialogtest::CProbeCtrl;
using pdialogtest::Log;
using pdialogtest::TakeLog;

constexpr int kButtons = 7401, kLonely = 7402, kTall = 7403, kRadios = 7404, kSaveDefault = 7405;
constexpr int kSave = 9012;
constexpr int kFirstRadio = 1101, kSecondRadio = 1102;
constexpr int kPdialog2Label = 1000, kPdialog2Name = 1001, kCheck = 1002, kApply = 1003, kPdialog2Count = 1004,
              kBottom = 1005;
constexpr DWORD kPdialog2VisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kPdialog2Items[] = {
    {WC_STATIC, "Namn", kPdialog2Label, 5, 5, 40, 10, WS_VISIBLE},
    {WC_EDIT, "", kPdialog2Name, 50, 5, 100, 12, kPdialog2VisibleTab},
    {WC_BUTTON, "Aktiv", kCheck, 7, 25, 80, 10, kPdialog2VisibleTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Verkst\xE4ll\nVerkst\xE4ller \xE4ndringarna", kApply, 7, 40, 50, 14,
     kPdialog2VisibleTab | BS_PUSHBUTTON},
    {WC_EDIT, "", kPdialog2Count, 50, 60, 100, 12, kPdialog2VisibleTab},
    {WC_BUTTON, "OK", IDOK, 90, 80, 50, 14, kPdialog2VisibleTab | BS_DEFPUSHBUTTON},
};
const DialogTemplate kButtonsTemplate{kButtons, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 200, 100, "Knappar",
                                      "MS Sans Serif", 8, kPdialog2Items};
const DialogItemTemplate kLonelyItems[] = {
    {WC_BUTTON, "OK", IDOK, 10, 10, 50, 14, kPdialog2VisibleTab | BS_PUSHBUTTON}};
const DialogTemplate kLonelyTemplate{kLonely, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 100, 40, "Ensam",
                                     "MS Sans Serif", 8, kLonelyItems};
const DialogItemTemplate kTallItems[] = {
    {WC_EDIT, "", kPdialog2Name, 10, 10, 100, 12, kPdialog2VisibleTab},
    {WC_EDIT, "", kBottom, 10, 680, 100, 12, kPdialog2VisibleTab},
};
const DialogTemplate kTallTemplate{kTall, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 150, 700, "L\xE5ng",
                                   "MS Sans Serif", 8, kTallItems};
const DialogItemTemplate kRadioItems[] = {
    {WC_EDIT, "", kPdialog2Name, 10, 10, 100, 12, kPdialog2VisibleTab},
    {WC_BUTTON, "Kalender\xE5r", kFirstRadio, 10, 30, 80, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Brutet", kSecondRadio, 10, 42, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_STATIC, "Namn", kPdialog2Label, 10, 60, 40, 10, WS_VISIBLE | WS_GROUP},
};
const DialogTemplate kRadiosTemplate{kRadios, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 150, 80, "Val",
                                     "MS Sans Serif", 8, kRadioItems};
// The default button is no IDOK, and there is no control 1 at all.
const DialogItemTemplate kSaveItems[] = {
    {WC_EDIT, "", kPdialog2Name, 10, 10, 100, 12, kPdialog2VisibleTab},
    {WC_BUTTON, "Spara", kSave, 10, 30, 50, 14, kPdialog2VisibleTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "St\xE4ng", IDCANCEL, 70, 30, 50, 14, kPdialog2VisibleTab | BS_PUSHBUTTON},
};
const DialogTemplate kSaveTemplate{kSaveDefault, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 130, 55, "Spara",
                                   "MS Sans Serif", 8, kSaveItems};
const CDialogTemplateRegistration kRegistrations[] = {{"Fjolmar2012", kButtonsTemplate},
                                                      {"Fjolmar2012", kSaveTemplate},
                                                      {"Fjolmar2012", kLonelyTemplate},
                                                      {"Fjolmar2012", kTallTemplate},
                                                      {"Fjolmar2012", kRadiosTemplate}};

class CButtonsDialog : public CPDialog2 {
 public:
  explicit CButtonsDialog(UINT id = kButtons) : CPDialog2(id) {}
  CProbeCtrl check;  // a check box stays a plain button that the test answers for
  int repaintOnEnable = 0;

  BOOL OnInitDialog() override {
    CPDialog2::OnInitDialog();
    if (::GetDlgItem(m_hWnd, kCheck)) check.SubclassDlgItem(kCheck, this);
    return TRUE;
  }
  BOOL IsRepaintOnEnable(int) override { return repaintOnEnable; }

 protected:
  void OnApply() { Log().push_back("apply"); }
  void OnApplyKillFocus() { Log().push_back("apply kill focus"); }
  void OnCheck() { Log().push_back("check"); }
  void OnCheckKillFocus() { Log().push_back("check kill focus"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonsDialog, CPDialog2)
  ON_BN_CLICKED(kApply, OnApply)
  ON_BN_KILLFOCUS(kApply, OnApplyKillFocus)
  ON_BN_CLICKED(kCheck, OnCheck)
  ON_BN_KILLFOCUS(kCheck, OnCheckKillFocus)
END_MESSAGE_MAP()

class CSaveDialog : public CPDialog2 {
 public:
  CSaveDialog() : CPDialog2(kSaveDefault) {}
  void OnOK() override { Log().push_back("ok"); }

 protected:
  void OnSave() { Log().push_back("save"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSaveDialog, CPDialog2)
  ON_BN_CLICKED(kSave, OnSave)
END_MESSAGE_MAP()

std::vector<int> ChildIds(HWND dialog) {
  std::vector<int> ids;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ids.push_back(::GetDlgCtrlID(child));
  return ids;
}

DWORD StyleOf(HWND dialog, int id) { return DWORD(GetWindowLong(::GetDlgItem(dialog, id), GWL_STYLE)); }

class PDialog2Test : public pdialogtest::DialogFixture {
 protected:
  CUiDriver driver;
};

TEST_F(PDialog2Test, ButtonsAreMadeAgainToReportTheirFocusInTheirPlace) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  EXPECT_EQ(ChildIds(dialog.m_hWnd),
            (std::vector<int>{kPdialog2Label, kPdialog2Name, kCheck, kApply, kPdialog2Count, IDOK}));
  for (const int id : {kCheck, kApply, IDOK}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(StyleOf(dialog.m_hWnd, id) & BS_NOTIFY);
    EXPECT_NE(::SendMessage(::GetDlgItem(dialog.m_hWnd, id), WM_GETFONT, 0, 0), 0);
  }
  EXPECT_EQ(StyleOf(dialog.m_hWnd, kCheck) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  // Push buttons are owner-drawn framework buttons now; the check box is not.
  for (const int id : {kApply, IDOK}) {
    EXPECT_NE(dialog.GetButton(id), nullptr) << id;
    EXPECT_EQ(StyleOf(dialog.m_hWnd, id) & BS_TYPEMASK, BS_OWNERDRAW) << id;
  }
  EXPECT_EQ(dialog.GetButton(kCheck), nullptr);
  EXPECT_FALSE(dialog.SetButtonHighlight(kApply, true));
  EXPECT_TRUE(dialog.GetButton(kApply)->IsHighlighted());
  EXPECT_TRUE(dialog.SetButtonHighlight(kApply, false)) << "answers the previous highlight";
  EXPECT_FALSE(dialog.SetButtonHighlight(kCheck, true));
  EXPECT_TRUE(dialog.IsInitDone());
  // Tab order follows the z-order: from the name edit over the check box to the button.
  dialog.GotoControl(kPdialog2Name);
  driver.PressKey(VK_TAB);
  driver.PressKey(VK_TAB);
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), kApply);

  CButtonsDialog lonely(kLonely);
  ASSERT_TRUE(lonely.Create(kLonely));
  EXPECT_FALSE(StyleOf(lonely.m_hWnd, IDOK) & BS_NOTIFY) << "the only child is left as it is";
}

TEST_F(PDialog2Test, TheTemplatesDefaultButtonStaysTheDefaultWhenOwnerDrawn) {
  CSaveDialog dialog;
  ASSERT_TRUE(dialog.Create(kSaveDefault));
  EXPECT_EQ(StyleOf(dialog.m_hWnd, kSave) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_EQ(LOWORD(DWORD(dialog.SendMessage(DM_GETDEFID))), kSave);
  dialog.GotoControl(kPdialog2Name);
  TakeLog();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"save"});

  // While the edit has the focus the default button wears the default frame: its outer left line is the dark
  // shadow, the other button's the lighter shadow.
  const HWND save = ::GetDlgItem(dialog.m_hWnd, kSave);
  const HWND close = ::GetDlgItem(dialog.m_hWnd, IDCANCEL);
  RECT button;
  ::GetClientRect(save, &button);
  const CWindowPicture picture(dialog.m_hWnd, "fjolmar_pdialog2_default.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_EQ(picture.At(save, 0, button.bottom / 2), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(picture.At(close, 0, button.bottom / 2), GetSysColor(COLOR_BTNSHADOW));
  dialog.DestroyWindow();
}

TEST_F(PDialog2Test, ButtonKillFocusIsReflectedAndRoutedEvenWhenTheButtonRefuses) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  dialog.check.commandAnswer = -1;
  dialog.GotoControl(kCheck);
  TakeLog();
  dialog.GotoControl(kPdialog2Count);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"check kill focus"});
  EXPECT_EQ(dialog.check.reflectedCommands, 2) << "set focus and kill focus";
  const HWND check = ::GetDlgItem(dialog.m_hWnd, kCheck);
  EXPECT_FALSE(dialog.OnCommand(MAKEWPARAM(kCheck, BN_CLICKED), LPARAM(check))) << "a click is stopped by -1";
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(PDialog2Test, ButtonsShowTheTipTheyTell) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  CWnd* tip = dialog.GetToolTip();
  ASSERT_NE(tip->m_hWnd, nullptr);
  EXPECT_EQ(tip->SendMessage(TTM_GETTOOLCOUNT), 3);
  MSG move{::GetDlgItem(dialog.m_hWnd, kApply), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), 0, {}};
  dialog.PreTranslateMessage(&move);
  EXPECT_TRUE(tip->IsWindowVisible());
  CString text;
  tip->GetWindowText(text);
  const char8_t expected[] = u8"Verkställer ändringarna";
  EXPECT_EQ(Utf8ToCp1252(reinterpret_cast<const char*>(expected)), std::string(text));
  EXPECT_EQ(tip->SendMessage(TTM_GETMAXTIPWIDTH), 800);
}

TEST_F(PDialog2Test, DisablingTheFocusedControlMovesTheFocusOnFirst) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  dialog.GotoControl(kPdialog2Name);
  dialog.EnableControl(kPdialog2Name, FALSE);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kPdialog2Name)));
  EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), kCheck);
  const int ids[] = {kPdialog2Name, kPdialog2Count, 4242, -1};
  dialog.EnableControls(ids, TRUE);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kPdialog2Name)));
  dialog.EnableControl(4242, FALSE);  // no such control: nothing
}

TEST_F(PDialog2Test, FreeIdsStartAt20001) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  EXPECT_EQ(dialog.FindFreeControlId(), kFirstFreeControlId);
  for (const int id : {20001, 20002})
    CreateWindowEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 1, 1, dialog.m_hWnd, HMENU(uintptr_t(id)), nullptr, nullptr);
  EXPECT_EQ(dialog.FindFreeControlId(), 20003);
}

TEST_F(PDialog2Test, AncestorsArePushButtonsAreAndAttachingTakesOnlyFreeObjects) {
  CButtonsDialog dialog;
  ASSERT_TRUE(dialog.Create(kButtons));
  CWnd* found = nullptr;
  EXPECT_TRUE(FindAncestorOfClass(&dialog.check, RUNTIME_CLASS(CPDialog), &found));
  EXPECT_EQ(found, &dialog);
  EXPECT_FALSE(FindAncestorOfClass(&dialog, RUNTIME_CLASS(CPDialog), &found));
  EXPECT_FALSE(FindAncestorOfClass(nullptr, RUNTIME_CLASS(CPDialog), &found));
  const std::pair<int, bool> pushLike[] = {{kApply, true}, {IDOK, true}, {kCheck, false}, {kPdialog2Name, false}};
  for (auto [id, expected] : pushLike) EXPECT_EQ(IsPushButtonLike(::GetDlgItem(dialog.m_hWnd, id)), expected) << id;
  CWnd edit;
  EXPECT_TRUE(dialog.AttachControl(kPdialog2Count, &edit));
  EXPECT_FALSE(dialog.AttachControl(kPdialog2Name, &edit)) << "the object has a window already";
  CWnd missing;
  EXPECT_FALSE(dialog.AttachControl(4242, &missing));
  edit.UnsubclassWindow();
}

TEST_F(PDialog2Test, AFocusedEditOfAnOversizedDialogIsScrolledIntoView) {
  CButtonsDialog dialog(kTall);
  ASSERT_TRUE(dialog.Create(kTall));
  ASSERT_TRUE(dialog.GetStyle() & WS_VSCROLL) << "taller than the work area";
  CRect client, bottom;
  dialog.GetClientRect(&client);
  dialog.GetControlRect(kBottom, &bottom);
  ASSERT_GT(bottom.bottom, client.bottom);
  dialog.GotoControl(kBottom);
  dialog.GetControlRect(kBottom, &bottom);
  EXPECT_GE(bottom.top, client.top);
  EXPECT_LE(bottom.bottom, client.bottom);
}

TEST_F(PDialog2Test, ARadioGroupWithoutAChoiceIsReachedByTab) {
  const int pairs[][2] = {{kFirstRadio, 1}, {kSecondRadio, 2}, {-1, -1}};
  for (const int value : {-1, 2}) {
    SCOPED_TRACE(value);
    CButtonsDialog dialog(kRadios);
    ASSERT_TRUE(dialog.Create(kRadios));
    CDInt bound;
    bound = CInt(value);
    ASSERT_TRUE(dialog.ConnectRadioGroup(&bound, pairs));
    EXPECT_EQ((StyleOf(dialog.m_hWnd, kFirstRadio) & WS_TABSTOP) != 0, value == -1);
    EXPECT_NE(dialog.GetCtrl(kFirstRadio), nullptr);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kSecondRadio), value == 2 ? 1u : 0u) << "the bound value is shown";
    dialog.DestroyWindow();  // the group's objects go with their windows
  }
  CButtonsDialog dialog(kRadios);
  ASSERT_TRUE(dialog.Create(kRadios));
  const int missing[][2] = {{4242, 1}, {-1, -1}};
  CDInt bound;
  EXPECT_FALSE(dialog.ConnectRadioGroup(&bound, missing));
  EXPECT_EQ(dialog.GetCtrl(kFirstRadio), nullptr);
  EXPECT_EQ(dialog.GetCtrl(kPdialog2Name), nullptr) << "a plain edit has no framework part";
}

TEST_F(PDialog2Test, ConnectingACheckBoxBindsItAndOtherChildrenAreRefused) {
  CButtonsDialog dialog(kRadios);
  ASSERT_TRUE(dialog.Create(kRadios));
  CDInt bound;
  bound = CInt(1);
  EXPECT_FALSE(dialog.ConnectControl(&bound, kPdialog2Label)) << "a static text";
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, kPdialog2Label)), nullptr) << "no object left behind";
  EXPECT_FALSE(dialog.ConnectControl(&bound, 4242));
  ASSERT_TRUE(dialog.ConnectControl(&bound, kSecondRadio));
  EXPECT_NE(dialog.GetCtrl(kSecondRadio), nullptr);
  EXPECT_EQ(dialog.IsDlgButtonChecked(kSecondRadio), 1u) << "the bound value is shown";
  CWnd other;
  EXPECT_FALSE(dialog.ConnectControl(&bound, kFirstRadio, 0x401, -1, &other)) << "a given object of another kind";
}

TEST_F(PDialog2Test, OwnerProtocolDefaults) {
  CButtonsDialog dialog;
  CString text;
  dialog.FormatComboDialogText(text, 1, "1930\tBank\tSEK");
  EXPECT_EQ(text, "1930 - Bank - SEK");
  dialog.GetGridText(text, "ARTAL");
  EXPECT_EQ(text, "ARTAL");
  dialog.GetObsoleteText(text);
  EXPECT_EQ(text, "Obsolete");
  CInt* extra = reinterpret_cast<CInt*>(&text);
  EXPECT_TRUE(dialog.QueryControlEnable(1, &extra));
  EXPECT_EQ(extra, nullptr);
  int column = 5;
  bool descending = true;
  EXPECT_FALSE(dialog.GetComboSort(1, &column, &descending));
  EXPECT_EQ(dialog.GetComboDisplayColumn(1), 0);
  ASSERT_TRUE(dialog.Create(kButtons));
  EXPECT_EQ(dialog.SendMessage(PWM_TREE_EXPANDED), 1);
  EXPECT_EQ(dialog.SendMessage(PWM_TREE_QUERY_EXPAND), 1);
}

}  // namespace
