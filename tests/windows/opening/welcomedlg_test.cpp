// The welcome dialog: the last closing's link text, the choices it answers with, the rights notice's years, the
// signature rules, the client handler's start without the link and the signature, and a snapshot.

#include "windows/opening/welcomedlg.h"

#include <string>
#include <vector>

#include "closing/settings/startstate.h"
#include "framework/markup/markupdraw.h"
#include "framework/markup/markupstatic.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/opening/openingfixture.h"
#include "windows/opening/openhelpers.h"

namespace {

TEST_F(OpeningTest, TheWelcomeLinkNamesTheLastClosingOrSaysThereIsNone) {
  const HWND screen = nullptr;
  EXPECT_EQ(std::string(CWelcomeDlg::LastClosingLinkText(screen, "5566778899", "", 400)),
            "{fss10:Inget senaste fjolmar finns att öppna.}");
  EXPECT_EQ(std::string(CWelcomeDlg::LastClosingLinkText(screen, "", "2011", 400)),
            "{fss10:Inget senaste fjolmar finns att öppna.}");
  EXPECT_EQ(std::string(CWelcomeDlg::LastClosingLinkText(screen, "5566778899", "2011", 1000)),
            "{fss10bPB:Öppna senast sparade fjolmar: Företag 5566778899, Fjolmar 2011}");
  const std::string shortened(CWelcomeDlg::LastClosingLinkText(screen, "5566778899", std::string(80, 'X').c_str(),
                                                               300));
  EXPECT_EQ(shortened.rfind("{fss10bPB:Öppna senast sparade fjolmar: ", 0), 0u) << shortened;
  EXPECT_EQ(shortened.substr(shortened.size() - 4), "...}") << shortened;
  EXPECT_LT(shortened.size(), 100u);
}

TEST_F(OpeningTest, TheWelcomeDialogAnswersTheChosenWay) {
  SetLastOpened("5566778899", "2011.2");
  GetCurrentCompanyData().signature = "Eva";
  std::string link, version;
  bool linkShows = false, newShows = false, signatureShown = false;
  script.Then([&](HWND dialog) {
    link = ItemText(dialog, IDC_WELCOME_LAST);
    version = ItemText(dialog, IDC_INFO_NAME);
    signatureShown = IsWindowVisible(GetDlgItem(dialog, IDC_WELCOME_SIGNATURE)) != FALSE;
    const CWindowPicture picture(dialog, "fjolmar_welcome.png");
    linkShows = picture.AnyDark(GetDlgItem(dialog, IDC_WELCOME_LAST));
    newShows = picture.AnyDark(GetDlgItem(dialog, IDC_WELCOME_NEW));
    // The link is the button laid over its piece of the text.
    const auto* text = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_WELCOME_LAST)));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLinkButtonCount(), 1);
    driver.ClickDialogItem(dialog, text->GetLinkButtonId(0));
  });
  CWelcomeDlg first;
  EXPECT_EQ(first.DoModal(), IDC_WELCOME_LAST);
  EXPECT_NE(link.find("Företag 5566778899, Fjolmar 2011.2"), std::string::npos) << link;
  EXPECT_EQ(version.rfind("Zelko Fjolmar ", 0), 0u);
  EXPECT_TRUE(signatureShown);
  EXPECT_TRUE(linkShows);
  EXPECT_TRUE(newShows);
  for (const int id : {IDC_WELCOME_NEW, IDC_WELCOME_OPEN, IDC_WELCOME_RESTORE, IDC_WELCOME_RECEIVE, IDCANCEL}) {
    SCOPED_TRACE(id);
    script.Then([this, id](HWND dialog) { driver.ClickDialogItem(dialog, id); });
    CWelcomeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), id);
  }
}

// A link longer than the dialog's room widens the dialog, so that it shows whole inside the right margin, the foot's
// buttons at the right as before, and its button is as wide as the whole text drawn alone; a link past the
// screen's width still ends in "...".
TEST_F(OpeningTest, TheWelcomeDialogWidensForTheWholeLink) {
  struct Seen {
    std::string link;
    CRect client, button, help;
    int drawnAlone = 0;
  };
  auto look = [&](Seen& seen) {
    script.Then([&](HWND dialog) {
      const HWND last = GetDlgItem(dialog, IDC_WELCOME_LAST);
      seen.link = ItemText(dialog, IDC_WELCOME_LAST);
      GetClientRect(dialog, &seen.client);
      const auto* text = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(last));
      ASSERT_NE(text, nullptr);
      ASSERT_EQ(text->GetLinkButtonCount(), 1);
      GetWindowRect(GetDlgItem(dialog, text->GetLinkButtonId(0)), &seen.button);
      GetWindowRect(GetDlgItem(dialog, IDC_WELCOME_HELP), &seen.help);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&seen.button), 2);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&seen.help), 2);
      const HDC dc = GetDC(last);
      const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(last, WM_GETFONT, 0, 0)));
      RECT wide{0, 0, 5000, 100};
      CTextActionArray actions;
      CPDrawText drawer;
      drawer.Draw(nullptr, dc, seen.link.c_str(), -1, &wide, DT_CALCRECT | DT_SINGLELINE, &actions, false);
      SelectObject(dc, old);
      ReleaseDC(last, dc);
      if (!actions.empty()) seen.drawnAlone = actions[0].rect.right - actions[0].rect.left;
      driver.ClickDialogItem(dialog, IDCANCEL);
    });
    CWelcomeDlg dialog;
    dialog.DoModal();
  };
  GetCurrentCompanyData().signature = "Eva";
  Seen fits;
  SetLastOpened("5566778899", "2011");
  look(fits);
  // A little longer than the dialog's room, and far longer.
  for (const char* closing : {"2026-12-31", "2026-01-01 - 2026-12-31"}) {
    SCOPED_TRACE(closing);
    Seen whole;
    SetLastOpened("5560360793", closing);
    look(whole);
    EXPECT_EQ(whole.link, Format("{fss10bPB:Öppna senast sparade fjolmar: Företag 5560360793, Fjolmar %s}", closing)
                              .str());
    EXPECT_GT(whole.client.Width(), fits.client.Width()) << "the dialog did not widen";
    EXPECT_GE(whole.button.Width() + 1, whole.drawnAlone) << "the link's button cuts its text";
    EXPECT_LE(whole.button.right, whole.client.right - 10) << "the link runs into the right margin";
    EXPECT_EQ(whole.client.right - whole.help.right, fits.client.right - fits.help.right);
  }
  Seen past;
  SetLastOpened("5560360793", std::string(200, 'X').c_str());
  look(past);
  EXPECT_EQ(past.link.substr(past.link.size() - 4), "...}") << past.link;
  EXPECT_LE(past.client.Width(), GetSystemMetrics(SM_CXSCREEN));
}

