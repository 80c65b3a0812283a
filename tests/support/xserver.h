#pragma once
// For the screen tests: a display server of their own (Xvfb on a free display number), a program started on it
// with its output read back, and a client of the server that looks at the screen, types and clicks as a user does
// (through the server's test extension), and holds or reads the clipboard selection.

#include <cstdio>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"

namespace xtest {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);
// A server starts slowly on a busy machine: it compiles its keyboard map with a program of its own first.
constexpr auto kServerStartPatience = std::chrono::seconds(60);

inline bool IsOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Reads what a child writes until it closes the pipe, or the patience runs out.
inline std::string ReadAll(int fd, Clock::duration patience = kPatience) {
  std::string text;
  const auto deadline = Clock::now() + patience;
  char buffer[256];
  while (Clock::now() < deadline) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, 100) <= 0) continue;
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, size_t(count));
  }
  return text;
}

// A child process whose standard output is read through a pipe; killed when still running at the end.
class CChild {
 public:
  // Standard error stays the test's, is dropped, or joins the output that the test reads.
  enum class Errors { kKeep, kDrop, kRead };
  CChild(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env,
         bool keepStderr = true)
      : CChild(arguments, env, keepStderr ? Errors::kKeep : Errors::kDrop) {}
  CChild(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env,
         Errors errors) {
    int output[2];
    if (::pipe(output) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(output[1], STDOUT_FILENO);
      if (errors == Errors::kRead) ::dup2(output[1], STDERR_FILENO);
      ::close(output[0]);
      ::close(output[1]);
      if (errors == Errors::kDrop) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
      }
      for (const auto& [name, value] : env) {
        if (value.empty())
          ::unsetenv(name.c_str());
        else
          ::setenv(name.c_str(), value.c_str(), 1);
      }
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(output[1]);
    output_ = output[0];
  }
  ~CChild() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }
  CChild(const CChild&) = delete;
  CChild& operator=(const CChild&) = delete;

  int Output() const { return output_; }
  bool Started() const { return pid_ > 0; }
  // Ends the child at once, as a crash or a pulled plug ends a program; Wait then reaps it.
  void Kill() const {
    if (pid_ > 0 && !exited_) ::kill(pid_, SIGKILL);
  }

  // The exit code, or nothing when the child is still running after the patience.
  std::optional<int> Wait(Clock::duration patience = kPatience) {
    const auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
};

// Xvfb on the first free display number, which it reports itself.
class CVirtualServer {
 public:
  CVirtualServer(int width, int height, int depth = 24) {
    if (!IsOnPath("Xvfb")) return;
    int numberPipe[2];
    if (::pipe(numberPipe) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                                             screen, "-nolisten", "tcp"},
                    std::vector<std::pair<std::string, std::string>>{}, false);
    ::close(numberPipe[1]);
    std::string number;
    const auto deadline = Clock::now() + kServerStartPatience;
    char c = 0;
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
      pollfd readable{numberPipe[0], POLLIN, 0};
      if (::poll(&readable, 1, 100) <= 0) continue;
      if (::read(numberPipe[0], &c, 1) != 1) break;  // the server ended without a display
      number += c;
    }
    ::close(numberPipe[0]);
    if (!number.empty() && number.back() == '\n') name_ = ":" + number.substr(0, number.size() - 1);
  }

  bool Installed() const { return server_.has_value(); }
  // Ends the server, as a user's session ends under the programs still connected to it.
  void Stop() { server_.reset(); }
  bool Running() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }

 private:
  std::optional<CChild> server_;
  std::string name_;
};

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, rows from the top
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint32_t RgbOfColorref(uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// One colour channel of a server pixel, by the visual's mask, as 8 bits.
inline uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long maximum = mask >> shift;
  return uint32_t(((pixel & mask) >> shift) * 255 / maximum);
}

