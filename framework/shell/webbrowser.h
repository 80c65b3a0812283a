#pragma once
// CWebBrowser2: the page's browser control. It shows a local page (a file of the system) as its text, and a web
// address as a link that opens the desktop's browser (under the owner's name for the page, when it gave one). Like
// an embedded browser it asks before each navigation (the owner may cancel it), loads after the current message (so
// the owner's loop sees the load finish), and reports a finished load or a navigation error: a local page that is
// missing, or an address it cannot show.

#include "platform/appfw/wnd.h"

// What the owner hears of the browser.
class IWebBrowserEvents {
 public:
  virtual void OnBrowserBeforeNavigate(const char* url, BOOL* cancel) = 0;
  virtual void OnBrowserDownloadComplete() = 0;
  virtual void OnBrowserNavigateError(const char* url) = 0;

 protected:
  ~IWebBrowserEvents() = default;
};

// The message by which the browser loads what it was asked for.
inline constexpr UINT PWM_BROWSER_LOAD = 0x8000 + 0x416;

class CWebBrowser2 : public CWnd {
  DECLARE_DYNAMIC(CWebBrowser2)
 public:
  CWebBrowser2();
  ~CWebBrowser2() override;

  // Takes the place of the dialog's placeholder control of that id (its rectangle and id); false without one.
  bool Bind(CWnd* dialog, int id, IWebBrowserEvents* events);
  void Navigate(const char* url);
  // The text a web address is shown as: the page's name rather than an address that may carry a single-use login;
  // the address itself while empty.
  void SetLinkText(const CString& text) { linkText_ = text; }
  // Loads the current address again.
  void Refresh();
  // Drops a load that has not run yet.
  void Stop();
  bool GetBusy() const { return busy_; }
  const CString& GetLocationURL() const { return location_; }
  // What the browser shows: the local page's text, or the web address's link text.
  const CString& GetShownText() const { return shown_; }
  bool ShowsLink() const { return showsLink_; }
  // The link's rectangle in client coordinates; empty while no link is shown.
  RECT GetLinkRect() const { return linkRect_; }

 protected:
  LRESULT OnLoad(WPARAM, LPARAM);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Load();
  void Show(const CString& text, bool link);

  IWebBrowserEvents* events_ = nullptr;
  CString location_;
  CString shown_;
  CString linkText_;
  bool showsLink_ = false;
  bool busy_ = false;
  RECT linkRect_{};
  HFONT linkFont_ = nullptr;  // the window's font underlined, made on first use
};

// The text of an HTML page: tags dropped, block ends as line breaks, runs of blanks as one, the common character
// entities decoded to the system's 8-bit text.
CString HtmlToText(const CString& html);
