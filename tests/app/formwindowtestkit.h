#pragma once
// A form window in the started program: a test form with header fields of every kind, a word-wrapping note, a
// check box, an enter-arrow button after the date and a row group of 35 rows with its sum, opened in its window
// through the program's own start-up and the document template of form windows.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "app/fjolmarapp.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "platform/appfw/mdiframe.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/closing/forms/engine/layouttestkit.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/forms/window/bilageview.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkmdichildwnd.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/pages/fjolmarnavigate.h"

namespace formwindowtest {

enum : int {
  kName = 1100,
  kAmount = 1110,
  kCount = 1120,
  kDate = 1130,
  kEnterArrow = 1140,
  kNote = 1150,
  kCheck = 1160,
  kNotStored = 1170,
  kHidden = 1180,
  kRowText = 2000,
  kRowAmount = 3000,
  kSum = 4000,
  kRows = 35,
  kFormTypeId = 7,
  kLayoutId = 901,
  kPrintLayoutId = 902,
};

inline constexpr COLORREF kFieldYellow = 0xC0FFFF;  // the light yellow of enterable fields

// Twips: every field 300 high; the rows start at 2000 and the sum follows the last row.
inline constexpr const char* kLayout = R"L(layout 901
label 300 100 6000 400 font 19 on screen "Testblankett"
field 300 500 3000 800 id 1100 font 18 lines b align left on screen
field 3100 500 5000 800 id 1110 font 18 lines b align right on screen
field 5100 500 6000 800 id 1120 font 18 lines b align right on screen
field 6100 500 7900 800 id 1130 font 18 lines b align left on screen
button 8000 500 8400 800 id 1140 font 18 on screen "#"
field 300 900 5000 1500 id 1150 font 18 lines ltrb align left wrap on screen
field 5100 900 5500 1200 id 1160 font 18 check on screen
field 5600 900 7000 1200 id 1170 font 18 lines b on screen
field 7100 900 8400 1200 id 1180 font 18 lines b on screen
label 300 1650 6000 1950 font 18 on screen "Text"
label 6100 1650 9000 1950 font 18 on screen "Belopp"
repeat 35
field 300 2000 6000 2300 id 2000 font 18 lines b align left on screen
field 6100 2000 9000 2300 id 3000 font 18 lines b align right on screen
end
computed 6100 2400 9000 2700 id 4000 font 18 lines b align right on screen
)L";

// The printed page: the title and the name, which the printer shows.
inline constexpr const char* kPrintLayout = R"L(layout 902
label 300 100 6000 400 font 19 on print "Testblankett"
field 300 500 3000 800 id 1100 font 18 lines b align left on print
)L";

class CWindowTestForm : public CBlkData {
 public:
  CWindowTestForm() {
    SetFormType(kFormTypeId);
    name.Bind(this, kName, 0, kBlkText, 40);
    amount.Bind(this, kAmount, 0, kBlkNum2, 99999999);
    count.Bind(this, kCount, 0, kBlkInt, 0);
    date.Bind(this, kDate, 0, kBlkDate, 20991231);
    note.Bind(this, kNote, 0, kBlkText, 200);
    check.Bind(this, kCheck, 0, kBlkCheck, 1);
    notStored.Bind(this, kNotStored, 0, kBlkText, 20);
    hidden.Bind(this, kHidden, 0, kBlkText, 20);
    for (int row = 0; row < kRows; ++row) {
      texts[size_t(row)].Bind(this, kRowText + row, 0, kBlkText, 200);
      amounts[size_t(row)].Bind(this, kRowAmount + row, 0, kBlkNum2, 99999999);
    }
    sum.Bind(this, kSum, 0, kBlkNum2, 99999999);
    SetFieldStored(kNotStored, false);
    SetFieldVisible(kHidden, false);
  }
  const int* GetPageList(int printer) override {
    static const int pages[] = {kLayoutId, -1};
    static const int printedPages[] = {kPrintLayoutId, -1};
    return printer ? printedPages : pages;
  }
  const int32_t* GetRowTables() override {
    static const int32_t tables[] = {kRowText, kRowAmount + kRows - 1, 2, kSum, 0, 0, 0, 0, 0, 0, 0, 0};
    return tables;
  }
  CString GetTitle(CString& text) override {
    text = "Testblankett";
    return text;
  }
  bool ConfirmEdit(int fieldId, int) override {
    confirmed.push_back(fieldId);
    return !refusesEdits;
  }
  int OnButton(int fieldId) override {
    pressed.push_back(fieldId);
    return 1;
  }
  void Calculate(int, int fieldId) override {
    calculated.push_back(fieldId);
    if (fieldId != kSum) return;
    CNum total(0);
    for (const CBlkNum2E& row : amounts)
      if (!row.IsNull()) CNum::Add(total, row, total);
    sum.Assign(total);
  }

