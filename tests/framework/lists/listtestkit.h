/*
 * Opens a real dialog for each test and lets the test drive it with typed keys and clicks. The
 * dialog's window procedure notes the messages the lists send to their parent before the base
 * class handles them, so a test can compare what arrived. SetUp creates the window and attaches
 * the two lists; a test then calls WithHeader before it uses header or the helpers that turn
 * header positions into screen points. TearDown destroys the windows first and the list objects
 * after them.
 */
#pragma once
// Shared by the list tests: a framework dialog with a caption placeholder, a single-selection list and a
// multiple-selection list, which records the sort notifications and control messages it receives; and a fixture
// that opens it with a header over the first list.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog.h"
#include "framework/lists/plist.h"
#include "framework/lists/plistfooter.h"
#include "framework/lists/plistheader.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace listtest {

constexpr int kListDialogId = 7310;
constexpr int kPlaceholderId = 1201;
constexpr int kListId = 1202;
constexpr int kMultiListId = 1203;
constexpr int kButtonId = 1204;
// With LBS_HASSTRINGS the owner-drawn list box keeps the row texts itself, so they can be read
// back. LBS_NOTIFY makes it tell its parent about selection changes.
constexpr DWORD kListStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                             LBS_NOTIFY;

// The placeholder's text holds one title for each column of kColumns, separated by tabs, and its
// place just above the first list is where the header goes.
inline const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Konto\tBenämning\tBelopp", kPlaceholderId, 7, 7, 220, 10, WS_VISIBLE},
    {WC_LISTBOX, "", kListId, 7, 18, 220, 80, kListStyle},
    {WC_LISTBOX, "", kMultiListId, 7, 122, 220, 40, kListStyle | LBS_EXTENDEDSEL},
    {WC_BUTTON, "Stäng", kButtonId, 7, 168, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
inline const DialogTemplate kTemplate{kListDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 240, 190, "Konton",
                                      "MS Sans Serif", 8, kItems};
// Registers the template during static initialisation, before any test calls Create with its id.
// Being inline, it is one object even when several test files include this header.
inline const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// Number, name (sortable) and amount (right-aligned, not sortable).
inline const ColumnDef kColumns[] = {
    {0, 20, 1, 1, 0, nullptr, nullptr, 0},
    {0, 50, 1, 1, 0, nullptr, nullptr, 0},
    {2, 30, 1, 0, 0, nullptr, nullptr, 0},
    {kColumnDefEnd},
};

// The fields are separated by tabs in the order of kColumns. The rows are sorted neither by number
// nor by name, so a sort by either changes their order visibly.
inline const char* const kRows[] = {
    "1930\tFöretagskonto\t25 000,00", "1910\tKassa\t1 200,00",         "2440\tLeverantörsskulder\t-3 500,00",
    "3010\tFörsäljning\t-40 000,00",  "5010\tLokalhyra\t12 000,00",    "1510\tKundfordringar\t8 000,00",
};

// Holds copies, because the notification behind lParam need not outlive the message.
struct SortNote {
  HWND from;
  int column;
  int descending;
};

class CListDialog : public CPDialog {
 public:
  CListDialog() : CPDialog(kListDialogId) {}
  std::vector<SortNote> sortNotes;
  std::vector<UINT> controlMessages;
  // The answer given to PWM_QUERY_CHANGE; a test sets it before the action that asks.
  LRESULT allowChange = 1;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      // Only the common hdr part is read until the code matches, since other notifications may
      // have no column or descending behind it.
      const auto* notify = reinterpret_cast<const HeaderSortNotify*>(lParam);
      if (notify->hdr.code == kHeaderSortCode)
        sortNotes.push_back({notify->hdr.hwndFrom, notify->column, notify->descending});
    }
    if (message == PWM_QUERY_CHANGE) {
      controlMessages.push_back(message);
      // Answers here without asking CPDialog. Leaving early also keeps the message from being
      // noted a second time by the range check below.
      return allowChange;
    }
    // Takes in every message number from PWM_CHANGED to PWM_COMMITTED, both ends included.
    if (message >= PWM_CHANGED && message <= PWM_COMMITTED) controlMessages.push_back(message);
    return CPDialog::WindowProc(message, wParam, lParam);
  }
};

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // A setting shared by all lists, so TearDown must turn it off again for the tests that follow.
    CPBaseList::SetShadeAlternateRows(true);
    list = std::make_unique<CPList>();
    multi = std::make_unique<CPList>();
    ASSERT_TRUE(dialog.Create(kListDialogId));
    // The control exists only once the dialog has been created, so attaching comes after Create.
    list->Attach(&dialog, kListId, 0);
    multi->Attach(&dialog, kMultiListId, 0);
  }
  void TearDown() override {
    // The windows go while the list objects still live, so messages sent during destruction find
    // their objects.
    Reset();
    list.reset();
    multi.reset();
    CPBaseList::SetShadeAlternateRows(false);
  }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }
  void WithHeader(bool footer = true) {
    // A failed assertion leaves only this helper, not the calling test, and header then stays
    // null.
    ASSERT_TRUE(list->CreateHeaderInPlaceOf(kPlaceholderId, kColumns, footer));
    header = list->GetHeader();
  }
  void FillRows() {
    // Index -1 appends, so the list starts in the order of kRows.
    for (const char* row : kRows) list->InsertString(-1, row);
  }
  std::vector<CString> Rows(CPList& which) {
    std::vector<CString> rows;
    for (int i = 0; i < which.GetCount(); ++i) {
      CString text;
      which.GetItemText(text, i);
      rows.push_back(text);
    }
    return rows;
  }
  std::vector<CString> Column(CPList& which, int column) {
    std::vector<CString> texts;
    for (int i = 0; i < which.GetCount(); ++i) {
      CString text;
      which.GetItemColumnText(text, i, column);
      texts.push_back(text);
    }
    return texts;
  }
  // A client point of the header in screen coordinates.
  POINT HeaderPoint(int x, int y) {
    POINT point{x, y};
    ClientToScreen(header->m_hWnd, &point);
    return point;
  }
  POINT ColumnCentre(int column) {
    // The rectangle is in the header's client coordinates, so the centre goes through HeaderPoint
    // before the mouse can use it.
    const CRect rect = header->GetColumnRect(column);
    return HeaderPoint(rect.CenterPoint().x, rect.CenterPoint().y);
  }

  CListDialog dialog;
  std::unique_ptr<CPList> list;
  std::unique_ptr<CPList> multi;
  CPListHeader* header = nullptr;
  CUiDriver driver;
};

}  // namespace listtest
