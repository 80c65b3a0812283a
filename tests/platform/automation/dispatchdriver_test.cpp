// The class library's client of automation objects, driving the test server as the program drives its
// components: created by ProgID, called by dispatch id, failures raised as exceptions, released at the end.

#include "platform/automation/dispatchdriver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>


#include "platform/automation/cocreate.h"
#include "platform/base/drives.h"
#include "platform/base/registry.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/platform/automation/server/greeter.h"
#include "testpaths.h"

namespace {

// What a wrapper of the test server's interface looks like.
class CGreeterDriver : public COleDispatchDriver {
 public:
  void Greet(const char* name, LONG times, BOOL shout, BSTR* greeting) {
    static const BYTE parameters[] = VTS_BSTR VTS_I4 VTS_BOOL VTS_PBSTR;
    InvokeHelper(kDispidGreet, DISPATCH_METHOD, VT_EMPTY, nullptr, parameters, name, times, shout, greeting);
  }
  CString Title() {
    CString title;
    InvokeHelper(kDispidTitle, DISPATCH_METHOD, VT_BSTR, &title, nullptr);
    return title;
  }
  void Fail(LONG code) {
    static const BYTE parameters[] = VTS_I4;
    InvokeHelper(kDispidFail, DISPATCH_METHOD, VT_EMPTY, nullptr, parameters, code);
  }
};

bool ServerIsMapped() {
  void* handle = dlopen(FJOLMAR_AUTOMATION_TEST_SERVER, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

class DispatchDriverTest : public ::testing::Test {
 protected:
  CScratchRegistry registry_;

  void SetUp() override {
    ASSERT_EQ(RegisterServerLibrary(HostPathToWindows(FJOLMAR_AUTOMATION_TEST_SERVER)), S_OK);
  }
  void TearDown() override {
    driver_.ReleaseDispatch();
    EXPECT_FALSE(ServerIsMapped());
  }

  CGreeterDriver driver_;
};

TEST_F(DispatchDriverTest, CallsByDispatchIdAndReleasesTheServer) {
  ASSERT_TRUE(driver_.CreateDispatch(kGreeterProgId));
  CBstr greeting;
  driver_.Greet("Åsa", 2, TRUE, &greeting);
  EXPECT_STREQ(greeting.Ansi().c_str(), "HEJ ÅSA! HEJ ÅSA!");
  EXPECT_STREQ(driver_.Title().c_str(), "AutomationTestServer");
  driver_.ReleaseDispatch();
  EXPECT_EQ(driver_.m_lpDispatch, nullptr);
  EXPECT_FALSE(ServerIsMapped());
}

TEST_F(DispatchDriverTest, FailuresAreRaisedAsTheClassLibrarysExceptions) {
  ASSERT_TRUE(driver_.CreateDispatch("{5E1B7C3A-1D2F-4C6B-9A41-3B7E20C85501}"));
  try {
    driver_.Fail(E_ABORT);
    FAIL() << "no exception";
  } catch (const COleDispatchException& error) {
    EXPECT_EQ(error.m_scError, E_ABORT);
    EXPECT_STREQ(error.m_strSource.c_str(), "IGreeter");
    char text[64];
    EXPECT_TRUE(error.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Åtgärden avbröts.");
  }
  try {
    static const BYTE tooFew[] = VTS_BSTR;
    driver_.InvokeHelper(kDispidGreet, DISPATCH_METHOD, VT_EMPTY, nullptr, tooFew, "Åsa");
    FAIL() << "no exception";
  } catch (const COleException& error) {
    EXPECT_EQ(error.m_sc, DISP_E_BADPARAMCOUNT);
  }
}

TEST_F(DispatchDriverTest, CreationOfAnUnregisteredClassFailsWithItsReason) {
  const std::pair<const char*, SCODE> cases[] = {
      {"KAXOTest.Missing", CO_E_CLASSSTRING},
      {"{5E1B7C3A-1D2F-4C6B-9A41-3B7E20C85509}", REGDB_E_CLASSNOTREG},
      {"", CO_E_CLASSSTRING},
  };
  for (const auto& [name, code] : cases) {
    COleException error;
    EXPECT_FALSE(driver_.CreateDispatch(name, &error)) << name;
    EXPECT_EQ(error.m_sc, code) << name;
    EXPECT_EQ(driver_.m_lpDispatch, nullptr);
  }
  char text[64];
  EXPECT_TRUE(COleException(REGDB_E_CLASSNOTREG).GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "Klassen är inte registrerad.");
  EXPECT_THROW(driver_.Fail(E_FAIL), COleException);  // nothing to call
}

}  // namespace