  CBlkString name, note, notStored, hidden;
  CBlkNum2E amount;
  CBlkInt count;
  CBlkDate date;
  CBlkBoolF check;
  std::array<CBlkString, kRows> texts;
  std::array<CBlkNum2E, kRows> amounts;
  CBlkNum2E sum;
  bool refusesEdits = false;
  std::vector<int> confirmed, pressed, calculated;
};

// The program's parts that this room supplies: the template of form windows.
class CFormWindowParts : public CProgramParts {
 public:
  CMultiDocTemplate* CreateFormWindowTemplate() override { return MakeFormWindowTemplate(); }
};

class FormWindowTest : public AppTest {
 protected:
  static void SetUpTestSuite() { AddTestLayouts({kLayout, kPrintLayout}); }

  void SetUp() override {
    AppTest::SetUp();
    SetScreenSize(1024, 768);
    channelFolder = tree.Host("run");
    tree.MakeFolder("run");
    ::chmod(channelFolder.c_str(), 0700);  // the instance channel's folder is the user's own
    ForgetRememberedPaths();
    previousParts = SetProgramParts(&parts);
    app.m_lpCmdLine = "";
    app.SetInstanceChannelFolder(channelFolder.c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    ASSERT_EQ(form.OpenWindow(1), 1);
    PumpWaitingMessages();
    doc = dynamic_cast<CBlkDocument*>(form.GetDocument());
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<CBilageView*>(doc->GetBlkView());
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    form.CloseWindow();
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetProgramParts(previousParts);
    AppTest::TearDown();
  }

  CPBlkEdit& Editor() { return view->GetEditor(); }
  std::string Value(int fieldId) {
    char text[512] = {};
    form.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
    return text;
  }
  // The editor's text as the user sees it.
  std::string EditorText() {
    char text[512] = {};
    GetWindowText(Editor().m_hWnd, text, sizeof text);
    return text;
  }
  void Focus(int fieldId) { ASSERT_TRUE(doc->FocusField(view, fieldId, true)); }
  // A text in the editor as a paste leaves it, past the editor's own key filter.
  void PutText(const char* text) {
    SetWindowText(Editor().m_hWnd, text);
    Editor().SendMessage(EM_SETMODIFY, 1);
  }
  // The point of a field in the view's client area.
  POINT FieldPoint(int fieldId) {
    const BlkItem* item = doc->GetLayout(false)->GetItem(fieldId);
    const RECT device = view->LayoutToDevice(RECT{item->x1, item->y1, item->x2, item->y2});
    return POINT{(device.left + device.right) / 2, (device.top + device.bottom) / 2};
  }

  std::string channelFolder;
  CFormWindowParts parts;
  CProgramParts* previousParts = nullptr;
  CFjolmarApp app;
  CWindowTestForm form;
  CBlkDocument* doc = nullptr;
  CBilageView* view = nullptr;
  CUiDriver driver;
};

}  // namespace formwindowtest
