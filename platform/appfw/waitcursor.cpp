#include "platform/appfw/waitcursor.h"

#include "platform/appfw/winapp.h"
#include "platform/ui/cursor.h"

CWaitCursor::CWaitCursor() {
  before_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
  CWinApp* app = AfxGetApp();
  if (app) app->EndWaitCursor();
  if (!app || app->m_nWaitCursorCount == 0) SetCursor(before_);
}
