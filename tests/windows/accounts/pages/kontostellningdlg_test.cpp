// The result window "Visa resultat": its four figures, "-" where no account holds the booked result, the refresh
// when the chart's totals go out of date, one window at most, and "Boka resultat" refused while a closing
// transaction is being edited.

#include "windows/accounts/pages/kontostellningdlg.h"

#include "closing/accounts/chart/kontolinks.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/pages/pagestestkit.h"

namespace {

using namespace pagestest;

// Checks the result window's figures and its booking button against a chart filled in SetUp. An
// observer installed there carries changes onward: InvalidateTotals on the chart reaches
// RefreshResultWindow, which rewrites the open window's fields. The tests read those fields back
// as text, so the window has to be open first.
constexpr char kKontostellningdlgG[] = "\xA0";

// The chart's observers as the program wires them: the result window follows the totals.
class CResultObserver : public IAccountObservers {
 public:
  // The leading :: is needed because the plain name would find this member, which takes no
  // arguments.
  void RefreshResultWindow() override { ::RefreshResultWindow(true, true, true, true); }
};

class ResultWindowTest : public AccountPagesTest {
 protected:
  void SetUp() override {
    AccountPagesTest::SetUp();
    previousObservers = SetAccountObservers(&observer);
    // Gives a result of 100000 - 60000 = 40000, with class 9 kept apart. No account holds a booked
    // result, which is why two figures start as "-".
    FillChart({{3010, "Försäljning", "-100000", "", "", 3010},
               {4010, "Inköp", "60000", "", "", 4010},
               {9100, "Klass nio", "250", "", "", 9100}});
  }
  void TearDown() override {
    // The window is closed before the observers are switched back, and the chart lets go of
    // observer before the fixture destroys it.
    CloseResultWindow();
    SetAccountObservers(previousObservers);
    AccountPagesTest::TearDown();
  }
  // Reads from the open window; there must be one, as the pointer is not checked.
  std::string Figure(int id) {
    char text[64] = {};
    GetDlgItemText(GetResultWindow()->m_hWnd, id, text, sizeof text);
    return text;
  }

  CResultObserver observer;
  IAccountObservers* previousObservers = nullptr;
};

TEST_F(ResultWindowTest, TheFiguresShowTheResultAndADashWithoutResultAccounts) {
  OpenResultWindow();
  ASSERT_NE(GetResultWindow(), nullptr);
  const std::string g = kKontostellningdlgG;
  EXPECT_EQ(Figure(IDC_RESULT_UNBOOKED), "40" + g + "000,00");
  EXPECT_EQ(Figure(IDC_RESULT_BOOKED), "-");
  EXPECT_EQ(Figure(IDC_RESULT_CLASS_NINE), "250,00");
  EXPECT_EQ(Figure(IDC_RESULT_PREVIOUS), "-");
  const CWindowPicture picture(GetResultWindow()->m_hWnd, "fjolmar_visa_resultat.png");
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(GetResultWindow()->m_hWnd, IDC_RESULT_UNBOOKED)));
}

TEST_F(ResultWindowTest, InvalidatedTotalsRefreshAllFourFiguresAndASecondOpenKeepsTheWindow) {
  OpenResultWindow();
  CKontostellningDlg* first = GetResultWindow();
  OpenResultWindow();
  EXPECT_EQ(GetResultWindow(), first);
  CKontoHanterare& chart = GetKontoHanterare();
  chart.FindOrAddAccount(8999)->baseAccount = 8999;
  chart.FindAccount(8999)->bookedBalance = Amount("-40000");
  chart.FindAccount(8999)->previousYearBalance = Amount("-1000");
  chart.FindAccount(3010)->bookedBalance = Amount("-150000");
  // Comes after the balances have been set, since this call refreshes the window. The booked
  // -40000 counts in the unbooked figure as well: -150000 + 60000 - 40000 = -130000, shown with
  // the sign turned. The booked figures keep their sign.
  chart.InvalidateTotals();
  const std::string g = kKontostellningdlgG;
  EXPECT_EQ(Figure(IDC_RESULT_UNBOOKED), "130" + g + "000,00");
  EXPECT_EQ(Figure(IDC_RESULT_BOOKED), "-40" + g + "000,00");
  EXPECT_EQ(Figure(IDC_RESULT_PREVIOUS), "-1" + g + "000,00");
  driver.ClickDialogItem(GetResultWindow()->m_hWnd, IDCANCEL);
  // Lets messages still waiting after the click be handled before the window is expected to be
  // gone.
  PumpWaitingMessages();
  EXPECT_EQ(GetResultWindow(), nullptr) << "Stäng destroys the window";
}

TEST_F(ResultWindowTest, BookingIsRefusedWhileATransactionIsEdited) {
  OpenResultWindow();
  services.editing = true;
  // Closes the message that refuses the booking; it is queued first because the click brings the
  // message up.
  Answer(1);
  driver.ClickDialogItem(GetResultWindow()->m_hWnd, IDC_RESULT_BOOK);
  EXPECT_EQ(services.booked, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "Inmatning eller ändring av en fjolmarstransaktion pågår för närvarande i ett annat fönster."
            "\n\nAvsluta denna transaktion och välj sedan föreslå igen.\n");
  services.editing = false;
  // Nothing but the editing flag has changed, so the same click now books, and it books once.
  driver.ClickDialogItem(GetResultWindow()->m_hWnd, IDC_RESULT_BOOK);
  EXPECT_EQ(services.booked, 1);
}

}  // namespace
