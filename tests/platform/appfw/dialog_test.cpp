// CDialog with a message map, data exchange and update handlers, driven modally by a script and modelessly.

#include <gtest/gtest.h>

#include "platform/appfw/controls.h"
#include "platform/appfw/dataexchange.h"
#include "platform/appfw/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kTemplateId = 4711;
constexpr int kName = 1001, kCount = 1002, kCheck = 1003, kApply = 1004, kFirstRadio = 1005;
constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kItems[] = {
    {WC_EDIT, "", kName, 50, 5, 100, 12, kVisibleTab | ES_AUTOHSCROLL},
    {WC_EDIT, "", kCount, 50, 20, 100, 12, kVisibleTab},
    {WC_BUTTON, "Aktiv", kCheck, 7, 35, 80, 10, kVisibleTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "Verkst\xE4ll", kApply, 7, 50, 50, 14, kVisibleTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Ett", kFirstRadio, 7, 70, 50, 10, kVisibleTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Tv\xE5", kFirstRadio + 1, 7, 80, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {WC_BUTTON, "OK", IDOK, 90, 100, 50, 14, kVisibleTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 145, 100, 50, 14, kVisibleTab | BS_PUSHBUTTON},
};

const DialogTemplate kTemplate{kTemplateId, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 10, 10, 200, 120,
                               "Uppgifter", "MS Sans Serif", 8, kItems, nullptr};

const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// A template known by its name only, as some dialogs are; the numbered template above keeps its own id.
const DialogTemplate kNamedTemplate{0, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 10, 10, 120, 60,
                                    "Namngiven", "MS Sans Serif", 8, kItems, nullptr, "NAMNGIVEN_DLG"};
const CDialogTemplateRegistration kNamedRegistration("Fjolmar2012", kNamedTemplate);

class CDetailsDialog : public CDialog {
 public:
  explicit CDetailsDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

  CString m_name;
  int m_count = 0;
  int m_active = 0;
  int m_choice = -1;
  std::vector<std::string> log;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kName, m_name);
    DDV_MaxChars(dx, m_name, 10);
    DDX_Text(dx, kCount, m_count);
    DDX_Check(dx, kCheck, m_active);
    DDX_Radio(dx, kFirstRadio, m_choice);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    log.push_back("OnInitDialog");
    return TRUE;
  }
  void OnOK() override {
    log.push_back("OnOK");
    CDialog::OnOK();
  }
  void PostNcDestroy() override { log.push_back("PostNcDestroy"); }
  int OnCreate(CREATESTRUCT* cs) {
    log.push_back("OnCreate");
    return CDialog::OnCreate(cs);
  }
  void OnNameChanged() { log.push_back("name changed"); }
  void OnApply() { log.push_back("apply"); }
  void OnUpdateApply(CCmdUI* ui) { ui->Enable(ui->m_pOther && GetDlgItem(kName)->GetWindowTextLength() > 0); }
  LRESULT OnAsk(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam) * 10 + lParam; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDetailsDialog, CDialog)
  ON_WM_CREATE()
  ON_EN_CHANGE(kName, OnNameChanged)
  ON_BN_CLICKED(kApply, OnApply)
  ON_UPDATE_COMMAND_UI(kApply, OnUpdateApply)
  ON_MESSAGE(WM_APP + 1, OnAsk)
END_MESSAGE_MAP()

class AppDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    std::vector<HWND> tops = ui::TopLevelWindows();
    for (HWND top : tops) DestroyWindow(top);
    PumpWaitingMessages();
  }
};

