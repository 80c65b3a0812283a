#pragma once
// The name of the user the program runs as.

#include "platform/base/wintypes.h"

// As the platform's: with room, copies the name and its zero and sets *size to the count with the zero; without
// room, FALSE with *size the room needed.
BOOL GetUserNameA(LPSTR buffer, DWORD* size);
