#pragma once
// What the formatting-properties dialogs show in their combos and read back: a value inherited from another layer
// shows as its label and the value in parentheses ("Standard (Arial)"), a value of the element itself, or of the
// layer the dialog edits, shows plain. Read back, a text beginning with "Standard" or "Rad", or "Enligt kolumntyp",
// means not set, so that choosing the inherited entry again leaves the element without a value of its own.

#include <vector>

#include "platform/base/cstring.h"

// The combo text of a value with its label; ownLayer is the label of the layer the dialog edits ("Rad" in the
// row dialog), whose values show plain.
CString FormatChoiceText(const CString& value, const CString& label, const char* ownLayer);
CString FormatChoiceNumber(int value, const CString& label, const char* ownLayer);
// "Ja" or "Nej"; not set (-1) shows the label alone.
CString FormatChoiceFlag(int value, const CString& label, const char* ownLayer);

// Empty when not set.
CString ReadChoiceText(const CString& text);
// -1 when not set; "Ja" 1, "Nej" 0; any other text as a number (0 when it is none).
int ReadChoiceNumber(const CString& text);

// The lists offered.
const std::vector<const char*>& FormatSizeChoices();
const std::vector<const char*>& FormatAlignmentChoices();  // without "Enligt kolumntyp", added when missing
const std::vector<const char*>& FormatLineSpacingChoices();
const std::vector<const char*>& FormatRowHeightChoices();

// The cell-kind combo: entry 0 "Standard (Enligt kolumn)" is the column's kind (-1), then the eight kinds.
const std::vector<const char*>& FormatKindChoices();
// An unknown kind is entry 0.
int FormatKindEntry(int kind);
int FormatKindOfEntry(int entry);
