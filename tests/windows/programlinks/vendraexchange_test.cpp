// The SIE exchange with the desktop accounting program against a stand-in DDE server in this process: the order
// of the conversation, the company the program had open restored, the error codes the user is told, and the paths
// that may not go into a command.

#include "windows/programlinks/vendraexchange.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/drives.h"
#include "platform/ui/dde.h"
#include "platform/ui/window.h"
#include "tests/support/closingfixture.h"

namespace {

// The program's DDE side: the topics "System" and "Bokf" of "KAXOVnd", the company it has open, and a refusal
// for commands that begin with a given text.
class CVendraStandIn {
 public:
  // The DDE callback carries no pointer of its own, so it finds its object through current_. That
  // is set first because the callback may run as soon as DdeInitialize has it. The string handle
  // needs the instance and the registration needs both. One object at a time: a second would take
  // over current_ and receive the first one's calls.
  CVendraStandIn() {
    current_ = this;
    DdeInitialize(&instance_, &Callback, 0, 0);
    service_ = DdeCreateStringHandle(instance_, "KAXOVnd", CP_WINANSI);
    DdeNameService(instance_, service_, nullptr, DNS_REGISTER);
  }
  // Undone in the reverse order of the constructor. current_ is cleared last, since until
  // DdeUninitialize returns a callback may still arrive and would go through it.
  ~CVendraStandIn() {
    DdeNameService(instance_, service_, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance_, service_);
    DdeUninitialize(instance_);
    current_ = nullptr;
  }

  // Given as the answer to each request and replaced by an accepted open command, so after an
  // exchange it tells which company the program was left on.
  std::string openCompany = "C:\\Vendra\\annat";
  std::vector<std::string> refusedPrefixes;
  bool refuseBookkeeping = false;
  // Connects, requests and commands in order of arrival. Refused ones are logged as well, so a
  // test can see that something was tried even when it failed.
  std::vector<std::string> received;

 private:
  static HDDEDATA Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    return current_->Answer(type, hsz1, hsz2, data);
  }

  // What the two handles mean depends on the transaction: for a connect the first is the topic,
  // for a request the first is the topic and the second the item. The data handle matters for an
  // execute only.
  HDDEDATA Answer(UINT type, HSZ topicOrItem, HSZ item, HDDEDATA data) {
    if (type == XTYP_CONNECT) {
      const std::string topic = Text(topicOrItem);
      received.push_back("connect " + topic);
      // A connect is answered with a plain TRUE or FALSE in place of a data handle. FALSE refuses
      // the conversation, which the client sees as DMLERR_NO_CONV_ESTABLISHED, 16394.
      return reinterpret_cast<HDDEDATA>(uintptr_t(topic == "System" || (topic == "Bokf" && !refuseBookkeeping)));
    }
    if (type == XTYP_REQUEST) {
      received.push_back("request " + Text(item));
      // The size counts the terminating null too, as CF_TEXT data must end with one.
      return DdeCreateDataHandle(instance_, reinterpret_cast<const BYTE*>(openCompany.c_str()),
                                 DWORD(openCompany.size() + 1), 0, item, CF_TEXT, 0);
    }
    if (type != XTYP_EXECUTE) return nullptr;
    // The first call, without a buffer, only gives the size. The data may hold a terminating null
    // and bytes after it, so the string is cut at the first null; otherwise the comparisons with
    // plain text would fail.
    std::string command(DdeGetData(data, nullptr, 0, 0), '\0');
    DdeGetData(data, reinterpret_cast<BYTE*>(command.data()), DWORD(command.size()), 0);
    command.resize(command.find('\0'));
    received.push_back(command);
    // Tested after logging and before the open command is acted on: a refused open is in the log
    // but leaves openCompany as it was.
    for (const std::string& prefix : refusedPrefixes)
      if (command.rfind(prefix, 0) == 0) return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FNOTPROCESSED));
    const std::string open = "[ÖppnaFöretag('";
    // The 3 is the length of the closing "')]". For [ÖppnaFöretag('C:\Vendra\ftg1')] the size less
    // the opening text less 3 leaves 14 characters, C:\Vendra\ftg1.
    if (command.rfind(open, 0) == 0) openCompany = command.substr(open.size(), command.size() - open.size() - 3);
    return reinterpret_cast<HDDEDATA>(uintptr_t(DDE_FACK));
  }

  std::string Text(HSZ hsz) const {
    char buffer[100] = {};
    DdeQueryString(instance_, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
  }

  static inline CVendraStandIn* current_ = nullptr;
  DWORD instance_ = 0;
  HSZ service_ = nullptr;
};

class VendraExchangeTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // The pause is counted rather than slept, so a test does not wait. The function holds this
    // fixture's address, which is why TearDown must put the previous one back.
    previousPause = SetVendraStartPause([this](uint32_t milliseconds) { paused += milliseconds; });
    tree.MakeFolder("Sie");
    tree.MakeFolder("Vendra/ftg1");
  }
  void TearDown() override {
    if (programWindow) DestroyWindow(programWindow);
    SetVendraStartPause(previousPause);
    ClosingTest::TearDown();
  }
  // The program's main window, so that it counts as running.
  void ProgramRuns() {
    programWindow = CreateWindowEx(0, "STATIC", "Zelko Vendra - Testab AB", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
  }
  // The default folder ends in a backslash while the open command is expected without it, so each
  // plain export also checks that the backslash is dropped.
  int Export(const char* folder = "C:\\Vendra\\ftg1\\", const char* sie = "C:\\Sie\\imp1.se") {
    return ExchangeSieWithVendra(kVendraExport, "C:\\Vendra\\zelkovnd.exe", sie, folder, "2011-01-01", 2);
  }
  std::vector<std::string> Told() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.emplace_back(box.text.c_str());
    return texts;
  }

  CTickCountOverride clock;
  VendraStartPause previousPause;
  uint32_t paused = 0;
  HWND programWindow = nullptr;
};

