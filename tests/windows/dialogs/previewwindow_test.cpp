// The preview window of a print job, opened for a command of the main window: it lays the job out, opens maximised
// as the active child window is, opens nothing for a job without pages, opens a job laid out by its caller, and
// scrolls under the mouse: its scroll bar's thumb dragged and the wheel turned, each in a picture read pixel by
// pixel.

#include "windows/dialogs/previewwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/print/previewctrl.h"
#include "framework/print/printhandler.h"
#include "platform/appfw/mdiframe.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

constexpr UINT kPreviewTestFrame = 64321;  // a frame without resources

std::string PreviewWindowText(HWND window) {
  char text[128] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

std::unique_ptr<CPrintHandler> PreviewWindowJob(int pages) {
  std::vector<std::string> texts;
  for (int i = 1; i <= pages; ++i) texts.push_back("Sida " + std::to_string(i) + " av rapporten");
  auto job = std::make_unique<CPrintHandler>();
  if (pages > 0) job->AddOwned(new printtest::CPagesDocument(texts), 0);
  return job;
}

class PreviewWindowTest : public printtest::JobFixture {
 protected:
  void SetUp() override {
    main_ = new CMDIFrameWnd;  // deleted with its window
    ASSERT_TRUE(main_->LoadFrame(kPreviewTestFrame, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    app_.m_pMainWnd = main_;
    main_->MoveWindow(0, 0, 1000, 760);
    PumpWaitingMessages();
  }
  void TearDown() override {
    if (IsWindow(main_->m_hWnd)) main_->DestroyWindow();
    app_.m_pMainWnd = nullptr;
    for (HWND top : std::vector<HWND>(ui::TopLevelWindows())) DestroyWindow(top);
    PumpWaitingMessages();
  }
  CPreviewMDI* Active() const { return dynamic_cast<CPreviewMDI*>(main_->MDIGetActive()); }
  int ChildCount() const {
    int count = 0;
    for (HWND child = GetWindow(main_->m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      ++count;
    return count;
  }

  CMDIFrameWnd* main_ = nullptr;
  CUiDriver driver;
};

// Maximised when there is no child window or the active one is maximised; a restored active child keeps the new
// window restored; a job without documents opens nothing.
TEST_F(PreviewWindowTest, AJobOpensLaidOutAndMaximisedAsTheActiveChildIs) {
  ASSERT_TRUE(ShowPreviewWindow(PreviewWindowJob(3)));
  CPreviewMDI* first = Active();
  ASSERT_NE(first, nullptr);
  BOOL maximized = FALSE;
  main_->MDIGetActive(&maximized);
  EXPECT_TRUE(maximized) << "no child window before it";
  EXPECT_EQ(PreviewWindowText(first->m_hWnd), "Förhandsgranskning");
  EXPECT_EQ(PreviewWindowText(GetDlgItem(first->GetPreviewDialog()->m_hWnd, IDC_PREVIEW_PAGE_COUNT)), " av 3")
      << "the job was laid out for the window";
  first->MDIRestore();
  ASSERT_TRUE(ShowPreviewWindow(PreviewWindowJob(2)));
  ASSERT_NE(Active(), first);
  main_->MDIGetActive(&maximized);
  EXPECT_FALSE(maximized) << "the active child was restored";
  EXPECT_EQ(ChildCount(), 2);
  EXPECT_FALSE(ShowPreviewWindow(PreviewWindowJob(0)));
  EXPECT_FALSE(ShowPreviewWindow(nullptr));
  EXPECT_EQ(ChildCount(), 2) << "a job without documents opens nothing";
  driver.ClickDialogItem(Active()->GetPreviewDialog()->m_hWnd, IDCANCEL);
  PumpWaitingMessages();
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_EQ(Active(), first);
}

// A job its caller laid out already (as the report editor's preview does) holds its pages and no documents any
// more: the window opens over those pages, as many as were recorded, and draws the first sheet's text.
TEST_F(PreviewWindowTest, AJobLaidOutByItsCallerOpensWithItsPages) {
  std::unique_ptr<CPrintHandler> job = PreviewWindowJob(2);
  ASSERT_TRUE(job->RecordPages(1, 10000));
  ASSERT_EQ(job->GetStore().GetPageCount(), 2);
  ASSERT_EQ(job->GetDocumentCount(), 0) << "recording released the documents";
  ASSERT_TRUE(ShowPreviewWindow(std::move(job)));
  ASSERT_NE(Active(), nullptr);
  CPreviewDlg* dialog = Active()->GetPreviewDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(PreviewWindowText(GetDlgItem(dialog->m_hWnd, IDC_PREVIEW_PAGE_COUNT)), " av 2");
  const CWindowPicture picture(main_->m_hWnd, "preview_window_laid_out_job.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(dialog->GetBase().GetPreview().m_hWnd)) << "the first sheet shows its text";
}

// The thumb of the page area's bar dragged half way down shows a later page, and a wheel turn towards the user,
// sent where the display sends it (the focused window), scrolls further; the pictures show the thumb moved and
// the sheets under the top edge changed.
TEST_F(PreviewWindowTest, ThePagesScrollByTheDraggedThumbAndTheWheel) {
  ASSERT_TRUE(ShowPreviewWindow(PreviewWindowJob(8)));
  CPreviewDlg* dialog = Active()->GetPreviewDialog();
  ASSERT_NE(dialog, nullptr);
  CPreviewCtrlMeta& preview = dialog->GetBase().GetPreview();
  const HWND pages = preview.m_hWnd;
  preview.SetZoom(kZoomWholePage);  // several sheets and the gaps between them in view
  ASSERT_TRUE(GetWindowLong(pages, GWL_STYLE) & WS_VSCROLL);
  const auto parts = [&] {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(pages, SB_VERT, &info);
    CScrollBarParts bar = LayOutScrollBar(GetNonClientLayout(pages).verticalBar, true, info, true);
    const RECT window = WindowRectOf(pages);
    for (RECT* part : {&bar.first, &bar.second, &bar.track, &bar.thumb}) OffsetRect(part, window.left, window.top);
    return bar;
  };
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  // Where the picture draws the thumb: the lowest dark pixel (its shadow edge) down the track's middle column.
  const CScrollBarParts atTop = parts();
  POINT column{centre(atTop.track).x, atTop.track.top};
  ScreenToClient(pages, &column);
  const int trackLength = atTop.track.bottom - atTop.track.top;
  const auto thumbBottom = [&](const CWindowPicture& picture) {
    int lowest = -1;
    for (int y = column.y; y < column.y + trackLength; ++y) {
      const COLORREF pixel = picture.At(pages, column.x, y);
      if (GetRValue(pixel) < 0x90 && GetGValue(pixel) < 0x90 && GetBValue(pixel) < 0x90) lowest = y - column.y;
    }
    return lowest;
  };
  // The page area's pixels, which show another part of the sheets, their texts and the gaps between them once
  // they scrolled.
  RECT client{};
  GetClientRect(pages, &client);
  const auto topRows = [&](const CWindowPicture& picture) {
    std::vector<COLORREF> rows;
    for (int y = 0; y < client.bottom; y += 2)
      for (int x = 0; x < client.right; x += 2) rows.push_back(picture.At(pages, x, y));
    return rows;
  };
  const auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
  };
  std::vector<COLORREF> before;
  {
    const CWindowPicture picture(main_->m_hWnd, "preview_window_scroll_top.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(pages)) << "the first sheet shows its text";
    EXPECT_NEAR(thumbBottom(picture), atTop.thumb.bottom - atTop.track.top - 1, 1) << "the thumb drawn at the top";
    before = topRows(picture);
  }
  EXPECT_EQ(preview.GetScrollPixels().y, 0);
  const POINT grab = centre(atTop.thumb);
  driver.DragFromTo(grab, POINT{grab.x, atTop.track.top + trackLength / 2});
  const int dragged = preview.GetScrollPixels().y;
  EXPECT_GT(dragged, 0);
  EXPECT_GE(preview.GetCurrentPage(), 2) << "half way down eight pages";
  EXPECT_LE(preview.GetCurrentPage(), 5);
  const std::string field = PreviewWindowText(GetDlgItem(dialog->m_hWnd, IDC_PREVIEW_PAGE));
  EXPECT_EQ(field.substr(0, 1), std::to_string(preview.GetCurrentPage() + 1)) << field;
  const CScrollBarParts afterDrag = parts();
  EXPECT_GT(afterDrag.thumb.top, atTop.thumb.top + trackLength / 4) << "the thumb stays where it was let go";
  std::vector<COLORREF> afterDragRows;
  {
    const CWindowPicture picture(main_->m_hWnd, "preview_window_scroll_dragged.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_NEAR(thumbBottom(picture), afterDrag.thumb.bottom - afterDrag.track.top - 1, 1)
        << "the thumb drawn where it was let go";
    afterDragRows = topRows(picture);
    EXPECT_GT(differing(before, afterDragRows), 20) << "the area shows another part of the sheets";
  }
  const HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr);
  ASSERT_TRUE(IsChild(dialog->m_hWnd, focus)) << "the wheel goes to a control of the preview";
  const POINT over = centre(WindowRectOf(pages));
  PostMessage(focus, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), PointToLParam(over.x, over.y));
  PumpWaitingMessages();
  EXPECT_GT(preview.GetScrollPixels().y, dragged) << "a turn towards the user scrolls down";
  const CScrollBarParts afterWheel = parts();
  EXPECT_GE(afterWheel.thumb.top, afterDrag.thumb.top);
  const CWindowPicture picture(main_->m_hWnd, "preview_window_scroll_wheel.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_NEAR(thumbBottom(picture), afterWheel.thumb.bottom - afterWheel.track.top - 1, 1);
  EXPECT_GT(differing(afterDragRows, topRows(picture)), 20) << "the wheel moved the sheets";
}

}  // namespace
