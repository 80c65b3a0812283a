#pragma once
// The OEM code page (437, the PC's own character set) and its conversion to and from the system's ANSI text
// (Windows-1252), byte for byte, so a text keeps its length. Source and destination may be the same buffer.
// A character that the other code page lacks becomes its nearest plain form (a letter without its accent, a box
// line as '-', '|' or '+'), or '?' when there is none. No character above 127 becomes a blank, a double quote, a
// backslash, a brace or '#', so the fields and labels of a line stay as they were.

#include "platform/base/wintypes.h"

// Up to and including the terminating zero.
BOOL OemToCharA(LPCSTR source, LPSTR destination);
BOOL CharToOemA(LPCSTR source, LPSTR destination);

// Exactly length bytes; zero bytes are copied like any other.
BOOL OemToCharBuffA(LPCSTR source, LPSTR destination, DWORD length);
BOOL CharToOemBuffA(LPCSTR source, LPSTR destination, DWORD length);
