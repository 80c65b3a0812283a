// The in-process part of the start-up to the main window, headless: a test start ("-sim") over an empty data
// folder, with the navigation pane and the information page shown, and every message it posts handled. The scratch
// drive, the profile and the application object are made before the clock runs; the windows are closed after it
// stops. What a user waits for, the launch of the program to its painted window, is timed in launch_bench.cpp.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>

#include "app/fjolmarapp.h"
#include "closing/settings/appfolders.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/specialfolders.h"
#include "platform/ui/message.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/scratchtree.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

// A user's empty machine: the program's folders on a scratch drive C:, nothing in the data folder.
class CEmptyMachine {
 public:
  CEmptyMachine() {
    CApplicationProfile profile;
    profile.iniPath = "C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\FJOLMAR.INI";
    SetApplicationProfile(profile);
    tree_.MakeFolder("Users/eva/AppData/KAXO/KAXO Fjolmar");
    tree_.MakeFolder("Prov");
    tree_.MakeFolder("run");
    ::chmod(ChannelFolder().c_str(), 0700);  // the single-instance channel's folder is the user's own
    SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
    ForgetRememberedPaths();
  }
  ~CEmptyMachine() {
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
  }
  std::string ChannelFolder() const { return tree_.Host("run"); }

 private:
  CScratchTree tree_;
  CSpecialFolderOverride appData_{CSIDL_APPDATA, tree_.Host("Users/eva/AppData")};
  CSpecialFolderOverride documents_{CSIDL_PERSONAL, tree_.Host("Users/eva/Dokument")};
  CSpecialFolderOverride common_{CSIDL_COMMON_APPDATA, tree_.Host("ProgramData")};
};

void CloseAll(CFjolmarApp& app) {
  if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
  for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
  PumpWaitingMessages();
}

void StartToMainWindow(benchmark::State& state) {
  CScriptedMessageBox boxes;  // a box would wait for the user: it is answered and counted instead
  size_t boxesShown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto machine = std::make_unique<CEmptyMachine>();
    auto app = std::make_unique<CFjolmarApp>();
    app->m_lpCmdLine = "-sim C:\\Prov";
    app->SetInstanceChannelFolder(machine->ChannelFolder().c_str());
    state.ResumeTiming();
    const BOOL started = app->InitInstance();
    PumpWaitingMessages();
    state.PauseTiming();
    if (!started || !app->m_pMainWnd || !IsWindowVisible(app->m_pMainWnd->m_hWnd)) {
      state.SkipWithError("the program did not reach its main window");
      break;
    }
    CloseAll(*app);
    app.reset();
    machine.reset();
    state.ResumeTiming();
  }
  boxesShown = boxes.Boxes().size();
  state.counters["boxes"] = double(boxesShown);
}
BENCHMARK(StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