TEST_F(AppDialogTest, ModalDialogExchangesTheValuesTheScriptEntered) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  script.Then([&](HWND dialog) {
    driver.TypeText("Anna");
    driver.PressKey(VK_TAB);
    driver.TypeText("42");
    driver.ClickDialogItem(dialog, kCheck);
    driver.ClickDialogItem(dialog, kFirstRadio + 1);
    driver.ClickDialogItem(dialog, kApply);
  });
  // Enter on the focused push button would click it again; from an edit it goes to the default button.
  script.Then([&](HWND dialog) {
    driver.ClickDialogItem(dialog, kName);
    driver.PressKey(VK_RETURN);
  });
  CDetailsDialog dialog;
  dialog.m_count = 7;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_name, "Anna");
  EXPECT_EQ(dialog.m_count, 42);
  EXPECT_EQ(dialog.m_active, 1);
  EXPECT_EQ(dialog.m_choice, 1);
  // Filling the name edit when the dialog opens reports a change as well, before OnInitDialog is told.
  const std::vector<std::string> expected{"OnCreate",     "name changed", "OnInitDialog", "name changed", "name changed",
                                          "name changed", "name changed", "apply",        "OnOK",         "PostNcDestroy"};
  EXPECT_EQ(dialog.log, expected);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(AppDialogTest, InvalidNumberKeepsTheDialogOpenWithTheFocusOnTheField) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  HWND focusAfterOk = nullptr;
  script.Then([&](HWND dialog) {
    driver.PressKey(VK_TAB);
    driver.TypeText("12x");
    driver.PressKey(VK_RETURN);
    (void)dialog;
  });
  script.Then([&](HWND dialog) {
    focusAfterOk = GetFocus();
    EXPECT_EQ(focusAfterOk, GetDlgItem(dialog, kCount));
    driver.PressKey(VK_ESCAPE);
  });
  CDetailsDialog dialog;
  dialog.m_count = 7;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_count, 7);
  EXPECT_NE(focusAfterOk, nullptr);
}

TEST_F(AppDialogTest, TooLongTextFailsTheCheckAndTheFieldIsLimited) {
  CDetailsDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplateId));
  EXPECT_EQ(SendMessage(GetDlgItem(dialog.m_hWnd, kName), EM_GETLIMITTEXT, 0, 0), 10);
  SendMessage(GetDlgItem(dialog.m_hWnd, kName), EM_LIMITTEXT, 0, 0);
  SetDlgItemText(dialog.m_hWnd, kName, "en mycket lang text");
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  SetDlgItemText(dialog.m_hWnd, kName, "kort");
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_name, "kort");
  dialog.DestroyWindow();
}

TEST_F(AppDialogTest, UpdateHandlersEnableControlsAndMessagesReachTheirMembers) {
  CDetailsDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplateId));
  const HWND apply = GetDlgItem(dialog.m_hWnd, kApply);
  dialog.UpdateDialogControls(&dialog, FALSE);
  EXPECT_FALSE(IsWindowEnabled(apply));
  CUiDriver driver;
  driver.TypeText("B");
  dialog.UpdateDialogControls(&dialog, FALSE);
  EXPECT_TRUE(IsWindowEnabled(apply));
  EXPECT_EQ(dialog.SendMessage(WM_APP + 1, 4, 2), 42);
  EXPECT_EQ(dialog.SendMessage(WM_APP + 2, 4, 2), 0) << "a message without an entry goes to the dialog's default";
  dialog.DestroyWindow();
  EXPECT_EQ(dialog.log.back(), "PostNcDestroy");
}

TEST_F(AppDialogTest, ModelessDialogGetsItsKeysThroughTheDialogManager) {
  CDetailsDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplateId));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, kName));
  CUiDriver driver;
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, kCount));
  driver.PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsDialogEnded(dialog.m_hWnd)) << "Escape runs OnCancel, which ends the dialog";
  dialog.DestroyWindow();
}

TEST_F(AppDialogTest, DialogWithoutTemplateFailsToRun) {
  CDialog dialog(9999);
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(AppDialogTest, ATemplateIsFoundByItsNameInAnyCase) {
  std::string caption;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&caption](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    EndDialog(dialog, IDOK);
  });
  CDialog named("namngiven_dlg", nullptr);
  EXPECT_EQ(named.DoModal(), IDOK);
  EXPECT_EQ(caption, "Namngiven");
  EXPECT_EQ(FindDialogTemplate(GetModuleByName("Fjolmar2012"), 0), nullptr) << "a named template has no id";
  EXPECT_EQ(FindDialogTemplate(GetModuleByName("Fjolmar2012"), kTemplateId), &kTemplate);
  CDialog unknown("SAKNAS", nullptr);
  EXPECT_EQ(unknown.DoModal(), -1);
}

