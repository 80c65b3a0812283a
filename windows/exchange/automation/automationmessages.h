#pragma once
// The messages the program would show while it serves an automation call: not shown, since the automated program
// has no user to answer them, but kept, so that the call can answer with them.

#include <vector>

#include "framework/messages/messageboxservice.h"
#include "platform/base/cstring.h"

// While it lives, the boxes the program would show are not shown: their texts are kept and each box answers its
// default button, so that nothing waits for a user the automated program does not have.
class CCollectedMessages : public IMessageBoxService {
 public:
  CCollectedMessages();
  ~CCollectedMessages() override;
  CCollectedMessages(const CCollectedMessages&) = delete;
  CCollectedMessages& operator=(const CCollectedMessages&) = delete;

  int MessageBox(const char* text, UINT type, UINT helpId) override;
  // The first text kept since the last call, and forgets them all; empty when none came.
  CString TakeFirst();

 private:
  std::vector<CString> texts_;
  IMessageBoxService* previous_;
};
