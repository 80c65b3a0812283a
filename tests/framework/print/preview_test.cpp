// The modal preview over recorded pages: white sheets on the button face, the page field, zooming by the box, by
// fit and by click about the clicked point, a long document at 200 %, printing from the preview with its report,
// a page whose size cannot be read, and the print-selection dialog's ranges, parity and copies.

#include "framework/print/previewdlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/print/previewseldlg.h"
#include "framework/print/printhandler.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/showstate.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"
#include "tests/support/windowpicture.h"

namespace {

using printtest::CPagesDocument;

std::string Text(HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

std::vector<std::string> Pages(int count) {
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back("Sida " + std::to_string(i));
  return texts;
}

bool IsWhite(COLORREF c) { return c == RGB(255, 255, 255); }

class PreviewTest : public printtest::JobFixture {
 protected:
  ~PreviewTest() override {
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }

  static std::unique_ptr<CPrintHandler> Job(int pages) {
    auto job = std::make_unique<CPrintHandler>();
    job->AddOwned(new CPagesDocument(Pages(pages)), 0);
    job->RecordPages(0, 0);
    return job;
  }

  // Shows the preview modeless, so that every input is handled at once, and hands it to the step.
  void RunPreview(std::unique_ptr<CPrintHandler> job, const std::function<void(CModalPreviewDlg&)>& step) {
    CModalPreviewDlg dialog(std::move(job));
    ASSERT_TRUE(dialog.Create(IDD_MODAL_PREVIEW, nullptr));
    step(dialog);
    dialog.DestroyWindow();
  }

  HWND Item(CModalPreviewDlg& dialog, int id) { return GetDlgItem(dialog.m_hWnd, id); }

  // Types over a field's text and leaves the field with Tab.
  void TypeAndLeave(HWND field, const char* text) {
    driver.ClickWindow(field);
    SendMessage(GetFocus(), EM_SETSEL, 0, -1);
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
  }

  // Inside a modal loop input waits until the loop takes it: one field a step, focused with its text selected.
  void QueueTypeAndLeave(HWND field, const char* text) {
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
  }

  void QueueClearAndLeave(HWND field) {
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
    driver.PressKey(VK_DELETE);
    driver.PressKey(VK_TAB);
  }

  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(PreviewTest, ThreePagesShowAsWhiteSheetsOnTheButtonFace) {
  RunPreview(Job(3), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    EXPECT_EQ(Text(Item(dialog, IDC_PREVIEW_PAGE_COUNT)), " av 3");
    EXPECT_EQ(Text(Item(dialog, IDC_PREVIEW_ZOOM)), "100%");
    preview.SetZoom(kZoomWholePage);
    EXPECT_EQ(Text(Item(dialog, IDC_PREVIEW_ZOOM)).substr(0, 1), "H");
    const CRect first = preview.PageRect(0);
    const CWindowPicture picture(dialog.m_hWnd, "fjolmar_preview_pages.png");
    ASSERT_TRUE(picture.Written());
    // The sheet's middle is white, apart from its text; left of it the button face; its frame is black.
    EXPECT_TRUE(IsWhite(picture.At(preview.m_hWnd, first.left + 5, first.bottom - 5)));
    EXPECT_EQ(picture.At(preview.m_hWnd, first.left - 4, first.CenterPoint().y), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(picture.At(preview.m_hWnd, first.left, first.CenterPoint().y), RGB(0, 0, 0));
    // The page's text is drawn on the sheet.
    bool text = false;
    for (int y = first.top + 1; y < first.top + first.Height() / 4 && !text; ++y)
      for (int x = first.left + 1; x < first.CenterPoint().x && !text; ++x)
        text = GetRValue(picture.At(preview.m_hWnd, x, y)) < 128;
    EXPECT_TRUE(text) << "the text of page 1 on its sheet";
    // The second sheet starts below the first, white where the view goes to it.
    EXPECT_GT(preview.PageRect(1).top, first.bottom);
    preview.GoToPage(1);
    const CRect second = preview.PageRect(1);
    const CWindowPicture secondPicture(dialog.m_hWnd, "fjolmar_preview_second_page.png");
    EXPECT_TRUE(IsWhite(secondPicture.At(preview.m_hWnd, second.left + 5, second.top + 5)));
  });
}

TEST_F(PreviewTest, OpensAsWideAsTheScreenAllowsWithinTheWorkAreaWithItsPagesAndCannotBeMinimised) {
  struct Case {
    int screenWidth, screenHeight, width, height;
  } cases[] = {{1024, 768, 800, 768}, {1152, 864, 900, 864}, {1280, 1024, 1200, 1024}, {1920, 1600, 1200, 1500}};
  for (const Case& c : cases) {
    SetScreenSize(c.screenWidth, c.screenHeight);
    RunPreview(Job(1), [&](CModalPreviewDlg& dialog) {
      CRect frame;
      dialog.GetWindowRect(&frame);
      EXPECT_EQ(frame.Width(), c.width) << c.screenWidth;
      EXPECT_EQ(frame.Height(), c.height) << c.screenWidth;
      // The page area grows with the window, to a small margin round it.
      CRect client, pages;
      dialog.GetClientRect(&client);
      ::GetWindowRect(Item(dialog, IDC_PREVIEW_PAGES), &pages);
      dialog.ScreenToClient(&pages);
      EXPECT_GT(pages.Width(), client.Width() - 30) << c.screenWidth;
      EXPECT_GT(pages.bottom, client.bottom - 20) << c.screenWidth;
      EXPECT_LE(pages.right, client.right);
      EXPECT_LE(pages.bottom, client.bottom);
      dialog.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
      EXPECT_FALSE(::IsIconic(dialog.m_hWnd));
    });
  }
  SetScreenSize(1024, 768);
}

TEST_F(PreviewTest, ThePageFieldShowsThePagesInViewAndGoesToATypedPage) {
  RunPreview(Job(3), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    const HWND field = Item(dialog, IDC_PREVIEW_PAGE);
    preview.SetZoom(10);  // all three in view
    EXPECT_EQ(Text(field), "1-3");
    preview.SetZoom(100);  // about the centre, which lies on page 3 at 10 % in the window's whole page area
    EXPECT_EQ(Text(field), "3");
    preview.GoToPage(0);
    EXPECT_EQ(Text(field), "1");
    TypeAndLeave(field, "3");
    EXPECT_EQ(preview.GetCurrentPage(), 2);
    const CRect third = preview.PageRect(2);
    CRect client;
    GetClientRect(preview.m_hWnd, &client);
    EXPECT_LT(third.top, client.bottom);
    EXPECT_GT(third.bottom, client.top);
    EXPECT_EQ(Text(field).back(), '3');
  });
}

TEST_F(PreviewTest, TheZoomBoxTakesPercentsAndFitsAndShowsWhatItApplied) {
  struct Case {
    const char* typed;
    int mode;
    const char* shownPrefix;
  };
  const Case cases[] = {{"H", kZoomWholePage, "H"}, {"F", kZoomFullWidth, "F"}, {"150", 0, "150%"},
                        {"0", 0, "100%"},          {"xyz", 0, "100%"},          {"75%", 0, "75%"}};
  RunPreview(Job(2), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    const HWND box = Item(dialog, IDC_PREVIEW_ZOOM);
    for (const Case& c : cases) {
      TypeAndLeave(box, c.typed);
      EXPECT_EQ(preview.GetZoomMode(), c.mode) << c.typed;
      EXPECT_EQ(Text(box).rfind(c.shownPrefix, 0), 0u) << c.typed << " shows " << Text(box);
    }
    // The whole page fits the client area, the full width its width.
    TypeAndLeave(box, "H");
    CRect client;
    GetClientRect(preview.m_hWnd, &client);
    const CRect whole = preview.PageRect(0);
    EXPECT_LE(whole.Height(), client.Height());
    EXPECT_GT(whole.Height(), client.Height() * 9 / 10);
    TypeAndLeave(box, "F");
    GetClientRect(preview.m_hWnd, &client);
    EXPECT_LE(preview.PageRect(0).Width(), client.Width());
    EXPECT_GT(preview.PageRect(0).Width(), client.Width() * 9 / 10);
    EXPECT_EQ(Text(box), "F" + std::to_string(preview.GetZoom()) + "%");
  });
}

// A click keeps the clicked point of the page where the window's centre is, as far as the scrolling allows.
TEST_F(PreviewTest, ClicksZoomToFullWidthThenHundredThenWholePageAboutTheClickedPoint) {
  RunPreview(Job(3), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    preview.SetZoom(kZoomWholePage);
    CRect client;
    GetClientRect(preview.m_hWnd, &client);
    const CRect page = preview.PageRect(0);
    const POINT clicked{page.left + page.Width() * 3 / 4, page.top + page.Height() * 2 / 3};
    // The clicked point as a share of the page.
    const double shareX = double(clicked.x - page.left) / page.Width();
    const double shareY = double(clicked.y - page.top) / page.Height();
    const int expectedModes[] = {kZoomFullWidth, 0, kZoomWholePage};
    POINT at = clicked;
    for (int mode : expectedModes) {
      driver.ClickClientPoint(preview.m_hWnd, at.x, at.y);
      EXPECT_EQ(preview.GetZoomMode(), mode);
      GetClientRect(preview.m_hWnd, &client);
      const CRect zoomed = preview.PageRect(0);
      const POINT now{zoomed.left + int(shareX * zoomed.Width()), zoomed.top + int(shareY * zoomed.Height())};
      EXPECT_TRUE(PtInRect(&client, now)) << "mode " << mode << " at " << now.x << "," << now.y;
      if (mode == kZoomFullWidth) {
        EXPECT_NEAR(now.y, client.Height() / 2, 3) << "vertically centred";
      }
      if (mode == 0) {
        EXPECT_EQ(preview.GetZoom(), 100);
        EXPECT_NEAR(now.y, client.Height() / 2, 3);
      }
      at = now;
    }
    // Off the pages a click does nothing.
    preview.SetZoom(10);
    const int zoom = preview.GetZoom();
    driver.ClickClientPoint(preview.m_hWnd, 2, client.bottom - 3);
    EXPECT_EQ(preview.GetZoom(), zoom);
  });
}

