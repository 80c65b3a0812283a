#include "platform/display/selection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

#include "platform/base/codepage.h"

namespace {

constexpr auto kConversionTimeout = std::chrono::milliseconds(1000);

// The host ends lines with a line feed, the program with a carriage return and a line feed.
std::string ToHostLines(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) result += text[i];
  return result;
}

std::string ToProgramLines(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

std::string Latin1ToCp1252(const std::string& latin1) {
  std::string result;
  for (const char c : latin1) {
    const int character = UnicodeToCp1252(char32_t(static_cast<unsigned char>(c)));
    result += character >= 0 ? char(character) : '?';
  }
  return result;
}

std::string Utf8ToLatin1(const std::string& utf8) {
  std::string result;
  for (const char c : Utf8ToCp1252(utf8)) {
    const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(c));
    result += codePoint <= 0xFF ? char(codePoint) : '?';
  }
  return result;
}

}  // namespace

void CSelectionClipboard::OnClipboardChanged(const CString* text) {
  hasText_ = text != nullptr;
  offered_ = text ? ToHostLines(Cp1252ToUtf8(text->view())) : std::string();
  XSetSelectionOwner(display_, atoms_.clipboard, window_, Now());
  owned_ = XGetSelectionOwner(display_, atoms_.clipboard) == window_;
}

void CSelectionClipboard::OnRequest(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display_;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  const Atom property = request.property != None ? request.property : request.target;  // as old clients ask
  reply.property = Answer(request, property) ? property : None;
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

bool CSelectionClipboard::Answer(const XSelectionRequestEvent& request, Atom property) {
  if (request.selection != atoms_.clipboard || !owned_ || !hasText_) return false;
  if (request.target == atoms_.targets) {
    const Atom offered[] = {atoms_.targets, atoms_.utf8String, XA_STRING};
    XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 3);
    return true;
  }
  std::string bytes;
  if (request.target == atoms_.utf8String)
    bytes = offered_;
  else if (request.target == XA_STRING)
    bytes = Utf8ToLatin1(offered_);
  else
    return false;
  const size_t limit = size_t(XMaxRequestSize(display_)) * 4 - 256;
  if (bytes.size() > limit) return false;
  XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return true;
}

bool CSelectionClipboard::FetchForeignText(CString& text) {
  if (owned_) return false;
  const Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
  if (owner == None || owner == window_) return false;
  std::string bytes;
  Atom type = None;
  if (Convert(atoms_.utf8String, bytes, type) && type == atoms_.utf8String) {
    text = ToProgramLines(Utf8ToCp1252(bytes)).c_str();
    return true;
  }
  if (Convert(XA_STRING, bytes, type) && type == XA_STRING) {
    text = ToProgramLines(Latin1ToCp1252(bytes)).c_str();
    return true;
  }
  return false;
}

// Asks the owner to write the selection as the target onto our window, and reads it.
bool CSelectionClipboard::Convert(Atom target, std::string& bytes, Atom& type) {
  XDeleteProperty(display_, window_, atoms_.transfer);
  XConvertSelection(display_, atoms_.clipboard, target, atoms_.transfer, window_, Now());
  XEvent event;
  if (!WaitForConversion(event) || event.xselection.property == None) return false;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, atoms_.transfer, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success)
    return false;
  const bool complete = data && format == 8 && after == 0;
  if (complete) bytes.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return complete;
}

// The owner's answer comes as an event to our window; other events stay queued for the message loop.
bool CSelectionClipboard::WaitForConversion(XEvent& event) {
  const auto deadline = std::chrono::steady_clock::now() + kConversionTimeout;
  while (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, int(left.count()));
  }
  return true;
}
