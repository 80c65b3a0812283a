#include "windows/exchange/automation/automationmessages.h"

CCollectedMessages::CCollectedMessages() : previous_(SetMessageBoxService(this)) {}

CCollectedMessages::~CCollectedMessages() { SetMessageBoxService(previous_); }

int CCollectedMessages::MessageBox(const char* text, UINT type, UINT /*helpId*/) {
  texts_.push_back(text ? text : "");
  return GetDefaultButtonId(type);
}

CString CCollectedMessages::TakeFirst() {
  const CString first = texts_.empty() ? CString() : texts_.front();
  texts_.clear();
  return first;
}