TEST_F(PreviewTest, ThreeHundredPagesAtTwoHundredPercentScrollByAFactorAndReachTheLastPage) {
  RunPreview(Job(300), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    const HWND field = Item(dialog, IDC_PREVIEW_PAGE);
    preview.SetZoom(200);
    EXPECT_GT(preview.GetVerticalFactor(), 1);
    SCROLLINFO bar;
    bar.fMask = SIF_ALL;
    GetScrollInfo(preview.m_hWnd, SB_VERT, &bar);
    EXPECT_LE(bar.nMax, 32000 + int(bar.nPage));
    preview.GoToPage(299);
    const std::string shown = Text(field);
    EXPECT_EQ(shown.substr(shown.size() - 3), "300") << shown;
    CRect client;
    GetClientRect(preview.m_hWnd, &client);
    const CRect last = preview.PageRect(299);
    EXPECT_LT(last.top, client.bottom);
    EXPECT_GT(last.bottom, client.top);
    preview.GoToPage(150);
    EXPECT_EQ(Text(field).substr(0, 3), "151");
    // The wheel scrolls down, not with Ctrl held; the page keys on a button scroll too.
    const int before = preview.GetScrollPixels().y;
    SendMessage(dialog.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-120)), 0);
    EXPECT_EQ(preview.GetScrollPixels().y, before);
    SendMessage(dialog.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_GT(preview.GetScrollPixels().y, before);
    const int afterWheel = preview.GetScrollPixels().y;
    SetFocus(Item(dialog, IDC_PREVIEW_PRINT));
    driver.PressKey(VK_NEXT);
    EXPECT_GT(preview.GetScrollPixels().y, afterWheel);
    driver.PressKey(VK_HOME);
    EXPECT_EQ(preview.GetScrollPixels().y, 0);
    EXPECT_EQ(Text(field).substr(0, 1), "1");
  });
}

