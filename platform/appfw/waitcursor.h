#pragma once
// CWaitCursor: the hourglass for the life of the object. It counts in the application's wait-cursor count, so
// nested ones show one hourglass, and the cursor shown before the outermost one comes back when it ends.

#include "platform/ui/handles.h"

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  HCURSOR before_ = nullptr;
};
