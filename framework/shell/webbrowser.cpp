/*
 * Stands in for an embedded browser by showing local pages as plain text and web addresses as one
 * clickable link. Navigate asks the owner, stores the address and posts a message; the load that
 * follows picks the text, hands it to Show for the next paint and tells the owner how it went. The
 * busy flag links request and load: a posted message that finds it cleared does nothing, which is
 * how Stop works without taking the message back. Bind has to succeed first, because without a
 * window no load is posted.
 */
#include "framework/shell/webbrowser.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

#include "framework/services/shellhelpers.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/cursor.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CWebBrowser2, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
  ON_MESSAGE(PWM_BROWSER_LOAD, OnLoad)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr const char* kWebbrowserClassName = "FJOLMAR_BROWSER";
constexpr int kMargin = 12;
constexpr COLORREF kLinkColor = RGB(0, 0, 255);

bool RegisterBrowserClass() {
  WNDCLASS existing;
  // Registering a class name a second time fails, so a second browser in the same program must
  // find the existing class here.
  if (GetClassInfo(nullptr, kWebbrowserClassName, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kWebbrowserClassName;
  return RegisterClass(&wc) != 0;
}

bool IsWebAddress(const CString& url) {
  CString lower = url;
  lower.MakeLower();
  return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

// A path of the system: a drive letter and a colon.
bool IsLocalPath(const CString& url) {
  // The cast matters because isalpha is undefined for negative values, which 8-bit letters such as
  // å have where char is signed. A bare "C:" is too short to count as a path.
  return url.GetLength() > 2 && std::isalpha(static_cast<unsigned char>(url[0])) && url[1] == ':';
}

// False means that the path could not be translated or opened, which Load reports as a navigation
// error. An empty file counts as read and shows an empty page.
bool ReadLocalPage(const CString& path, CString& html) {
  std::string host;
  if (WindowsPathToHost(path, host) != ERROR_SUCCESS) return false;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  html = bytes.str().c_str();
  return true;
}

struct Entity {
  const char* name;
  char text;
};
// The names are compared with case, since "auml" and "Auml" are different letters. The values are
// single bytes of the 8-bit Windows character set, so this source does not depend on its own
// encoding.
constexpr Entity kEntities[] = {
    {"amp", '&'},        {"lt", '<'},          {"gt", '>'},          {"quot", '"'},        {"nbsp", ' '},
    {"auml", '\xE4'},    {"ouml", '\xF6'},     {"aring", '\xE5'},    {"Auml", '\xC4'},     {"Ouml", '\xD6'},
    {"Aring", '\xC5'},   {"eacute", '\xE9'},   {"Eacute", '\xC9'},   {"uuml", '\xFC'},     {"Uuml", '\xDC'},
};

// Tags after which the text goes on on a line of its own.
bool IsBlockTag(const std::string& tag) {
  static const char* const kBlocks[] = {"p", "/p", "br", "br/", "div", "/div", "h1", "/h1", "h2", "/h2", "li", "tr"};
  for (const char* block : kBlocks)
    if (tag == block) return true;
  return false;
}

// Allows at most one empty line between blocks and none at the start: "a</p><p>b" becomes "a", two
// line breaks and "b", and a further block tag between them would add nothing.
void AppendBreak(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) return;
  if (!text.empty()) text += '\n';
}

}  // namespace

// Works in one pass over the bytes, where each turn handles a tag, an entity or one character. A
// "<" that is never closed ends the text there.
CString HtmlToText(const CString& html) {
  const std::string source = html.c_str();
  std::string text;
  bool skip = false;  // inside head, script or style
  for (size_t i = 0; i < source.size();) {
    const char c = source[i];
    if (c == '<') {
      const size_t end = source.find('>', i);
      if (end == std::string::npos) break;
      std::string tag;
      // The name stops at the first blank, so attributes are ignored and "<BR />" gives "br";
      // "<br/>" gives "br/", which is why the block list holds both.
      for (size_t j = i + 1; j < end && !std::isspace(static_cast<unsigned char>(source[j])); ++j)
        tag += char(std::tolower(static_cast<unsigned char>(source[j])));
      if (tag == "head" || tag == "script" || tag == "style") skip = true;
      if (tag == "/head" || tag == "/script" || tag == "/style") skip = false;
      if (!skip && IsBlockTag(tag)) AppendBreak(text);
      i = end + 1;
      continue;
    }
    if (skip) {
      ++i;
      continue;
    }
    if (c == '&') {
      const size_t end = source.find(';', i);
      bool decoded = false;
      // The length limit keeps a lone "&" from pairing with a distant semicolon. An entity that is
      // not in the table, such as "&#228;", stays in the text as written, because the "&" is then
      // copied like any other character.
      if (end != std::string::npos && end - i < 10) {
        const std::string name = source.substr(i + 1, end - i - 1);
        for (const Entity& entity : kEntities)
          if (name == entity.name) {
            text += entity.text;
            decoded = true;
          }
      }
      if (decoded) {
        i = end + 1;
        continue;
      }
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      // Line breaks and indentation of the source end up here too, so they never give more than
      // one blank, and none at the start of a line.
      if (!text.empty() && text.back() != ' ' && text.back() != '\n') text += ' ';
    } else {
      text += c;
    }
    ++i;
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return CString(text.c_str());
}

CWebBrowser2::CWebBrowser2() = default;

CWebBrowser2::~CWebBrowser2() {
  if (linkFont_) DeleteObject(linkFont_);
}

bool CWebBrowser2::Bind(CWnd* dialog, int id, IWebBrowserEvents* events) {
  events_ = events;
  CWnd* placeholder = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!placeholder || !RegisterBrowserClass()) return false;
  // Rectangle and font must be taken before the placeholder is destroyed. The new window gets the
  // same id, so the dialog's lookups by id find the browser afterwards.
  RECT rect{};
  placeholder->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  const HFONT font = placeholder->GetFont();
  placeholder->DestroyWindow();
  if (!CreateEx(0, kWebbrowserClassName, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, dialog->m_hWnd, HMENU(intptr_t(id))))
    return false;
  if (font) SetFont(font, FALSE);
  return true;
}

void CWebBrowser2::Navigate(const char* url) {
  BOOL cancel = FALSE;
  // The owner is asked before anything changes, so a cancelled navigation leaves the current
  // address and a waiting load as they were.
  if (events_) events_->OnBrowserBeforeNavigate(url, &cancel);
  if (cancel || !m_hWnd) return;
  // Only the latest address is kept: after Navigate to A and then B within one message, the first
  // posted load shows B and the second finds nothing to do.
  location_ = url;
  busy_ = true;
  PostMessage(PWM_BROWSER_LOAD, 0, 0);
}

void CWebBrowser2::Refresh() {
  if (location_.IsEmpty() || !m_hWnd) return;
  busy_ = true;
  PostMessage(PWM_BROWSER_LOAD, 0, 0);
}

void CWebBrowser2::Stop() { busy_ = false; }

LRESULT CWebBrowser2::OnLoad(WPARAM, LPARAM) {
  if (busy_) Load();  // a stopped load, or one that a later request already did, does nothing
  return 0;
}

void CWebBrowser2::Load() {
  // Cleared before the owner is called, so that a navigation started from a callback, such as one
  // to an error page, sets the flag anew and is not lost. The address is copied for the same
  // reason, as that navigation replaces location_.
  busy_ = false;
  const CString url = location_;
  CString html;
  if (IsWebAddress(url)) {
    Show(linkText_.IsEmpty() ? url : linkText_, true);
  } else if (IsLocalPath(url) && ReadLocalPage(url, html)) {
    Show(HtmlToText(html), false);
  } else {
    // The old page is blanked before the error is reported, so it does not stay visible under a
    // failed address if the owner shows nothing else.
    Show(CString(), false);
    if (events_) events_->OnBrowserNavigateError(url);
    return;
  }
  if (events_) events_->OnBrowserDownloadComplete();
}

void CWebBrowser2::Show(const CString& text, bool link) {
  shown_ = text;
  showsLink_ = link;
  // Until the next paint has measured the new text the rectangle is empty, and a click hits no
  // link.
  linkRect_ = RECT{};
  Invalidate();
}

void CWebBrowser2::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HFONT font = GetFont();
  if (!font) font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  // Made once from the font in use at the first painted link and kept until the destructor deletes
  // it.
  if (showsLink_ && !linkFont_) {
    LOGFONTA description{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(font), sizeof description, &description);
    description.lfUnderline = 1;
    linkFont_ = CreateFontIndirectA(&description);
  }
  const HFONT old = SelectObject(dc, showsLink_ && linkFont_ ? linkFont_ : font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, showsLink_ ? kLinkColor : GetSysColor(COLOR_WINDOWTEXT));
  RECT area{client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom - kMargin};
  const UINT format = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
  if (showsLink_) {
    // DT_CALCRECT only measures and shrinks the rectangle it is given, so it works on a copy. The
    // same format flags make the measured wrapping match the drawn text, and only that text is
    // clickable, not the whole window.
    RECT measured = area;
    DrawTextA(dc, shown_, shown_.GetLength(), &measured, format | DT_CALCRECT);
    linkRect_ = measured;
  }
  DrawTextA(dc, shown_, shown_.GetLength(), &area, format);
  SelectObject(dc, old);
  EndPaint(m_hWnd, &paint);
}

void CWebBrowser2::OnLButtonDown(UINT, CPoint point) {
  // Opens the stored address, not the shown text, which may be just the owner's name for the page.
  if (showsLink_ && PtInRect(&linkRect_, point)) OpenUrl(location_);
}