// The print reports as the number of pages sent; "Förhandsgranska" keeps the preview, "Stäng" closes it.
TEST_F(PreviewTest, PrintingFromThePreviewReportsThePagesSentOrTheFailure) {
  struct Case {
    int pages;
    int answer;
    const char* report;
    INT_PTR result;  // IDOK: closed by the report, IDCANCEL: still open and closed afterwards
  };
  const Case cases[] = {
      {1, 1, "Utskriften \xE4r klar.\nEn sida har skickats till skrivaren", IDCANCEL},
      {5, 2, "Utskriften \xE4r klar.\n5 sidor har skickats till skrivaren", IDOK},
  };
  for (const Case& c : cases) {
    const size_t spooled = NewSpooledFiles().size();
    std::string report;
    std::vector<std::string> buttons;
    CModalPreviewDlg dialog(Job(c.pages));
    script.Then([&](HWND preview) { driver.ClickDialogItem(preview, IDC_PREVIEW_PRINT); });
    script.Then([&](HWND box) {
      report = Text(GetDlgItem(box, kMessageBoxTextId));
      for (int n = 1; n <= 2; ++n) buttons.push_back(Text(GetDlgItem(box, MessageBoxButtonId(n))));
      driver.ClickDialogItem(box, MessageBoxButtonId(c.answer));
      if (c.result == IDCANCEL) script.Then([&](HWND preview) { driver.ClickDialogItem(preview, IDCANCEL); });
    });
    EXPECT_EQ(dialog.DoModal(), c.result) << c.pages;
    EXPECT_EQ(buttons, (std::vector<std::string>{"F\xF6rhandsgranska", "St\xE4ng"}));
    ASSERT_EQ(NewSpooledFiles().size(), spooled + 1);
    // The built-in printer's file is named with its folder: the user finds the pages there.
    const std::filesystem::path written(NewSpooledFiles().back());
    EXPECT_EQ(report, std::string(c.report) + "\n\nDen inbyggda skrivaren sparade utskriften som PDF-filen \"" +
                          written.filename().string() + "\" i mappen\n" + written.parent_path().string());
    EXPECT_EQ(pdftools::PageCount(NewSpooledFiles().back()), c.pages);
  }
  // A selection that takes no page sends nothing: the failure is reported and the preview stays.
  RunPreview(Job(1), [&](CModalPreviewDlg& dialog) {
    const CPageSelection evenOnly{0, 32767, 1, false, true};
    EXPECT_FALSE(dialog.GetBase().PrintFromPreview(&evenOnly));
  });
  EXPECT_NE(GetCollectedMessages(false).Find("Utskriften misslyckades"), -1) << GetCollectedMessages(false);
  EXPECT_FALSE(script.StepsLeft());
}

