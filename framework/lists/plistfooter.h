#pragma once
// CPListFooter: the strip under a framework list, as tall as its header, in which the owner list draws one text
// per column (typically sums) in the extents of the header's columns.

#include "platform/appfw/wnd.h"

class CPBaseList;

class CPListFooter : public CWnd {
 public:
  CPListFooter() = default;
  ~CPListFooter() override;

  // A child window of the system class "STATIC".
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetOwner(CPBaseList* owner) { owner_ = owner; }
  CPBaseList* GetOwnerList() const { return owner_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  CPBaseList* owner_ = nullptr;  // not owned
};
