// Creating an OLE appendix: the "Skapa OLE-bilaga" dialog's look and choices, the new empty document or the chosen
// file attached to the node's appendix and opened, a cancel that attaches nothing, and no OLE at all.

#include <filesystem>

#include "platform/base/drives.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/windows/forms/ole/olebench.h"
#include "windows/forms/ole/oleinsertdlg.h"

namespace {

class OleInsertTest : public OleBench {
 protected:
  // The pixels of a control of the dialog's picture that are dark: its text or its mark shows.
  static int DarkPixelsOf(HWND dialog, int id) {
    RECT window, control;
    GetWindowRect(dialog, &window);
    GetWindowRect(GetDlgItem(dialog, id), &control);
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto old = SelectObject(dc, GetWindowPicture(dialog));
    int dark = 0;
    for (int y = control.top; y < control.bottom; ++y)
      for (int x = control.left; x < control.right; ++x)
        dark += (GetPixel(dc, x - window.left, y - window.top) & 0xFF) < 100;
    SelectObject(dc, old);
    DeleteDC(dc);
    return dark;
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(OleInsertTest, ANewEmptyDocumentOfTheChosenKindIsAttachedAndOpened) {
  CBilageNodeInfo& budget = OleNode("Budget");
  const std::string png = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/ole_insert.png";
  script.Then([&](HWND dialog) {
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Skapa OLE-bilaga");
    EXPECT_TRUE(WriteWindowPng(dialog, png.c_str()));
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_OLE_NEW), BM_GETCHECK, 0, 0), BST_CHECKED) << "new is preselected";
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_OLE_KINDS), LB_GETCOUNT, 0, 0), 3);
    for (int id : {IDC_OLE_NEW, IDC_OLE_KINDS, IDC_OLE_FROM_FILE, IDC_OLE_BROWSE, IDOK, IDCANCEL})
      EXPECT_GT(DarkPixelsOf(dialog, id), 10) << id;
    driver.ClickListItem(GetDlgItem(dialog, IDC_OLE_KINDS), 1);
    driver.ClickDialogItem(dialog, IDOK);
  });
  EXPECT_EQ(CreateOleAppendix(&budget), EOleAppendixResult::kInserted);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_TRUE(std::filesystem::exists(png));
  COLEExCntrItem* item = GetOleHandler().FindItem(&budget);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->fileName.str(), "Ny bilaga.csv");
  EXPECT_EQ(item->kind, "csv");
  EXPECT_TRUE(item->bytes.empty());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("/Ny bilaga.csv")) << opened[0];
  EXPECT_TRUE(GetOleHandler().IsModified());
}

TEST_F(OleInsertTest, AChosenFileIsAttachedWithItsNameAndBytes) {
  tree.Write("Dokument/Revision.PDF", ReadFixture("large_page.pdf"));
  CBilageNodeInfo& report = OleNode("Revisionsberättelse");
  script.Then([&](HWND dialog) {
    // Typing a path chooses the file: new stays preselected until then.
    SetFocus(GetDlgItem(dialog, IDC_OLE_PATH));
    driver.TypeText("C:\\Dokument\\Revision.PDF");
    driver.ClickDialogItem(dialog, IDOK);
  });
  EXPECT_EQ(CreateOleAppendix(&report), EOleAppendixResult::kInserted);
  COLEExCntrItem* item = GetOleHandler().FindItem(&report);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->fileName.str(), "Revision.PDF");
  EXPECT_EQ(item->kind, "pdf");
  EXPECT_EQ(item->bytes, ReadFixture("large_page.pdf"));
}

TEST_F(OleInsertTest, CancelOrAMissingFileAttachesNothing) {
  CBilageNodeInfo& budget = OleNode("Budget");
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  EXPECT_EQ(CreateOleAppendix(&budget), EOleAppendixResult::kCancelled);
  script.Then([&](HWND dialog) {
    SetFocus(GetDlgItem(dialog, IDC_OLE_PATH));
    driver.TypeText("C:\\Finns\\inte.pdf");
    driver.ClickDialogItem(dialog, IDOK);
  });
  EXPECT_EQ(CreateOleAppendix(&budget), EOleAppendixResult::kCancelled);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Kan ej läsa '" + std::string(PathAsUserKnowsIt("C:\\Finns\\inte.pdf")) + "'."});
  EXPECT_TRUE(Document().GetItems().empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(OleInsertTest, WithoutOleNothingIsAsked) {
  EXPECT_EQ(CreateOleAppendix(nullptr), EOleAppendixResult::kCancelled) << "a null node only asks whether OLE works";
  GetOleHandler().Close();
  CBilageNodeInfo& budget = OleNode("Budget");
  EXPECT_EQ(CreateOleAppendix(&budget), EOleAppendixResult::kUnavailable);
  EXPECT_FALSE(script.StepsLeft());
}

}  // namespace
