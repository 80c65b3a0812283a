#pragma once
// Where the statement templates place a base account: the first balance-sheet row, else the first
// income-statement row, whose account intervals hold it; and the seam to the dialog in which the user places a
// base account that no row holds, which the statement-template room supplies.

#include <cstdint>
#include <functional>

#include "platform/base/cstring.h"

struct CBaseAccountPlacement {
  bool found = false;
  CString rowName;    // tabs and line breaks removed
  CString intervals;  // the row's interval text
};

CBaseAccountPlacement FindBaseAccountPlacement(int32_t baseAccount);
// Whether the closing has a statement template at all (without one there is no row to place into).
bool HasStatementTemplates();

// The place-base-account dialog: given the base-account box's text, true when the user placed it. Until the
// statement-template room installs its dialog the answer is "not placed".
using PlaceBaseAccountHandler = std::function<bool(const CString& baseAccountText)>;
// Installs the handler (empty restores the default) and answers the previous one.
PlaceBaseAccountHandler SetPlaceBaseAccountHandler(PlaceBaseAccountHandler handler);
bool PlaceBaseAccount(const CString& baseAccountText);