// A page whose metafile cannot be read has no size: fitting it takes 100 % instead of dividing by zero.
TEST_F(PreviewTest, APageWithoutAReadableSizeFitsAtHundredPercent) {
  auto job = Job(1);
  job->GetStore().AddPage(nullptr, 0, -2, -2, 100, 100, nullptr, nullptr);
  RunPreview(std::move(job), [&](CModalPreviewDlg& dialog) {
    CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
    EXPECT_EQ(preview.GetMaxPageSize(false).cx, 0);
    preview.SetZoom(kZoomWholePage);
    EXPECT_EQ(preview.GetZoom(), 100);
    EXPECT_EQ(Text(Item(dialog, IDC_PREVIEW_ZOOM)), "H100%");
    preview.SetZoom(kZoomFullWidth);
    EXPECT_EQ(preview.GetZoom(), 100);
  });
}

// The selection dialog read as it ends: the range radio follows the page fields, the copies are kept within 1 to
// 20 when the field is left, and the parity list picks odd or even pages.
TEST_F(PreviewTest, TheSelectionDialogGivesRangesParityAndCopies) {
  struct Case {
    const char* name;
    int radio;  // 0: leave as the fields make it
    const char* first;
    const char* last;
    const char* copies;
    int parityDowns;
    CPageSelection expected;
    const char* copiesShown;
    int radioShown;
  };
  const Case cases[] = {
      {"all", 0, "", "", "2", 0, {0, 32767, 2, true, true}, "2", IDC_SEL_ALL},
      {"range", 0, "2", "4", "1", 0, {1, 3, 1, true, true}, "1", IDC_SEL_RANGE},
      {"to the end", 0, "3", "", "1", 0, {2, 32767, 1, true, true}, "1", IDC_SEL_RANGE},
      {"current page", IDC_SEL_CURRENT, "", "", "1", 0, {1, 1, 1, true, true}, "1", IDC_SEL_CURRENT},
      {"odd pages", 0, "", "", "1", 1, {0, 32767, 1, true, false}, "1", IDC_SEL_ALL},
      {"even pages", 0, "", "", "1", 2, {0, 32767, 1, false, true}, "1", IDC_SEL_ALL},
      {"too many copies", 0, "", "", "25", 0, {0, 32767, 20, true, true}, "20", IDC_SEL_ALL},
      {"no copies", 0, "", "", "0", 0, {0, 32767, 1, true, true}, "1", IDC_SEL_ALL},
  };
  for (const Case& c : cases) {
    CPrintSelectionDlg selection;
    selection.SetCurrentPage(2);
    std::string copiesShown;
    int radioShown = -1;
    auto field = [&](int id, const char* text) {
      script.Then([&, id, text](HWND dialog) {
        if (*text) QueueTypeAndLeave(GetDlgItem(dialog, id), text);
      });
    };
    field(IDC_SEL_FIRST, c.first);
    field(IDC_SEL_LAST, c.last);
    field(IDC_SEL_COPIES, c.copies);
    script.Then([&](HWND dialog) {
      if (c.radio) driver.ClickDialogItem(dialog, c.radio);
    });
    script.Then([&](HWND dialog) {
      SetFocus(GetDlgItem(dialog, IDC_SEL_PARITY));
      for (int i = 0; i < c.parityDowns; ++i) driver.PressKey(VK_DOWN);
    });
    script.Then([&](HWND dialog) {
      copiesShown = Text(GetDlgItem(dialog, IDC_SEL_COPIES));
      for (int id : {IDC_SEL_ALL, IDC_SEL_CURRENT, IDC_SEL_RANGE})
        if (SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED) radioShown = id;
      driver.ClickDialogItem(dialog, IDC_SEL_PRINT);
    });
    EXPECT_EQ(selection.DoModal(), IDOK) << c.name;
    const CPageSelection got = selection.GetSelection();
    EXPECT_EQ(got.first, c.expected.first) << c.name;
    EXPECT_EQ(got.last, c.expected.last) << c.name;
    EXPECT_EQ(got.copies, c.expected.copies) << c.name;
    EXPECT_EQ(got.odd, c.expected.odd) << c.name;
    EXPECT_EQ(got.even, c.expected.even) << c.name;
    EXPECT_EQ(copiesShown, c.copiesShown) << c.name;
    EXPECT_EQ(radioShown, c.radioShown) << c.name;
  }
}

