// The program's start as a user waits for it: the built program launched on a display server of the bench's own,
// timed by the wall clock from the launch until its main window is on the screen and painted (the navigation
// pane, the page beside it and the status bar all drawn). A first start has a home folder with nothing in it; a
// later start finds the settings the run before it wrote. The program is closed as a user closes it, off the clock.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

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

// One pixel of the screen.
uint32_t PixelAt(Display* display, int x, int y) {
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

// Launches the program and answers how long it took to paint its main window; nothing when it never did. The
// program is then closed through its window's close request and waited for.
std::optional<double> LaunchOnce(const xtest::CVirtualServer& server, const xtest::CUser& user,
                                 const std::string& home) {
  const std::vector<std::pair<std::string, std::string>> environment{
      {"DISPLAY", server.Name()}, {"HOME", home},        {"XDG_RUNTIME_DIR", home + "/run"},
      {"XDG_DATA_HOME", ""},      {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"FJOLMAR_DATA_ROOT", ""}};
  const auto launched = LaunchClock::now();
  xtest::CChild program({FJOLMAR_PROGRAM}, environment, xtest::CChild::Errors::kDrop);
  Window main = 0;
  std::optional<double> seconds;
  while (LaunchClock::now() - launched < kLaunchPatience) {
    if (!main) {
      const std::vector<Window> shown = user.ViewableWindows(kLaunchMainTitle);
      if (!shown.empty()) main = shown.front();
    }
    if (main && MainWindowPainted(user, main)) {
      seconds = std::chrono::duration<double>(LaunchClock::now() - launched).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (main) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = main;
    close.xclient.message_type = XInternAtom(user.Get(), "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(user.Get(), "WM_DELETE_WINDOW", False));
    XSendEvent(user.Get(), main, False, NoEventMask, &close);
    XSync(user.Get(), False);
  }
  program.Wait(kLaunchPatience);
  return seconds;
}

void Launch(benchmark::State& state, bool firstStart) {
  xtest::CVirtualServer server(1024, 768);
  if (!server.Installed() || !server.Running()) {
    state.SkipWithError("Xvfb is not installed or did not start");
    return;
  }
  xtest::CUser user(server.Name());
  auto home = std::make_unique<CLaunchHome>();
  if (!firstStart && !LaunchOnce(server, user, home->Path())) {
    state.SkipWithError("the program did not paint its main window");
    return;
  }
  for (auto _ : state) {
    const std::optional<double> seconds = LaunchOnce(server, user, home->Path());
    if (!seconds) {
      state.SkipWithError("the program did not paint its main window");
      break;
    }
    state.SetIterationTime(*seconds);
    if (firstStart) home = std::make_unique<CLaunchHome>();
  }
}

void FirstStartToPaintedMainWindow(benchmark::State& state) { Launch(state, true); }
void LaterStartToPaintedMainWindow(benchmark::State& state) { Launch(state, false); }

BENCHMARK(FirstStartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LaterStartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
