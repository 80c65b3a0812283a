/*
 * Runs the DDE client against a small server in the same process, which records each transaction
 * and answers from a script. The tests then compare what the client reported with what the server
 * received. Pauses between attempts are read from an overridden tick count, so they cost no real
 * time and can be checked exactly. The server has to exist before the client connects, and only
 * one can be active at a time because its callback finds it through a static pointer. The last
 * test leaves DDE aside and looks for top-level windows by title.
 */
#include "framework/shell/ddeclient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kBusyQuestion = 61901;
constexpr StringResource kStrings[] = {{kBusyQuestion, "Programmet är upptaget. Försöka igen?"}};

// A stand-in for the other program: serves one service and topic, records what it receives and answers each
// transaction with the status its script gives (acknowledge when the script runs out).
class CStandInServer {
 public:
  // The callback is a plain function without an object pointer, so current_ is set before
  // DdeInitialize makes calls possible. The string handle needs the instance, and the registration
  // needs the handle.
  CStandInServer(const char* service, const char* topic) : topic_(topic) {
    current_ = this;
    DdeInitialize(&instance_, &Callback, 0, 0);
    service_ = DdeCreateStringHandle(instance_, service, CP_WINANSI);
    DdeNameService(instance_, service_, nullptr, DNS_REGISTER);
  }
  // Undone in reverse: the name is unregistered while its handle and the instance are still valid,
  // and current_ is cleared last because the callback may run until then.
  ~CStandInServer() {
    DdeNameService(instance_, service_, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance_, service_);
    DdeUninitialize(instance_);
    current_ = nullptr;
  }

  std::vector<DWORD> script;   // answers of execute and poke, in order
  std::string requestAnswer = "4711\tKassa";
  int connects = 0;
  std::vector<std::string> received;  // "type item: bytes"

 private:
  static HDDEDATA Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    return current_->Answer(type, hsz1, hsz2, data);
  }

  // DDEML passes the topic first and the item second. For a connect the second handle holds the
  // service name, which is not looked at here.
  HDDEDATA Answer(UINT type, HSZ topicOrItem, HSZ item, HDDEDATA data) {
    if (type == XTYP_CONNECT) {
      // Counted before the topic is compared, so refused attempts count too.
      ++connects;
      // A connect is answered with a truth value in place of a data handle: 1 accepts and 0
      // refuses. Case is ignored, so "SYSTEM" reaches a server for "System".
      return reinterpret_cast<HDDEDATA>(uintptr_t(CString(Text(topicOrItem).c_str()).CompareNoCase(topic_.c_str()) == 0));
    }
    if (type == XTYP_REQUEST) {
      received.push_back("request " + Text(item));
      // The size includes the terminating zero, so the client receives a complete C string.
      return DdeCreateDataHandle(instance_, reinterpret_cast<const BYTE*>(requestAnswer.c_str()),
                                 DWORD(requestAnswer.size() + 1), 0, item, CF_TEXT, 0);
    }
    if (type != XTYP_EXECUTE && type != XTYP_POKE) return nullptr;
    // The first call, without a buffer, only returns the size; the second copies the bytes. A
    // terminating zero sent by the client is therefore part of the recorded string.
    std::string bytes(DdeGetData(data, nullptr, 0, 0), '?');
    DdeGetData(data, reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size()), 0);
    received.push_back((type == XTYP_EXECUTE ? "execute " : "poke " + Text(item) + " ") + bytes);
    // Execute and poke share one counter, and connects and requests use up no answers. With the
    // script {DDE_FNOTPROCESSED, DDE_FACK} the first attempt fails, the second succeeds and later
    // ones are acknowledged too.
    const DWORD answer = answered_ < script.size() ? script[answered_] : DDE_FACK;
    ++answered_;
    return reinterpret_cast<HDDEDATA>(uintptr_t(answer));
  }

  std::string Text(HSZ hsz) const {
    char buffer[100] = {};
    DdeQueryString(instance_, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
  }

  static inline CStandInServer* current_ = nullptr;
  DWORD instance_ = 0;
  HSZ service_ = nullptr;
  std::string topic_;
  size_t answered_ = 0;
};

TEST(DdeClient, ConnectWithoutServerFailsAfterThreeAttemptsHalfASecondApart) {
  CTickCountOverride clock(5000);
  CPDdeClient client;
  EXPECT_FALSE(client.Connect("KAXOVND", "System"));
  EXPECT_EQ(DWORD(DMLERR_NO_CONV_ESTABLISHED), client.GetLastError());
  // From 5000 to 6000 is two pauses of 500 ms, so the last failed attempt is not followed by one.
  EXPECT_EQ(DWORD(6000), GetTickCount());  // two pauses between three attempts

  // A server that is there but refuses the topic is asked exactly three times.
  CStandInServer server("KAXOVND", "Bokföring");
  EXPECT_FALSE(client.Connect("KAXOVND", "System"));
  EXPECT_EQ(3, server.connects);
  EXPECT_FALSE(client.IsConnected());
}

