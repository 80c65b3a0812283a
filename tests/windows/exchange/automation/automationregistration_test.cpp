// The automation object's entries in the registry, as a start writes them and a client finds them, and the class
// object of a program started for automation offered to the user's other programs.

#include "windows/exchange/automation/automationregistration.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/services/registrykey.h"
#include "platform/automation/endrequest.h"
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

constexpr char kRefusedBody[] =
    "<Info Status='FEL' ErrorText='Zelko Fjolmar kan bara anropas av ett program i taget.'></Info></KAXOFjolmarCOM>";

// The program started for automation in a process of its own: it serves its class object from its loop until its
// end comes, and exits 0 when the end came that way, 4 when it never came.
[[noreturn]] void ServeUntilTheProgramEnds(CAutomationClassObject& classObject) {
  static volatile sig_atomic_t ended = 0;
  SetAutomationProgramEnd([] { ended = 1; });
  InstallEndRequestOnTerminate(3);
  for (int i = 0; i < 3000 && !ended; ++i) {
    classObject.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::_exit(ended ? 0 : 4);
}

// The exit code of the child, or -1 when it did not end within the time.
int ExitOf(pid_t child) {
  int status = 0;
  for (int i = 0; i < 1000; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

// A program started for automation ends as its caller's release ends it both when it is terminated and when its
// client goes without a word: at once, not by its grace, and with the single caller's lock released.
TEST_F(AutomationRegistrationTest, TheServedProgramEndsOnSigtermAndWhenItsClientGoes) {
  for (const bool terminated : {true, false}) {
    classObject_.reset();  // each served program offers the class anew
    classObject_ = std::make_unique<CAutomationClassObject>();
    ASSERT_TRUE(classObject_->IsOfferedToOthers());
    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) ServeUntilTheProgramEnds(*classObject_);
    IDispatch* remote = nullptr;
    ASSERT_EQ(CreateLocalServerObject(CLSID_FjolmarApplication, IID_IDispatch, reinterpret_cast<void**>(&remote)),
              S_OK);
    auto client = std::make_unique<COleDispatchDriver>(remote);
    EXPECT_EQ(Body(Call(*client, 1)), "<Info Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>");
    EXPECT_EQ(Body(Call(*NewObject(), 1)), kRefusedBody) << "the served program holds the lock";
    if (terminated) ::kill(server, SIGTERM);
    else client.reset();  // a client that ends releases its connection, whatever it meant to do
    EXPECT_EQ(ExitOf(server), 0) << (terminated ? "terminated" : "client gone");
    client.reset();
    EXPECT_EQ(Body(Call(*NewObject(), 1)), "<Info Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>")
        << "the lock went with the program";
  }
}

// A program started by a client that went before it connected ends once no client came within the patience.
TEST_F(AutomationRegistrationTest, TheServedProgramThatNoClientReachesEnds) {
  classObject_.reset();
  classObject_ = std::make_unique<CAutomationClassObject>(std::chrono::milliseconds(200));
  ASSERT_TRUE(classObject_->IsOfferedToOthers());
  const pid_t server = ::fork();
  ASSERT_GE(server, 0);
  if (server == 0) ServeUntilTheProgramEnds(*classObject_);
  EXPECT_EQ(ExitOf(server), 0);
}

}  // namespace
