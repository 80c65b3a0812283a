#pragma once
// The application's wait cursor for the life of the object, when there is an application.

#include "platform/appfw/winapp.h"

class CMappingWaitCursor {
 public:
  CMappingWaitCursor() : app_(AfxGetApp()) {
    if (app_) app_->BeginWaitCursor();
  }
  ~CMappingWaitCursor() {
    if (app_) app_->EndWaitCursor();
  }
  CMappingWaitCursor(const CMappingWaitCursor&) = delete;
  CMappingWaitCursor& operator=(const CMappingWaitCursor&) = delete;

 private:
  CWinApp* app_;
};
