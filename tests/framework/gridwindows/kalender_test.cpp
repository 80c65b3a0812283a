// The date combo's calendar drop-down: the week column across a year's end, the month buttons' auto-repeat on
// the test clock (which a release outside the control ends), a click on a day that writes the date, and the
// title's month name and year that open menus to choose another month or year.

#include "framework/gridwindows/kalenderdialog.h"

#include "framework/controls/rbuttonmenu.h"
#include "framework/gridwindows/datecontrol.h"
#include "framework/gridwindows/datecontroldata.h"
#include "platform/ui/menu.h"
#include "platform/ui/testdriver.h"
#include "platform/base/clock.h"
#include "tests/framework/gridwindows/combotestkit.h"
#include "tests/support/windowpicture.h"

namespace combotest {
namespace {

class Calendar : public ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    dateCombo.Create(dialog.get(), kDatePlaceholderId, &data);
    ASSERT_TRUE(dateCombo.IsCreated());
  }
  // Opens the drop-down for a date typed into the field.
  CPDateControl* OpenOn(const char* date) {
    dateCombo.GetEdit()->SetFocus();
    dateCombo.SetText(date);
    driver.PressKey(VK_DOWN);
    return data.GetWindow();
  }
  CString DateText() const {
    CString text;
    dateCombo.GetEdit()->GetWindowText(text);
    return text;
  }
  CPDateControlData data{25, 15, 20, CPDateEx()};
  mutable CPDialogCombo dateCombo;
};

struct WeekCase {
  const char* date;
  std::vector<int> weeks;
};

TEST_F(Calendar, TheWeekColumnCountsOverTheYearsEnd) {
  const WeekCase cases[] = {{"2013-12-15", {48, 49, 50, 51, 52, 1}},
                            {"2016-01-10", {53, 1, 2, 3, 4}},
                            {"2012-12-15", {48, 49, 50, 51, 52, 1}},  // 31 December 2012 lies in week 1
                            {"2010-02-10", {5, 6, 7, 8}}};
  for (const WeekCase& c : cases) {
    CPDateControl* calendar = OpenOn(c.date);
    ASSERT_TRUE(calendar) << c.date;
    EXPECT_EQ(c.weeks, calendar->GetShownWeekNumbers()) << c.date;
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(GetOpenComboDialog());
  }
}

TEST_F(Calendar, HoldingTheNextButtonRepeatsOnTheClockUntilTheButtonIsReleasedOutside) {
  CTickCountOverride clock;
  CPDateControl* calendar = OpenOn("2012-03-15");
  ASSERT_TRUE(calendar);
  const CRect next = calendar->GetNextButtonRect();
  POINT press = next.CenterPoint();
  ClientToScreen(calendar->m_hWnd, &press);
  driver.MoveMouseTo(press);
  // The press itself moves one month, the repeats follow after 700, 350 and then every 50 milliseconds.
  const struct {
    DWORD wait;
    int month;
  } steps[] = {{0, 4}, {650, 4}, {50, 5}, {340, 5}, {10, 6}, {50, 7}, {50, 8}};
  POINT outside{press.x, press.y + 400};
  QueueMouseInput(WM_LBUTTONDOWN, press, false);
  for (const auto& step : steps) {
    clock.Advance(step.wait);
    driver.Pump();
    EXPECT_EQ(step.month, data.GetShownMonth()) << "after " << step.wait;
  }
  EXPECT_EQ(calendar->m_hWnd, GetCapture()) << "the control holds the mouse while the button is down";
  driver.MoveMouseTo(outside);
  QueueMouseInput(WM_LBUTTONUP, outside, false);
  driver.Pump();
  const int stopped = data.GetShownMonth();
  clock.Advance(2000);
  driver.Pump();
  EXPECT_EQ(stopped, data.GetShownMonth()) << "no repeat after the release outside";
  EXPECT_FALSE(calendar->IsNextPressed());
  EXPECT_NE(calendar->m_hWnd, GetCapture());
}

