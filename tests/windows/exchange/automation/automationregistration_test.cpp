// The automation object's entries in the registry, as a start writes them and a client finds them, and the class
// object of a program started for automation offered to the user's other programs.

#include "windows/exchange/automation/automationregistration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/services/registrykey.h"
#include "platform/automation/registration.h"
#include "tests/windows/exchange/automation/automationfixture.h"

namespace {

using AutomationRegistrationTest = AutomationTest;

// Marks the client's work done however it ends.
class CDoneMark {
 public:
  explicit CDoneMark(std::atomic<bool>& done) : done_(done) {}
  ~CDoneMark() { done_ = true; }
  CDoneMark(const CDoneMark&) = delete;
  CDoneMark& operator=(const CDoneMark&) = delete;

 private:
  std::atomic<bool>& done_;
};

std::string Value(const char* key, const char* name) {
  const CRegistryKey opened(true, HKEY_CLASSES_ROOT, key);
  char text[260] = {};
  return opened.QueryValue(name, text, sizeof text) == ERROR_SUCCESS ? std::string(text) : std::string("(saknas)");
}

TEST_F(AutomationRegistrationTest, AStartWritesTheClassItsTypeLibraryAndItsProgram) {
  const std::string clsid = "{04C34FF2-C5A1-496B-A58B-1EE804D6E152}";
  const std::string libid = "{B367C526-6780-4652-A336-CA397503AEC0}";
  EXPECT_EQ(Value(("CLSID\\" + clsid + "\\TypeLib").c_str(), ""), libid);
  EXPECT_EQ(Value(("CLSID\\" + clsid + "\\TypeLib").c_str(), "Version"), "1.0");
  EXPECT_EQ(Value("KAXOFjolmar.Application\\CLSID", ""), clsid);
  EXPECT_EQ(Value(("CLSID\\" + clsid + "\\ProgID").c_str(), ""), "KAXOFjolmar.Application");
  EXPECT_EQ(Value(("CLSID\\" + clsid + "\\LocalServer32").c_str(), ""), "C:\\Program\\Fjolmar\\fjolmar");
  EXPECT_EQ(Value(("TypeLib\\" + libid + "\\1.0\\0\\win32").c_str(), ""), "C:\\Program\\Fjolmar\\fjolmar");
  CLSID found{};
  ASSERT_EQ(CLSIDFromProgID(u"KAXOFjolmar.Application", &found), S_OK);
  EXPECT_EQ(found, CLSID_FjolmarApplication);

  // Started to unregister: the type library goes; the class entries go with the class's own removal.
  RegisterAutomationServer(false, "C:\\Program\\Fjolmar\\fjolmar");
  EXPECT_EQ(Value(("TypeLib\\" + libid + "\\1.0\\0\\win32").c_str(), ""), "(saknas)");
  UnregisterAutomationClass();
  EXPECT_EQ(CLSIDFromProgID(u"KAXOFjolmar.Application", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(Value(("CLSID\\" + clsid + "\\TypeLib").c_str(), "Version"), "(saknas)");
}

TEST_F(AutomationRegistrationTest, AGuidTextOfAnotherLengthIsSkipped) {
  WriteClassTypeLibKey("{KORT}", "{B367C526-6780-4652-A336-CA397503AEC0}");
  EXPECT_FALSE(CRegistryKey(true, HKEY_CLASSES_ROOT, "CLSID\\{KORT}").IsOpen());
  const char* classText = "{11111111-2222-3333-4444-555555555555}";
  WriteClassTypeLibKey(classText, "{B367C526-6780-4652-A336-CA397503AEC0}x");
  const std::string key = std::string("CLSID\\") + classText + "\\TypeLib";
  EXPECT_EQ(Value(key.c_str(), ""), "(saknas)");
  EXPECT_EQ(Value(key.c_str(), "Version"), "1.0");
}

// Another program of the user reaches the object through its ProgID and the socket the class object offers; the
// offer is single use, and the object goes when that program lets go.
TEST_F(AutomationRegistrationTest, AnotherProgramReachesTheOfferedObject) {
  ASSERT_TRUE(classObject_->IsOfferedToOthers());
  std::string reply;
  std::atomic<bool> done{false};
  std::thread client([&reply, &done] {
    const CDoneMark mark(done);
    IDispatch* remote = nullptr;
    if (CreateLocalServerObject(CLSID_FjolmarApplication, IID_IDispatch, reinterpret_cast<void**>(&remote)) != S_OK)
      return;
    COleDispatchDriver object(remote);
    reply = Call(object, 1);
  });
  // The server answers from the program's own thread, as its timer does.
  for (int i = 0; i < 400 && (!done || GetAutomationObjectCount() > 0); ++i) {
    classObject_->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  client.join();
  EXPECT_EQ(Body(reply), "<Info Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>");
  EXPECT_FALSE(classObject_->IsOfferedToOthers()) << "single use";
  EXPECT_EQ(GetAutomationObjectCount(), 0) << "released with the client's connection";
}

}  // namespace
