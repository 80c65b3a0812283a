#pragma once
// The program's info texts: the text resource that dialogs fill their reserved statics from, and what the
// application support object tells the framework about it (the reserved control ids, the info area's id and the
// resource's name and type).

#include "platform/base/wintypes.h"

// Control ids reserved for info texts, ended by -1.
extern const UINT kInfoTextControlIds[];
// The control id of a dialog's info area.
constexpr int kInfoAreaControlId = 9582;
// The info-text resource: name 1000 of type 257.
constexpr int kInfoTextResourceName = 1000;
constexpr int kInfoTextResourceType = 257;

// Adds the info-text resource to the program's module; called once at start-up.
void RegisterInfoTexts();