TEST_F(Calendar, AClickOnADayWritesTheDateWithItsMessagesAndCloses) {
  CPDateControl* calendar = OpenOn("2012-03-15");
  ASSERT_TRUE(calendar);
  EXPECT_TRUE(data.IsSelected(CPDate(2012, 3, 15)));
  const CWindowPicture picture(GetOpenComboDialog()->m_hWnd, "kalender_dropdown.png");
  ASSERT_TRUE(picture.Written());
  const int cell = CPDate(2012, 3, 20) - calendar->GetFirstShownDate();
  EXPECT_EQ(22, cell) << "the sheet begins on Monday 27 February";
  const CRect day = calendar->GetCellRect(cell);
  EXPECT_TRUE(AnyDarkIn(picture, calendar->m_hWnd, day)) << "the day number 20";
  const CRect selected = calendar->GetCellRect(CPDate(2012, 3, 15) - calendar->GetFirstShownDate());
  EXPECT_EQ(COLORREF(0x800000), picture.At(calendar->m_hWnd, selected.left + 2, selected.top + 2))
      << "the selected day's dark blue fill";
  bool labelInk = false;  // the week numbers are written in dark blue
  const CRect week = calendar->GetWeekRect(0);
  for (int y = week.top; y < week.bottom; ++y)
    for (int x = week.left; x < week.right; ++x) {
      const COLORREF pixel = picture.At(calendar->m_hWnd, x, y);
      labelInk = labelInk || (GetBValue(pixel) > 90 && GetRValue(pixel) < 60 && GetGValue(pixel) < 60);
    }
  EXPECT_TRUE(labelInk) << "week number 9";
  EXPECT_EQ(COLORREF(0x800000), picture.At(calendar->m_hWnd, 60, 3)) << "the title band";
  dialog->received.clear();
  const CPoint centre = day.CenterPoint();
  driver.ClickClientPoint(calendar->m_hWnd, centre.x, centre.y);
  EXPECT_EQ(CString("2012-03-20"), DateText());
  EXPECT_FALSE(GetOpenComboDialog());
  EXPECT_EQ((std::vector<Received>{{PWM_CHANGED, MakeCtrlWParam(0x300, kDatePlaceholderId)},
                                   {PWM_COMMITTED, MakeCtrlWParam(0x300, kDatePlaceholderId)}}),
            dialog->Only({PWM_CHANGED, PWM_COMMITTED}));
  EXPECT_EQ(dateCombo.GetEdit()->m_hWnd, GetFocus());
}

// The texts of the menu being tracked, top to bottom.
std::vector<CString> TrackedCalendarMenu() {
  std::vector<CString> texts;
  const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[32] = {};
    GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}

TEST_F(Calendar, TheTitlesMonthAndYearOpenMenusThatChooseTheShownMonth) {
  CPDateControl* calendar = OpenOn("2012-03-15");
  ASSERT_TRUE(calendar);
  const CRect month = calendar->GetMonthTitleRect(), year = calendar->GetYearTitleRect();
  ASSERT_FALSE(month.IsRectEmpty());
  ASSERT_FALSE(year.IsRectEmpty());
  EXPECT_LT(month.right, year.left) << "\"mars 2012\": the month name left of the year";
  {
    const CWindowPicture picture(GetOpenComboDialog()->m_hWnd, "kalender_title.png");
    bool white = false;  // the title is written in white on the band, where the month rectangle says
    for (int x = month.left; x < month.right; ++x)
      white = white || picture.At(calendar->m_hWnd, x, month.CenterPoint().y) == COLORREF(0xFFFFFF);
    EXPECT_TRUE(white);
  }
  std::vector<CString> shown;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND) {
    shown = TrackedCalendarMenu();
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 5));
  });
  driver.ClickClientPoint(calendar->m_hWnd, month.CenterPoint().x, month.CenterPoint().y);
  ASSERT_EQ(12u, shown.size());
  EXPECT_STREQ("januari", shown[0]);
  EXPECT_STREQ("december", shown[11]);
  EXPECT_EQ(6, data.GetShownMonth()) << "juni chosen";
  EXPECT_EQ(2012, data.GetShownYear());
  ASSERT_TRUE(GetOpenComboDialog()) << "choosing a month keeps the drop-down open";

  const CRect juneYear = calendar->GetYearTitleRect();
  script.Then([&](HWND) {
    shown = TrackedCalendarMenu();
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 12));
  });
  driver.ClickClientPoint(calendar->m_hWnd, juneYear.CenterPoint().x, juneYear.CenterPoint().y);
  ASSERT_EQ(21u, shown.size());
  EXPECT_STREQ("2002", shown[0]);
  EXPECT_STREQ("2012", shown[10]);
  EXPECT_STREQ("2022", shown[20]);
  EXPECT_EQ(2014, data.GetShownYear());
  EXPECT_EQ(6, data.GetShownMonth());

  script.Then([](HWND) { CancelTrackedMenu(); });
  const CRect juneMonth = calendar->GetMonthTitleRect();
  driver.ClickClientPoint(calendar->m_hWnd, juneMonth.left + 1, juneMonth.CenterPoint().y);
  EXPECT_EQ(6, data.GetShownMonth()) << "a cancelled menu changes nothing";
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(CString("2012-03-15"), DateText()) << "the field keeps its date until a day is picked";
}

}  // namespace
}  // namespace combotest
