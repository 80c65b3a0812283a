#pragma once
// Whole files as one text: the quiet forms answer whether they worked; ReadWholeFile and WriteWholeFile tell the
// user when the file cannot be opened. A write that fails on the way abandons the file.

#include "platform/base/cstring.h"

bool ReadFileBytes(const char* path, CString& text);
bool WriteFileBytes(const char* path, const CString& text);

// folder + name into text; when it does not open and warn is set: "Hittar ej filen '%s'.".
bool ReadWholeFile(const char* folder, const char* name, CString& text, bool warn);
// Creates or truncates folder + name and writes the text; when it does not open: "Kan ej spara '%s%s'.".
bool WriteWholeFile(const char* folder, const char* name, const CString& text);
