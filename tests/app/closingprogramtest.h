#pragma once
// The program started for a test with the company "Testab" and a closing taken as loaded, its pages built by the
// rooms that start-up installs; message boxes are answered by script, and the program's windows go at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fjolmarapp.h"
#include "app/programservices.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

class ClosingProgramTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    SetPageMaker(nullptr);
    app.m_lpCmdLine = "-sim C:\\Prov";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    SetStandaloneStart(true);
    app.bokfData.loadedState = 1;
    app.bokfData.incomeStatementKind = 0;
    RefreshNavigation();
  }
  void TearDown() override {
    RemoveProgramServices();
    SetPageMaker(nullptr);
    GetKontoHanterare().DeleteAllAccounts();
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    AppTest::TearDown();
  }
  CBaseDialog2* PageOf(int view) {
    CDialogView* shown = GetPageViewTable().GetView(view);
    return shown ? shown->GetPage() : nullptr;
  }
  void Command(UINT id) {
    app.m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    PumpWaitingMessages();
  }
  // The next message box is answered with its button of that number; its text joins asked.
  void AnswerBox(int button) { QueueBoxAnswer(script, driver, asked, button); }

  CFjolmarApp app;
  CUiDriver driver;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
};
