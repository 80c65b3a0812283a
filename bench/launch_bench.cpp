// The program's start as a user waits for it: the built program launched on a display server of the bench's own,
// timed by the wall clock from the launch until its main window is on the screen and painted (the navigation
// pane, the page beside it and the status bar all drawn). A first start has a home folder with nothing in it; a
// later start finds the settings the run before it wrote. The program is closed as a user closes it, off the clock.
// Each start is paired with the start of a trivial X client (xmessage) to its mapped window on the same server, so
// that the ratio between them holds when the machine's speed drifts (counters trivial_ms and ratio). The goals: a
// start in under 150 ms (goal_ms), and at most twice the trivial client's (goal_ratio).
//
// The server's display number is FJOLMAR_BENCH_DISPLAY (":57" or "57") when set, else the first free one; the
// label says which. A number that another server has taken puts the bench on that server, among other programs'
// windows, even another start of the program's: the launched program's windows are those that came after its
// launch. FJOLMAR_BENCH_PROGRAM names another build of the program to start, to compare two builds.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/xserver.h"

namespace {

using LaunchClock = std::chrono::steady_clock;

constexpr char kLaunchMainTitle[] = "Zelko Fjolmar";
constexpr uint32_t kLaunchNavigationPane = 0xD9DFE4;  // the navigation tree's background below its entries
constexpr auto kLaunchPatience = std::chrono::seconds(20);
constexpr char kTrivialTitle[] = "fjolmar-bench-trivial";

// Xvfb on the display number given in the environment, or on the first free one.
class CLaunchServer {
 public:
  CLaunchServer() {
    const char* given = std::getenv("FJOLMAR_BENCH_DISPLAY");
    if (!given || !*given) {
      found_ = std::make_unique<xtest::CVirtualServer>(1024, 768);
      if (found_->Installed() && found_->Running()) name_ = found_->Name();
      return;
    }
    name_ = given[0] == ':' ? given : std::string(":") + given;
    server_ = std::make_unique<xtest::CChild>(
        std::vector<std::string>{"Xvfb", name_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        std::vector<std::pair<std::string, std::string>>{}, xtest::CChild::Errors::kDrop);
    const auto deadline = LaunchClock::now() + std::chrono::seconds(10);
    while (LaunchClock::now() < deadline) {
      if (Display* display = XOpenDisplay(name_.c_str())) {
        XCloseDisplay(display);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    name_.clear();  // the number is taken, or Xvfb is missing
  }
  bool Running() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }
  std::string Label() const {
    return "display " + name_ + (found_ ? " (found free)" : " (given in FJOLMAR_BENCH_DISPLAY)");
  }

 private:
  std::unique_ptr<xtest::CVirtualServer> found_;
  std::unique_ptr<xtest::CChild> server_;
  std::string name_;
};

std::string LaunchedProgram() {
  const char* other = std::getenv("FJOLMAR_BENCH_PROGRAM");
  return other && *other ? other : FJOLMAR_PROGRAM;
}

// A home folder of the bench's own that goes with it.
class CLaunchHome {
 public:
  CLaunchHome() {
    char pattern[] = "/tmp/fjolmar-launch-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) path_ = made;
    std::filesystem::create_directories(path_ + "/run");
    ::chmod((path_ + "/run").c_str(), 0700);
  }
  ~CLaunchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CLaunchHome(const CLaunchHome&) = delete;
  CLaunchHome& operator=(const CLaunchHome&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// One pixel of the screen; black off the screen, where asking would be an error that ends the bench (a window of
// another program may lie partly off it).
uint32_t PixelAt(Display* display, int x, int y) {
  const int screen = DefaultScreen(display);
  if (x < 0 || y < 0 || x >= DisplayWidth(display, screen) || y >= DisplayHeight(display, screen)) return 0;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (xtest::Channel(pixel, visual->red_mask) << 16) | (xtest::Channel(pixel, visual->green_mask) << 8) |
         xtest::Channel(pixel, visual->blue_mask);
}

// The main window is mapped and painted: the navigation pane's background shows low in the pane, and the caption,
// the page and the status bar are no longer the server's bare black.
bool MainWindowPainted(const xtest::CUser& user, Window main) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(user.Get(), main, &attributes) || attributes.map_state != IsViewable) return false;
  const xtest::CUser::Place at = user.Origin(main);
  const int w = attributes.width, h = attributes.height;
  if (PixelAt(user.Get(), at.x + 60, at.y + h - 80) != kLaunchNavigationPane) return false;
  const std::pair<int, int> drawn[] = {{w / 2, 8}, {w - 60, h / 2}, {w / 2, h - 12}, {w - 8, h - 8}};
  for (const auto& [x, y] : drawn)
    if (PixelAt(user.Get(), at.x + x, at.y + y) == 0x000000) return false;
  return true;
}

// Asks the window to close, as its close box does.
void AskToClose(const xtest::CUser& user, Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(user.Get(), "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(XInternAtom(user.Get(), "WM_DELETE_WINDOW", False));
  XSendEvent(user.Get(), window, False, NoEventMask, &close);
  XSync(user.Get(), False);
}

// The windows of the program's title that were not on the display before its launch: on a display that other
// programs use, one of them (another start of the program) may carry the same title, and is none of the bench's.
std::vector<Window> LaunchedWindows(const xtest::CUser& user, const std::vector<Window>& earlier) {
  std::vector<Window> launched = user.ViewableWindowsTitled(
      [](const char* title) { return std::string(title).rfind(kLaunchMainTitle, 0) == 0; });
  std::erase_if(launched, [&](Window window) {
    return std::find(earlier.begin(), earlier.end(), window) != earlier.end();
  });
  return launched;
}

// The launched program's windows other than the main window: the welcome dialog a start without a closing shows
// over it.
std::vector<Window> OtherWindows(const xtest::CUser& user, Window main, const std::vector<Window>& earlier) {
  std::vector<Window> others = LaunchedWindows(user, earlier);
  others.erase(std::remove(others.begin(), others.end(), main), others.end());
  return others;
}

// Closes the program as a user does: a modal dialog over the main window keeps the main window from closing, so
// the dialogs go first, the topmost first, each waited for; then the main window.
void CloseAsAUserDoes(const xtest::CUser& user, Window main, const std::vector<Window>& earlier) {
  const auto deadline = LaunchClock::now() + kLaunchPatience;
  for (std::vector<Window> others = OtherWindows(user, main, earlier);
       !others.empty() && LaunchClock::now() < deadline; others = OtherWindows(user, main, earlier)) {
    const Window dialog = others.back();
    AskToClose(user, dialog);
    while (LaunchClock::now() < deadline) {
      const std::vector<Window> left = OtherWindows(user, main, earlier);
      if (std::find(left.begin(), left.end(), dialog) == left.end()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  AskToClose(user, main);
}

// Launches the program and answers how long it took to paint its main window; nothing when it never did. The
// program is then closed through its window's close request and waited for.
std::optional<double> LaunchOnce(const CLaunchServer& server, const xtest::CUser& user, const std::string& home) {
  const std::vector<std::pair<std::string, std::string>> environment{
      {"DISPLAY", server.Name()}, {"HOME", home},        {"XDG_RUNTIME_DIR", home + "/run"},
      {"XDG_DATA_HOME", ""},      {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"FJOLMAR_DATA_ROOT", ""}};
  const std::vector<Window> earlier = user.ViewableWindowsTitled([](const char*) { return true; });
  const auto launched = LaunchClock::now();
  xtest::CChild program({LaunchedProgram()}, environment, xtest::CChild::Errors::kDrop);
  Window main = 0;
  std::optional<double> seconds;
  while (LaunchClock::now() - launched < kLaunchPatience) {
    for (const Window shown : user.ViewableWindows(kLaunchMainTitle)) {
      if (main) break;
      if (std::find(earlier.begin(), earlier.end(), shown) == earlier.end()) main = shown;
    }
    if (main && MainWindowPainted(user, main)) {
      seconds = std::chrono::duration<double>(LaunchClock::now() - launched).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (main) CloseAsAUserDoes(user, main, earlier);
  program.Wait(kLaunchPatience);
  return seconds;
}

// The trivial client to its mapped and drawn window, in seconds; it is ended off the clock.
std::optional<double> LaunchTrivialOnce(const CLaunchServer& server, const xtest::CUser& user) {
  const auto launched = LaunchClock::now();
  xtest::CChild client({"xmessage", "-title", kTrivialTitle, "-center", "OK"}, {{"DISPLAY", server.Name()}},
                       xtest::CChild::Errors::kDrop);
  while (LaunchClock::now() - launched < kLaunchPatience) {
    const std::vector<Window> shown = user.ViewableWindows(kTrivialTitle);
    if (!shown.empty()) {
      const xtest::CUser::Place at = user.Origin(shown.front());
      if (PixelAt(user.Get(), at.x + 2, at.y + 2) != 0x000000)
        return std::chrono::duration<double>(LaunchClock::now() - launched).count();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return std::nullopt;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Launch(benchmark::State& state, bool firstStart) {
  const CLaunchServer server;
  if (!server.Running()) {
    state.SkipWithError("Xvfb is not installed or did not start on its display");
    return;
  }
  state.SetLabel(server.Label());
  xtest::CUser user(server.Name());
  auto home = std::make_unique<CLaunchHome>();
  if (!firstStart && !LaunchOnce(server, user, home->Path())) {
    state.SkipWithError("the program did not paint its main window");
    return;
  }
  std::vector<double> program, trivial;
  for (auto _ : state) {
    const std::optional<double> seconds = LaunchOnce(server, user, home->Path());
    if (!seconds) {
      state.SkipWithError("the program did not paint its main window");
      break;
    }
    state.SetIterationTime(*seconds);
    program.push_back(*seconds);
    state.PauseTiming();
    if (const std::optional<double> bare = LaunchTrivialOnce(server, user)) trivial.push_back(*bare);
    if (firstStart) home = std::make_unique<CLaunchHome>();
    state.ResumeTiming();
  }
  state.counters["median_ms"] = Median(program) * 1000;
  state.counters["goal_ms"] = 150;
  if (trivial.empty()) return;
  state.counters["trivial_ms"] = Median(trivial) * 1000;
  state.counters["ratio"] = Median(program) / Median(trivial);
  state.counters["goal_ratio"] = 2;
}

void FirstStartToPaintedMainWindow(benchmark::State& state) { Launch(state, true); }
void LaterStartToPaintedMainWindow(benchmark::State& state) { Launch(state, false); }

BENCHMARK(FirstStartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LaterStartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