TEST(DdeClient, StandInServerAcknowledgesExecutePokeAndAnswersRequest) {
  // Without an argument the clock starts at 1000, which is why the last check of this test expects
  // that value.
  CTickCountOverride clock;
  CStandInServer server("KAXOVND", "System");
  CPDdeClient client;
  ASSERT_TRUE(client.Connect("kaxovnd", "SYSTEM"));  // names are not case-sensitive
  EXPECT_EQ(1, server.connects);
  EXPECT_TRUE(client.Execute("[Open(\"Ab\")]", 3000));
  EXPECT_TRUE(client.Poke("Konto", "1930", 3000));
  // Old text in the variable shows that Request replaces it and does not append to it.
  CString text = "gammalt";
  EXPECT_TRUE(client.Request("Saldo", text, 3000));
  EXPECT_STREQ("4711\tKassa", text);
  EXPECT_EQ(DWORD(0), client.GetLastError());
  // Execute and poke send their text with its terminating zero. A request carries no data, so only
  // its item is recorded.
  const std::vector<std::string> expected = {std::string("execute [Open(\"Ab\")]") + '\0',
                                             std::string("poke Konto 1930") + '\0', "request Saldo"};
  EXPECT_EQ(expected, server.received);
  EXPECT_EQ(DWORD(1000), GetTickCount());  // nothing waited
}

TEST(DdeClient, ExecuteRetriesByTheServersAnswer) {
  struct Case {
    const char* name;
    std::vector<DWORD> script;
    bool acknowledged;
    size_t attempts;
    DWORD waited;
    DWORD lastError;
  };
  // In the third row each 0 means not processed. Three attempts with 500 ms after each give 1500
  // ms, one pause more than Connect makes. The DDE_FACK in fourth place must stay unused, since a
  // fourth attempt would turn the result into success.
  const Case cases[] = {
      {"acknowledged at once", {DDE_FACK}, true, 1, 0, 0},
      {"not processed, then acknowledged", {DDE_FNOTPROCESSED, DDE_FACK}, true, 2, 500, 0},
      {"never processed: three attempts, a pause after each", {0, 0, 0, DDE_FACK}, false, 3, 1500,
       DMLERR_NOTPROCESSED},
      {"busy without a question ends at once", {DDE_FBUSY, DDE_FBUSY, DDE_FBUSY}, false, 1, 0, kDdeLastErrorBusy},
  };
  for (const Case& c : cases) {
    // Clock, server and client are new for each row, so attempts and waiting time count from zero.
    // The client is declared last and so goes away before its server.
    CTickCountOverride clock(0);
    CStandInServer server("KAXOVND", "System");
    server.script = c.script;
    CPDdeClient client;
    ASSERT_TRUE(client.Connect("KAXOVND", "System")) << c.name;
    EXPECT_EQ(c.acknowledged, client.Execute("[Stäng]", 1000)) << c.name;
    EXPECT_EQ(c.attempts, server.received.size()) << c.name;
    EXPECT_EQ(c.waited, GetTickCount()) << c.name;
    EXPECT_EQ(c.lastError, client.GetLastError()) << c.name;
  }
}

TEST(DdeClient, BusyServerAsksTheUserWhoMayRetryOrCancel) {
  // The client is given only the id of its question, so the text must be in the string table
  // before the box opens.
  AddStringTable(GetProgramModule(), kStrings);
  CTickCountOverride clock(0);
  CStandInServer server("KAXOVND", "System");
  server.script = {DDE_FBUSY, DDE_FBUSY, DDE_FBUSY};
  CPDdeClient client(kBusyQuestion);
  ASSERT_TRUE(client.Connect("KAXOVND", "System"));
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  std::string question;
  script.Then([&](HWND box) {
    char text[200] = {};
    GetWindowText(GetDlgItem(box, -1), text, sizeof text);
    question = text;
    driver.ClickDialogItem(box, IDRETRY);
  });
  // Retry in the first box led to a second poke, which is busy again. Cancel here ends the call,
  // so the third scripted answer is not used and the server has received two pokes.
  script.Then([&](HWND box) { driver.ClickDialogItem(box, IDCANCEL); });
  EXPECT_FALSE(client.Poke("Konto", "1930", 1000));
  EXPECT_EQ(2u, server.received.size());
  EXPECT_EQ(kDdeLastErrorBusy, client.GetLastError());
  // No steps left means that both boxes really appeared.
  EXPECT_FALSE(script.StepsLeft());
  RemoveStringTable(GetProgramModule(), kStrings);
}

TEST(DdeClient, FindTopLevelWindowSkipsFolderWindowsAndClosesEveryMatch) {
  for (const char* name : {"CabinetWClass", "KaxoMain"}) {
    WNDCLASS windowClass{};
    // DefWindowProc answers WM_CLOSE by destroying the window, so a window that is asked to close
    // is really gone afterwards.
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
  }
  // The title contains the text searched for, so only the window class, the one used by folder
  // windows, keeps it from matching.
  HWND folder = CreateWindow("CabinetWClass", "C:\\Program\\Kaxo Bokföring", WS_POPUP, 0, 0, 100, 50, nullptr,
                             nullptr, nullptr, nullptr);
  EXPECT_FALSE(CPDdeClient::FindTopLevelWindow("Kaxo Bokföring", false));

  HWND first = CreateWindow("KaxoMain", "Kaxo Bokföring - Ab", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr,
                            nullptr);
  HWND second = CreateWindow("KaxoMain", "Kaxo Bokföring - Bc", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr,
                             nullptr);
  EXPECT_TRUE(CPDdeClient::FindTopLevelWindow("Kaxo Bokföring", false));
  EXPECT_TRUE(IsWindow(first) && IsWindow(second));
  // With true the matches are closed, and the result is false even though two windows matched. The
  // call before, with false, only looked and left both open.
  EXPECT_FALSE(CPDdeClient::FindTopLevelWindow("Kaxo Bokföring", true));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(IsWindow(folder));
  DestroyWindow(folder);
}

}  // namespace
