#pragma once
// The start state the application object owns for the whole run: the live start parameters that every other
// room reads, the scratch record that start-up reads them into, and whether the program was started on its own
// rather than by the client-handler product. The object registers itself as the running program's state while it
// lives.

#include "closing/settings/nvappdata.h"

class CStartState {
 public:
  CStartState();
  ~CStartState();
  CStartState(const CStartState&) = delete;
  CStartState& operator=(const CStartState&) = delete;

  CNVAppData live;
  CNVAppData scratch;
  bool standaloneStart = false;
};

// The running program's state; null before the application object exists.
CStartState* GetStartState();
// The live record (asserts a running state).
CNVAppData& GetCurrentCompanyData();
// The scratch record start-up read; its data folder holds the company folders.
CNVAppData& GetStartParameterData();
bool IsStandaloneStart();
bool IsStandaloneStartOf(const CStartState& state);
void SetStandaloneStart(bool standalone);