// A client of the server that acts as the user and as other programs.
class CUser {
 public:
  explicit CUser(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (display_) window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // A window of the program can go between listing the windows and asking about one (a dialog closing): the
    // answer is then empty instead of an error that would end the test.
    const XErrorHandler previous = XSetErrorHandler(&IgnoreVanishedWindow);
    if (previous != &IgnoreVanishedWindow) OtherErrors() = previous;
  }
  ~CUser() {
    if (display_) XCloseDisplay(display_);
  }
  CUser(const CUser&) = delete;
  CUser& operator=(const CUser&) = delete;

  Display* Get() const { return display_; }

  static XErrorHandler& OtherErrors() {
    static XErrorHandler handler = nullptr;
    return handler;
  }
  static int IgnoreVanishedWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return OtherErrors() ? OtherErrors()(display, error) : 0;
  }

  // The viewable top-level window with this title (Latin-1), waited for.
  Window WaitForWindow(const std::string& latin1Title) const {
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
      if (const Window found = FindWindow(latin1Title)) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // Every viewable top-level window with this title (Latin-1), bottom first: the title alone, or followed by " - "
  // and the document the window shows, as a main window's caption names its open file.
  std::vector<Window> ViewableWindows(const std::string& latin1Title) const {
    const std::string withDocument = latin1Title + " - ";
    return ViewableWindowsTitled([&](const char* name) {
      return latin1Title == name || std::string(name).rfind(withDocument, 0) == 0;
    });
  }
  // Every viewable top-level window with exactly this title (Latin-1), bottom first.
  std::vector<Window> ViewableWindowsTitledExactly(const std::string& latin1Title) const {
    return ViewableWindowsTitled([&](const char* name) { return latin1Title == name; });
  }
  // The same for titles that begin with the text, such as a caption that goes on with a date.
  std::vector<Window> ViewableWindowsTitledFrom(const std::string& latin1Start) const {
    return ViewableWindowsTitled([&](const char* name) { return std::string(name).rfind(latin1Start, 0) == 0; });
  }
  template <class TitleTest>
  std::vector<Window> ViewableWindowsTitled(const TitleTest& titleFits) const {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      char* name = nullptr;
      if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
          XFetchName(display_, children[i], &name) && name && titleFits(name))
        found.push_back(children[i]);
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
  };
  Place Origin(Window window) const {
    Place place;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &place.x, &place.y, &child);
    return place;
  }

  // Presses the left button at one point, moves to the other with it held, and lets go there.
  void Drag(int fromX, int fromY, int toX, int toY) const {
    const int screen = DefaultScreen(display_);
    XTestFakeMotionEvent(display_, screen, fromX, fromY, 0);
    XTestFakeButtonEvent(display_, Button1, True, 0);
    XTestFakeMotionEvent(display_, screen, (fromX + toX) / 2, (fromY + toY) / 2, 20);
    XTestFakeMotionEvent(display_, screen, toX, toY, 20);
    XTestFakeButtonEvent(display_, Button1, False, 20);
    XSync(display_, False);
  }

  Pixels Screenshot() const {
    const int screen = DefaultScreen(display_);
    return ScreenPart(0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen));
  }

  // The pixels of a part of the screen, which lies wholly on it.
  Pixels ScreenPart(int left, int top, int width, int height) const {
    const int screen = DefaultScreen(display_);
    Pixels pixels{width, height, {}};
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, unsigned(pixels.width),
                              unsigned(pixels.height), AllPlanes, ZPixmap);
    if (!image) return Pixels{};
    const Visual* visual = DefaultVisual(display_, screen);
    pixels.rgb.resize(size_t(pixels.width) * size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        pixels.rgb[size_t(y) * size_t(pixels.width) + size_t(x)] = (Channel(pixel, visual->red_mask) << 16) |
                                                                    (Channel(pixel, visual->green_mask) << 8) |
                                                                    Channel(pixel, visual->blue_mask);
      }
    XDestroyImage(image);
    return pixels;
  }

  // Moves and sizes a top-level window as a window manager does when the user drags its frame.
  void MoveResize(Window window, int x, int y, int width, int height) const {
    XMoveResizeWindow(display_, window, x, y, unsigned(width), unsigned(height));
    XSync(display_, False);
  }

  // Waits until the program showing the window has taken everything the server sent it before now, the keys just
  // pressed among it: a spot of the window is covered by a window of the test's own and uncovered again, and the
  // program draws the spot anew only after reading the events that came before its exposure. A key whose handling
  // lets the program draw before the next one is handled may leave later keys waiting in the program's queue: what
  // they type is read on the screen. True once the spot is drawn or the window has gone; false when neither came
  // within the patience.
  bool CaughtUp(Window window, Clock::duration patience = kPatience) const {
    const auto deadline = Clock::now() + patience;
    const auto gone = [&] {
      XWindowAttributes attributes{};
      return !XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable;
    };
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return true;
    constexpr int kSpot = 4;
    const Place origin = Origin(window);
    const int left = origin.x + attributes.width / 2, top = origin.y + attributes.height / 2;
    const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    XSetWindowAttributes cover{};
    cover.override_redirect = True;
    cover.background_pixel = visual->red_mask | visual->blue_mask;  // magenta, which no window of the program shows
    const Window spot = XCreateWindow(display_, DefaultRootWindow(display_), left, top, kSpot, kSpot, 0,
                                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                      &cover);
    const auto magenta = [&] {
      const Pixels part = ScreenPart(left, top, kSpot, kSpot);
      return part.rgb.empty() ? 0 : int(std::count(part.rgb.begin(), part.rgb.end(), 0xFF00FFu));
    };
    // The server paints the spot as it maps it; a window of the program mapped meanwhile over it shows the
    // program has gone on past what was sent.
    XMapRaised(display_, spot);
    XSync(display_, False);
    const bool covered = magenta() == kSpot * kSpot;
    XDestroyWindow(display_, spot);
    XSync(display_, False);
    if (!covered) return true;
    for (;;) {
      if (gone() || magenta() == 0) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Waits until the screen satisfies the condition; answers the last screenshot taken.
  Pixels WaitForScreen(const std::function<bool(const Pixels&)>& condition) const {
    const auto deadline = Clock::now() + kPatience;
    Pixels pixels = Screenshot();
    while (!condition(pixels) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      pixels = Screenshot();
    }
    return pixels;
  }

  // Gives keys of their own to the Swedish letters, which the server's default keyboard lacks.
  void AddSwedishLetterKeys() const {
    const KeySym letters[][2] = {{XK_aring, XK_Aring}, {XK_adiaeresis, XK_Adiaeresis}, {XK_odiaeresis, XK_Odiaeresis}};
    int first = 0, last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int next = last;
    for (const auto& pair : letters) {
      while (next > first && XkbKeycodeToKeysym(display_, KeyCode(next), 0, 0) != NoSymbol) --next;
      KeySym symbols[2] = {pair[0], pair[1]};
      XChangeKeyboardMapping(display_, next, 2, symbols, 1);
      --next;
    }
    XSync(display_, False);
  }

  // Types Windows-1252 text of Latin-1 characters (whose key symbols are their code points), with Shift where a
  // character is a key's second symbol.
  void Type(const char* cp1252) const {
    for (const char* p = cp1252; *p; ++p) Press(KeySym(Cp1252ToUnicode(static_cast<unsigned char>(*p))));
  }

  // Presses a key, with the modifier keys held.
  void Press(KeySym symbol, std::initializer_list<KeySym> modifiers = {}) const {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
    std::vector<KeyCode> held;
    for (const KeySym modifier : modifiers) held.push_back(XKeysymToKeycode(display_, modifier));
    if (shifted) held.push_back(XKeysymToKeycode(display_, XK_Shift_L));
    for (const KeyCode key : held) XTestFakeKeyEvent(display_, key, True, 0);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    for (auto key = held.rbegin(); key != held.rend(); ++key) XTestFakeKeyEvent(display_, *key, False, 0);
    XSync(display_, False);
  }

  void MoveTo(int x, int y) const {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
    XSync(display_, False);
  }

  // A click of its own. One at the spot of the last click, sooner than the program's double-click time, would be
  // taken as the second half of a double click: it waits until that time has passed since the last, as a user's
  // separate click does.
  void Click(int x, int y, unsigned button = Button1) const {
    WaitOutDoubleClickAt(x, y);
    PressAndRelease(x, y, button);
    lastClick_ = LastClick{x, y, Clock::now()};
  }

  // Two presses as quick as a user's double click.
  void DoubleClick(int x, int y) const {
    WaitOutDoubleClickAt(x, y);
    PressAndRelease(x, y, Button1);
    PressAndRelease(x, y, Button1);
    lastClick_.reset();  // the pair is spent: a click after it starts anew
  }

  // Presses as quick as a user's repeated clicks, one at each spot (x, y) in turn: each follows the last within
  // the double-click time, as a hand clicking fast drifts a little.
  void QuickClicks(const std::vector<std::pair<int, int>>& spots) const {
    if (spots.empty()) return;
    WaitOutDoubleClickAt(spots.front().first, spots.front().second);
    for (const auto& [x, y] : spots) PressAndRelease(x, y, Button1);
    lastClick_.reset();
  }

  // The text of the clipboard selection as UTF-8, asked of its owner; nothing when none answers.
  std::optional<std::string> ClipboardText() const {
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom property = XInternAtom(display_, "SCREEN_TEST_PASTE", False);
    XConvertSelection(display_, clipboard, utf8, property, window_, CurrentTime);
    XFlush(display_);
    XEvent event;
    const auto deadline = Clock::now() + kPatience;
    while (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
      if (Clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (event.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window_, property, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after,
                       &data);
    std::string text = data && type == utf8 ? std::string(reinterpret_cast<const char*>(data), count) : "";
    if (data) XFree(data);
    return text;
  }

  // The window that has the keyboard: what is typed now goes to it.
  Window KeyboardWindow() const {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return focus;
  }

  Window SelectionOwner() const {
    return XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False));
  }

 private:
  Window FindWindow(const std::string& latin1Title) const {
    const std::vector<Window> found = ViewableWindows(latin1Title);
    return found.empty() ? 0 : found.front();
  }

  void PressAndRelease(int x, int y, unsigned button) const {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
    XTestFakeButtonEvent(display_, button, True, 0);
    XTestFakeButtonEvent(display_, button, False, 0);
    XSync(display_, False);
  }

  // The program pairs two presses up to 500 ms and 2 pixels apart; the margin covers the clocks' difference.
  void WaitOutDoubleClickAt(int x, int y) const {
    constexpr auto kDoubleClickTime = std::chrono::milliseconds(650);
    constexpr int kDoubleClickDistance = 4;
    if (!lastClick_ || std::abs(x - lastClick_->x) > kDoubleClickDistance ||
        std::abs(y - lastClick_->y) > kDoubleClickDistance)
      return;
    std::this_thread::sleep_until(lastClick_->at + kDoubleClickTime);
  }

  struct LastClick {
    int x = 0, y = 0;
    Clock::time_point at;
  };
  Display* display_;
  Window window_ = 0;
  mutable std::optional<LastClick> lastClick_;
};

// Another program of the display that holds the clipboard with a UTF-8 text, answering requests from a thread.
class CClipboardOwner {
 public:
  CClipboardOwner(const std::string& displayName, std::string utf8) : text_(std::move(utf8)) {
    display_ = XOpenDisplay(displayName.c_str());
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    XSync(display_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CClipboardOwner() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (display_) XCloseDisplay(display_);
  }
  CClipboardOwner(const CClipboardOwner&) = delete;
  CClipboardOwner& operator=(const CClipboardOwner&) = delete;

  int Requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd readable{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&readable, 1, 50);
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) Answer(event.xselectionrequest);
      }
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
    ++requests_;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (request.target == utf8_) {
      XChangeProperty(display_, request.requestor, request.property, utf8_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
      reply.property = request.property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display_);
  }

  std::string text_;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom clipboard_ = 0;
  Atom utf8_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

inline bool WritePng(const Pixels& pixels, const std::string& path) {
  std::vector<uint32_t> copy = pixels.rgb;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.data()),
                                                                 CAIRO_FORMAT_RGB24, pixels.width, pixels.height,
                                                                 pixels.width * 4);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace xtest
