#include "platform/base/modulestate.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/appfw/winapp.h"

namespace {

// A component's state holds its own application and resources only while it is current, and only on the thread
// that made it current.
TEST(ModuleStateTest, ManagedStateSwitchesApplicationAndResourcesUntilScopeEnds) {
  CWinApp programApp("Program");
  HINSTANCE component = GetModuleByName("modulestate-component");
  AFX_MODULE_STATE* componentState = GetModuleStateOf(component);
  {
    AFX_MANAGE_STATE(componentState);
    CWinApp componentApp("Component");
    EXPECT_EQ(componentApp.m_hInstance, component);
    EXPECT_EQ(AfxGetApp(), &componentApp);
    EXPECT_EQ(GetResourceModule(), component);
    AfxGetModuleState()->m_lpszCurrentAppName = "Rubrik";
    EXPECT_STREQ(AfxGetAppName(), "Rubrik");
    std::thread([&] {
      EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
      EXPECT_EQ(AfxGetApp(), &programApp);
    }).join();
    {
      AFX_MANAGE_STATE(AfxGetAppModuleState());
      EXPECT_EQ(AfxGetApp(), &programApp);
    }
    EXPECT_EQ(AfxGetApp(), &componentApp);
    componentState->m_lpszCurrentAppName = nullptr;
  }
  EXPECT_EQ(componentState->m_pCurrentWinApp, nullptr);  // gone with its object
  EXPECT_EQ(AfxGetApp(), &programApp);
  EXPECT_STREQ(AfxGetAppName(), "Program");
  EXPECT_EQ(GetResourceModule(), GetProgramModule());
}

}  // namespace
