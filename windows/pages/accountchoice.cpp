#include "windows/pages/accountchoice.h"

#include <cctype>
#include <climits>

#include "platform/ui/input.h"
#include "platform/ui/messages.h"

int32_t LeadingInteger(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)) && number <= INT32_MAX; ++text) number = number * 10 + (*text - '0');
  if (number > INT32_MAX) number = INT32_MAX;  // a number too long for an account is no account
  return int32_t(negative ? -number : number);
}

bool EntryConfirmed() {
  for (const int key : {VK_LBUTTON, VK_RETURN, VK_TAB})
    if (GetKeyState(key) & 0x8000) return true;
  return false;
}