// Return on the focused link opens the last closing, as a click does; it does not move the focus on to "Ny ...".
TEST_F(OpeningTest, ReturnOnTheWelcomeLinkOpensTheLastClosing) {
  SetLastOpened("5566778899", "2011.2");
  GetCurrentCompanyData().signature = "Eva";
  script.Then([&](HWND dialog) {
    const auto* text = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_WELCOME_LAST)));
    ASSERT_NE(text, nullptr);
    SendMessage(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, text->GetLinkButtonId(0))), TRUE);
    driver.PressKey(VK_RETURN);
  });
  CWelcomeDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDC_WELCOME_LAST);
}

// The rights notice names the years the About box names: the first year to the build date's, this year when the
// program's version holds no date.
TEST_F(OpeningTest, TheWelcomeNoticeNamesTheYearsOfTheAboutBox) {
  const VersionString strings[] = {{"FileVersion", "2012.1  2012-02-09"}};
  const VersionStringTable tables[] = {{"041d04b0", strings}};
  VersionResource version;
  version.fixed.dwSignature = VS_FFI_SIGNATURE;
  version.tables = tables;
  SetModuleFileNameOverride(GetProgramModule(), "C:\\Program\\Fjolmar\\Fjolmar2012.exe");
  std::vector<std::string> notices;
  const VersionResource* const resources[] = {&version, nullptr};
  for (const VersionResource* resource : resources) {
    SetModuleVersionResource(GetProgramModule(), resource);
    script.Then([&](HWND dialog) {
      notices.push_back(ItemText(dialog, IDC_INFO_NOTICE));
      driver.ClickDialogItem(dialog, IDCANCEL);
    });
    CWelcomeDlg dialog;
    dialog.DoModal();
  }
  SetModuleVersionResource(GetProgramModule(), nullptr);
  SetModuleFileNameOverride(GetProgramModule(), "");
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], "Copyright © KAXO AB 1996-2012.\nAlla rättigheter förbehållna.");
  EXPECT_EQ(notices[1], Format("Copyright © KAXO AB 1996-%d.\nAlla rättigheter förbehållna.", CPDate::Today().GetYear())
                            .str());
}

TEST_F(OpeningTest, EveryWelcomeChoiceWaitsForAUsableSignature) {
  GetCurrentCompanyData().signature = "ABCDEFGHIJK";
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_WELCOME_OPEN); });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendMessage(GetDlgItem(dialog, IDC_WELCOME_SIGNATURE), WM_SETTEXT, 0, LPARAM("   "));
    driver.ClickDialogItem(dialog, IDC_WELCOME_NEW);
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendMessage(GetDlgItem(dialog, IDC_WELCOME_SIGNATURE), WM_SETTEXT, 0, LPARAM(" Eva "));
    driver.ClickDialogItem(dialog, IDC_WELCOME_OPEN);
  });
  CWelcomeDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDC_WELCOME_OPEN);
  EXPECT_EQ(asked, (std::vector<std::string>{"Signatur får ha maximalt 10 tecken.", "Signatur måste vara ifyllt."}));
  EXPECT_EQ(std::string(GetCurrentCompanyData().signature.GetString()), "Eva");
}

// A client-handler start hides the link; its signature field shows only when the start parameters gave none, so
// that the signature every choice needs can be typed.
TEST_F(OpeningTest, AClientHandlerStartAsksForTheSignatureOnlyWhenItsParametersGaveNone) {
  SetStandaloneStart(false);
  for (const char* given : {"", "EVA"}) {
    SCOPED_TRACE(given);
    GetCurrentCompanyData().signature = given;
    asked.clear();
    bool signatureShown = false, linkShown = true;
    script.Then([&](HWND dialog) {
      signatureShown = IsWindowVisible(GetDlgItem(dialog, IDC_WELCOME_SIGNATURE)) != FALSE;
      linkShown = IsWindowVisible(GetDlgItem(dialog, IDC_WELCOME_LAST)) != FALSE;
      if (*given == 0) SendMessage(GetDlgItem(dialog, IDC_WELCOME_SIGNATURE), WM_SETTEXT, 0, LPARAM("Per"));
      driver.ClickDialogItem(dialog, IDC_WELCOME_NEW);
    });
    CWelcomeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDC_WELCOME_NEW);
    EXPECT_EQ(signatureShown, *given == 0);
    EXPECT_FALSE(linkShown);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    EXPECT_EQ(std::string(GetCurrentCompanyData().signature.GetString()), *given ? given : "Per");
  }
}

}  // namespace
