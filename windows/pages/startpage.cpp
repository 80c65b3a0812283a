/*
 * Turns clicks on a start page's headings and pictures into page changes and keeps its status
 * lines current. A derived page passes its link and picture tables to the constructor and
 * overrides Refresh, which every update path ends in. Link clicks arrive as a message and stop at
 * the closing test; picture clicks arrive as button commands and do not.
 */
#include "windows/dialogs/buttonpictures.h"
#include "windows/pages/startpage.h"

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/shell/dialogview.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr char kNoClosingLoaded[] = "Det finns inget fjolmar inläst. Öppna eller skapa ett nytt fjolmar under Arkivmenyn";

}  // namespace

// A document can exist with no closing in it, so a test of GetBokfData alone is not enough.
CBokfData* GetLoadedClosing() {
  CBokfData* document = GetBokfData();
  return document && document->IsClosingLoaded() ? document : nullptr;
}

IMPLEMENT_DYNAMIC(CStartPageBase, CBaseDialog2)

BEGIN_MESSAGE_MAP(CStartPageBase, CBaseDialog2)
  ON_MESSAGE(PWM_TEXT_BUTTON_COMMAND, OnLinkClicked)
  ON_MESSAGE(PWM_VIEW_BROADCAST, OnBroadcastMessage)
  ON_COMMAND(ID_REFRESH_START_PAGE, OnRefreshCommand)
END_MESSAGE_MAP()

CStartPageBase::CStartPageBase(UINT templateId, const StartPageLink* links, const StartPageLink* pictures,
                               bool refreshOnBroadcast)
    : CBaseDialog2(templateId, nullptr), links_(links), pictures_(pictures), refreshOnBroadcast_(refreshOnBroadcast) {}

BOOL CStartPageBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  for (const StartPageLink* picture = pictures_; picture && picture->controlId != -1; ++picture)
    if (picture->controlId == int(LOWORD(wParam)) && HIWORD(wParam) == BN_CLICKED) {
      NavigateToPage(picture->pageId, true);
      return TRUE;
    }
  return CBaseDialog2::OnCommand(wParam, lParam);
}

BOOL CStartPageBase::OnInitDialog() {
  EnsureButtonPictures();
  CBaseDialog2::OnInitDialog();
  // Comes after the base class has set the dialog up, and reaches the derived page's override.
  Refresh();
  return TRUE;
}

// Neither argument is read: whichever control was committed, all status lines are filled anew.
LRESULT CStartPageBase::OnCtrlCommitted(WPARAM, LPARAM) {
  Refresh();
  return 0;
}

void CStartPageBase::SetText(int controlId, const char* text) {
  if (HWND control = ::GetDlgItem(m_hWnd, controlId)) ::SetWindowText(control, text);
}

// The table goes first; an id it lacks goes to OnOwnLink, whose answer is not used.
LRESULT CStartPageBase::OnLinkClicked(WPARAM wParam, LPARAM) {
  if (!GetLoadedClosing()) {
    PMessageBoxInfo(kNoClosingLoaded, "OK");
    return 0;
  }
  const int controlId = int(wParam);
  for (const StartPageLink* link = links_; link && link->controlId != -1; ++link)
    if (link->controlId == controlId) {
      NavigateToPage(link->pageId, true);
      return 0;
    }
  OnOwnLink(controlId);
  return 0;
}

LRESULT CStartPageBase::OnBroadcastMessage(WPARAM, LPARAM) {
  if (refreshOnBroadcast_) Refresh();
  return 0;
}