TEST_F(PreviewTest, ClearingBothPageFieldsSelectsAllAgainAndTheScrollersKeepTheRangeOrdered) {
  CPrintSelectionDlg selection;
  std::string first, last;
  int radio = -1;
  script.Then([&](HWND dialog) { QueueTypeAndLeave(GetDlgItem(dialog, IDC_SEL_FIRST), "4"); });
  script.Then([&](HWND dialog) { QueueTypeAndLeave(GetDlgItem(dialog, IDC_SEL_LAST), "5"); });
  script.Then([&](HWND dialog) {
    // Two steps up on the first field's scroller pass the last field, which moves along.
    for (int i = 0; i < 2; ++i)
      SendMessage(dialog, PWM_SPIN, MakeCtrlWParam(1, IDC_SEL_FIRST), LPARAM(GetDlgItem(dialog, IDC_SEL_FIRST)));
    first = Text(GetDlgItem(dialog, IDC_SEL_FIRST));
    last = Text(GetDlgItem(dialog, IDC_SEL_LAST));
    QueueClearAndLeave(GetDlgItem(dialog, IDC_SEL_FIRST));
  });
  script.Then([&](HWND dialog) { QueueClearAndLeave(GetDlgItem(dialog, IDC_SEL_LAST)); });
  script.Then([&](HWND dialog) {
    for (int id : {IDC_SEL_ALL, IDC_SEL_CURRENT, IDC_SEL_RANGE})
      if (SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED) radio = id;
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  EXPECT_EQ(selection.DoModal(), IDCANCEL);
  EXPECT_EQ(first, "6");
  EXPECT_EQ(last, "6");
  EXPECT_EQ(radio, IDC_SEL_ALL);
}

}  // namespace
