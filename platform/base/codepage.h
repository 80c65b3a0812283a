#pragma once
// Windows-1252 is the system's text encoding; UTF-8 is what the host speaks (file names, display, terminal).

#include <string>
#include <string_view>

// Converts Windows-1252 bytes to UTF-8. The five unassigned bytes map to the C1 controls of the same value.
std::string Cp1252ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1252. A character the code page lacks, or a malformed sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view text);

// Converts UTF-16 (automation strings) to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The Unicode code point of one Windows-1252 byte, and back (-1 when the code page has no such character).
char32_t Cp1252ToUnicode(unsigned char c);
int UnicodeToCp1252(char32_t codePoint);

// Upper and lower case of single Windows-1252 characters by the code page's own table (a-z, the accented
// Latin-1 letters, and the S and Z with caron, OE and Y with diaeresis of the 0x80 row). Other characters, the
// sharp s among them, are returned unchanged.
char ToUpperAnsi(char c);
char ToLowerAnsi(char c);
bool IsUpperAnsi(char c);
bool IsLowerAnsi(char c);
bool IsAlphaAnsi(char c);
