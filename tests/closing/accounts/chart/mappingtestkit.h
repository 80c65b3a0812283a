#pragma once
// What the mapping tests share: a scratch drive C: and registry, the user's application-data folder on C: (where
// the debug log goes), a running start state, a scripted message box, an open closing of a chosen chart type, and
// the two services the client can be given: the scripted one and the program's offline one.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/settings/startstate.h"
#include "framework/messages/messageboxservice.h"
#include "framework/services/debuglog.h"
#include "platform/automation/cocreate.h"
#include "platform/base/drives.h"
#include "platform/base/dynlib.h"
#include "platform/base/specialfolders.h"
#include "tests/closing/accounts/server/scriptedservice.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/support/scratchtree.h"

// An open closing as the mapping client sees it.
class CTestClosing : public IMappingClosing {
 public:
  explicit CTestClosing(int32_t chartType) : chartType_(chartType) { previous_ = SetMappingClosing(this); }
  ~CTestClosing() override { SetMappingClosing(previous_); }
  CTestClosing(const CTestClosing&) = delete;
  CTestClosing& operator=(const CTestClosing&) = delete;

  int32_t GetChartType() const override { return chartType_; }
  CKopplingsTabell& GetMappingTable() override {
    if (!table_) table_ = std::make_unique<CKopplingsTabell>(true);
    return *table_;
  }
  void SetChartType(int32_t chartType) override { chartType_ = chartType; }

 private:
  int32_t chartType_;
  std::unique_ptr<CKopplingsTabell> table_;
  IMappingClosing* previous_ = nullptr;
};

class MappingTest : public ::testing::Test {
 protected:
  MappingTest() {
    tree.MakeFolder("AppData");
    SetStandaloneStart(true);
    state.live.customerType = 1;
    ForgetDebugLog();
  }
  ~MappingTest() override {
    RestartDebugLog();
    CoFreeUnusedLibraries();
  }

  // Starts the debug log afresh: the next line written creates it again.
  void ForgetDebugLog() const {
    RestartDebugLog();
    std::string path;
    WindowsPathToHost(GetDebugLogPath(), path);
    std::remove(path.c_str());
  }

  // The lines written to the debug log since it was last started (its header left out).
  std::vector<std::string> DebugLogLines() const {
    RestartDebugLog();
    std::string path;
    WindowsPathToHost(GetDebugLogPath(), path);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text.c_str());
    return texts;
  }

  CScratchTree tree;
  CScratchRegistry registry;
  CSpecialFolderOverride appData{CSIDL_APPDATA, tree.Host("AppData")};
  CStartState state;
  CScriptedMessageBox boxes;
};

// The built scripted mapping service.
const char* ScriptedMappingServiceLibrary();

// The scripted service, registered for the test, and its script.
class CScriptedMappingService {
 public:
  // Loaded by the platform's own loader, so that the library keeps its own module state.
  CScriptedMappingService() {
    const CString path = HostPathToWindows(ScriptedMappingServiceLibrary());
    EXPECT_EQ(RegisterServerLibrary(path), S_OK);
    library_ = LoadLibraryA(path);
    Script("", S_OK);
  }
  ~CScriptedMappingService() { FreeLibrary(library_); }
  CScriptedMappingService(const CScriptedMappingService&) = delete;
  CScriptedMappingService& operator=(const CScriptedMappingService&) = delete;

  void Script(const std::string& reply, HRESULT result = S_OK, bool offerInterface = true) {
    Entry<ScriptMappingServiceEntry>("ScriptMappingService")(reply.c_str(), result, offerInterface ? 1 : 0);
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    const int count = Entry<MappingCommandCountEntry>("MappingCommandCount")();
    for (int i = 0; i < count; ++i) commands.push_back(Entry<MappingCommandAtEntry>("MappingCommandAt")(i));
    return commands;
  }

 private:
  template <class Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(library_, name));
  }

  HMODULE library_ = nullptr;
};

// A reply document of the service's grammar: the command's name, a status and the further parameters, and the
// data in a CDATA section when given.
inline std::string ServiceReply(const std::string& command, const std::string& status, const std::string& data = "",
                                const std::string& errorParameters = "") {
  std::string reply = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n"
                      "<field type='Kommando'>\r\n<parameter name='Namn'>" + command + "</parameter>\r\n";
  if (!status.empty()) reply += "<parameter name='Status'>" + status + "</parameter>\r\n";
  reply += errorParameters + "</field>\r\n";
  if (!data.empty()) reply += "<field type='Data'>\r\n<parameter name='Data'><![CDATA[" + data + "]]></parameter>\r\n</field>\r\n";
  return reply + "</document>\r\n";
}