TEST_F(AppDialogTest, ControlObjectsWrapTheirWindows) {
  CDetailsDialog dialog;
  ASSERT_TRUE(dialog.Create(kTemplateId));
  CEdit name;
  ASSERT_TRUE(name.SubclassDlgItem(kName, &dialog));
  name.ReplaceSel("Eva");
  int start = -1, end = -1;
  name.GetSel(start, end);
  EXPECT_EQ(end, 3);
  CString text;
  name.GetWindowText(text);
  EXPECT_EQ(text, "Eva");
  EXPECT_EQ(CWnd::FromHandlePermanent(name.m_hWnd), &name);
  EXPECT_TRUE(name.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(name.IsKindOf(RUNTIME_CLASS(CDialog)));
  dialog.DestroyWindow();
  EXPECT_EQ(name.m_hWnd, nullptr) << "the object lets go of its window when the window ends";
}

TEST(RuntimeClass, ClassesAreFoundByNameAndCreated) {
  EXPECT_EQ(CRuntimeClass::FromName("CDialog"), RUNTIME_CLASS(CDialog));
  EXPECT_TRUE(RUNTIME_CLASS(CDialog)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CDialog)));
  EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CWnd)->CreateObject());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetRuntimeClass(), RUNTIME_CLASS(CWnd));
  EXPECT_EQ(RUNTIME_CLASS(CDialog)->CreateObject(), nullptr) << "a class without DYNCREATE cannot be created by name";
}

}  // namespace

namespace {

constexpr UINT kSave = 500, kPrint = 501, kNotified = 77;

// A window whose map routes commands, their updates and a notification.
class CCommandWindow : public CWnd {
 public:
  std::vector<std::string> log;
  bool printAllowed = false;

 protected:
  void OnSave() { log.push_back("save"); }
  void OnPrint() { log.push_back("print"); }
  void OnUpdatePrint(CCmdUI* ui) { ui->Enable(printAllowed); }
  void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  void OnItemChanged(NMHDR* header, LRESULT* result) {
    log.push_back("notify " + std::to_string(header->code));
    *result = 5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
  ON_COMMAND(kSave, OnSave)
  ON_COMMAND(kPrint, OnPrint)
  ON_UPDATE_COMMAND_UI(kPrint, OnUpdatePrint)
  ON_COMMAND_RANGE(600, 602, OnRange)
  ON_NOTIFY(123, kNotified, OnItemChanged)
END_MESSAGE_MAP()

TEST(CommandRouting, CommandsRunTheirHandlersUnlessTheUpdateDisablesThem) {
  CCommandWindow window;
  ASSERT_TRUE(window.CreateEx(0, WC_DIALOG, "Kommandon", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  window.SendMessage(WM_COMMAND, kSave, 0);
  window.SendMessage(WM_COMMAND, kPrint, 0);
  window.printAllowed = true;
  window.SendMessage(WM_COMMAND, kPrint, 0);
  window.SendMessage(WM_COMMAND, 601, 0);
  window.SendMessage(WM_COMMAND, 603, 0);
  NMHDR header;
  header.idFrom = kNotified;
  header.code = 123;
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, kNotified, LPARAM(reinterpret_cast<intptr_t>(&header))), 5);
  EXPECT_EQ(window.log, (std::vector<std::string>{"save", "print", "range 601", "notify 123"}));
  CCmdUI state;
  state.m_nID = 999;
  EXPECT_FALSE(state.DoUpdate(&window, TRUE));
  EXPECT_FALSE(state.m_bEnabled) << "a command without any handler is disabled";
  window.DestroyWindow();
}

}  // namespace
