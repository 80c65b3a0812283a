#pragma once
// The account choice (control 8031) of the closing view's account summary and the basic-data view's chart of
// accounts: the view asks its account page to fill the choice's drop-down, and a chosen or typed number takes the
// page to that account. The pages live in a later room; they offer themselves through IAccountChoicePage.

#include <cstdint>

#include "platform/base/wintypes.h"

// A page that the account choice serves; it fills the list as a framework dialog fills a combo's.
class IAccountChoicePage {
 public:
  // Selects the account's row; nothing when the page has no such account.
  virtual void GoToAccount(int32_t number) = 0;

 protected:
  ~IAccountChoicePage() = default;
};

inline constexpr char kAccountChoiceHeader[] = "Kontonr\tKontonamn";
// Posted by the view to itself once a choice's commit is over: clear the choice, and with wParam 1 move on to the page.
constexpr UINT PWM_ACCOUNT_CHOSEN = 2421;

// The number a text begins with: blanks, an optional sign, then digits; 0 when it begins with no number.
int32_t LeadingInteger(const char* text);
// Whether the user confirmed an entry just now: the left button, Return or Tab is held down.
bool EntryConfirmed();
