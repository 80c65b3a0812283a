#pragma once
// CWaitCursor: the current application's wait cursor for the life of the object, when the current module has an
// application object.

#include "platform/appfw/winapp.h"

class CWaitCursor {
 public:
  CWaitCursor() : app_(AfxGetApp()) {
    if (app_) app_->BeginWaitCursor();
  }
  ~CWaitCursor() {
    if (app_) app_->EndWaitCursor();
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  CWinApp* app_;
};
