#pragma once
// Printing one 32-bit integer with a format specification as written ("%-5d", "%08X"), as the C library's printf
// would, without letting the specification reach printf unchecked: only flags, width, precision, one size prefix
// and an integer conversion letter are served. A width or precision taken from the arguments ('*') and every
// other character make the specification unusable.

#include <cstdint>
#include <optional>

#include "platform/base/cstring.h"

// The printed text, or nothing when the specification is unusable. spec runs from the '%' to the conversion
// letter inclusive; acceptedPrefixes lists the size prefixes allowed before the letter (they select nothing).
std::optional<CString> PrintIntWithSpec(const char* spec, int specLength, const char* acceptedPrefixes,
                                        int32_t value);

// The largest width or precision a specification may ask for; a larger one would build a text of any size the
// format asks for (up to gigabytes) and is treated as a bad specification.
inline constexpr int kLargestPrintWidth = 4096;

// False when a number in the specification (a width or a precision) exceeds kLargestPrintWidth.
bool HasSaneWidths(const char* spec, int specLength);