TEST_F(VendraExchangeTest, ARunningProgramExportsAndIsLeftOnItsCompany) {
  ProgramRuns();
  CVendraStandIn program;
  EXPECT_EQ(Export(), 1);
  // The company is asked for before the open, to know what to restore, and again after it. The
  // year is chosen in the System conversation; only the export itself goes to Bokf.
  const std::vector<std::string> expected = {
      "connect System",
      "request [SökvägFöretag]",
      "[ÖppnaFöretag('C:\\Vendra\\ftg1')]",
      "request [SökvägFöretag]",
      "[VäljÅr('2011-01-01')]",
      "connect Bokf",
      "[SieExport('C:\\Sie\\imp1.se';2)]",
      "[ÖppnaFöretag('C:\\Vendra\\annat')]",
  };
  EXPECT_EQ(program.received, expected);
  EXPECT_EQ(program.openCompany, "C:\\Vendra\\annat");
  EXPECT_TRUE(Told().empty());
  EXPECT_TRUE(IsWindow(programWindow)) << "a program that ran before stays open";
  EXPECT_EQ(ReadHost("Sie/imp1.se"), "") << "the file is made fresh for the program";

  program.received.clear();
  EXPECT_EQ(ExchangeSieWithVendra(kVendraImport, "C:\\Vendra\\zelkovnd.exe", "C:\\Sie\\order.se", "C:\\Vendra\\ftg1",
                                  "2011-01-01", 0),
            1);
  // Index 6 is the place the export command has in the list above. The import command carries the
  // path alone, without the number that follows it in an export.
  EXPECT_EQ(program.received[6], "[SieImport('C:\\Sie\\order.se')]");
}

// Each failure names its conversation's DDE code, the result is 0, and the company is restored all the same.
TEST_F(VendraExchangeTest, RefusalsAreToldWithTheirCodesAndTheCompanyRestored) {
  ProgramRuns();
  struct Case {
    const char* what;
    std::vector<std::string> refused;
    bool refuseBookkeeping;
    const char* told;
  };
  // 16393 is DMLERR_NOTPROCESSED, the client's view of DDE_FNOTPROCESSED. The company's prefix
  // includes the path and its closing quote, so the later command that reopens C:\Vendra\annat is
  // not refused with it.
  const Case cases[] = {
      {"the year", {"[VäljÅr"}, false, "Fel vid DDE-kommunikation. Vendra kunde inte välja in året (Felkod: 16393). "},
      {"the company", {"[ÖppnaFöretag('C:\\Vendra\\ftg1')"}, false,
       "Gick inte att öppna företaget. Detta kan bero på att någon användare är inne i bokföringen"},
      {"the export", {"[SieExport"}, false, "Fel vid DDE-kommunikation. Felkod: 16393"},
      {"the bookkeeping topic", {}, true, "Fel vid DDE-kommunikation. Felkod: 16394"},
  };
  for (const Case& c : cases) {
    CVendraStandIn program;
    program.refusedPrefixes = c.refused;
    program.refuseBookkeeping = c.refuseBookkeeping;
    const size_t before = boxes.Boxes().size();
    EXPECT_EQ(Export(), 0) << c.what;
    ASSERT_EQ(boxes.Boxes().size(), before + 1) << c.what;
    EXPECT_EQ(Told().back(), c.told) << c.what;
    EXPECT_EQ(program.openCompany, "C:\\Vendra\\annat") << c.what;
    EXPECT_EQ(program.received.back(), "[ÖppnaFöretag('C:\\Vendra\\annat')]") << c.what;
  }
}

// A quote or a bracket would end the command's argument: such a path is never sent.
TEST_F(VendraExchangeTest, APathThatWouldBreakTheCommandIsNotSent) {
  ProgramRuns();
  tree.MakeFolder("Vendra/O'Hara");
  CVendraStandIn program;
  EXPECT_EQ(Export("C:\\Vendra\\O'Hara"), 0);
  EXPECT_EQ(Told().back(), "Gick inte att öppna företaget. Detta kan bero på att någon användare är inne i bokföringen");
  tree.MakeFolder("Sie]x");
  EXPECT_EQ(Export("C:\\Vendra\\ftg1", "C:\\Sie]x\\imp1.se"), 0);
  EXPECT_EQ(Told().back(), "Fel vid DDE-kommunikation. Felkod: 16390");
  for (const std::string& sent : program.received) {
    EXPECT_EQ(sent.find("O'Hara"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Sie]x"), std::string::npos) << sent;
  }
}

TEST_F(VendraExchangeTest, AProgramThatCannotStartIsNamedAndNoConversationOpens) {
  CVendraStandIn program;
  EXPECT_EQ(Export(), 0);
  EXPECT_EQ(Told(), (std::vector<std::string>{"Sökvägen " + std::string(PathAsUserKnowsIt("C:\\Vendra\\zelkovnd.exe")) + " till 'Zelko Vendra' är felaktig"}));
  EXPECT_TRUE(program.received.empty());
}

}  // namespace
