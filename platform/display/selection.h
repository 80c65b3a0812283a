#pragma once
// Inside the display backend: the clipboard as the X selection CLIPBOARD. Text copied here is offered to the other
// programs of the display as UTF-8 (and Latin-1) text with their line ends; text that another program holds is
// fetched as UTF-8 when the program pastes. Transfers in parts (for texts larger than one request) are refused.

#include <X11/Xlib.h>

#include <string>

#include "platform/display/xatoms.h"
#include "platform/ui/clipboard.h"

class CSelectionClipboard : public CClipboardHost {
 public:
  // window is an unmapped window of ours that owns the selection and receives fetched text; lastEventTime is the
  // time of the latest input, which the selection protocol asks for.
  CSelectionClipboard(Display* display, const XAtoms& atoms, Window window, const Time* lastEventTime)
      : display_(display), atoms_(atoms), window_(window), lastEventTime_(lastEventTime) {}

  void OnClipboardChanged(const CString* text) override;
  bool FetchForeignText(CString& text) override;

  void OnRequest(const XSelectionRequestEvent& request);
  void OnCleared() { owned_ = false; }

 private:
  Time Now() const { return *lastEventTime_ ? *lastEventTime_ : CurrentTime; }
  bool Answer(const XSelectionRequestEvent& request, Atom property);
  bool Convert(Atom target, std::string& bytes, Atom& type);
  bool WaitForConversion(XEvent& event);

  Display* display_;
  XAtoms atoms_;
  Window window_;
  const Time* lastEventTime_;
  bool owned_ = false;
  bool hasText_ = false;
  std::string offered_;  // UTF-8, lines ending in a line feed
};
