#include "platform/base/oemcodepage.h"

#include <array>
#include <cstring>

#include "platform/base/codepage.h"

namespace {

// Code points of the OEM bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

// Nearest plain forms of the OEM characters the ANSI code page lacks: the block from 0xB0 (shades, box lines,
// blocks) and from 0xE0 (Greek letters and mathematical signs); 0 where the byte maps exactly.
constexpr char kOemBoxFit[] = "???|++++++|+++++++++-++++++++=+++++++++++++?????";
constexpr char kOemMathFit[] = "a\0GpSs\0tFTOd8fen=\0><()\0~\0.\0vn\0?\0";

struct Tables {
  std::array<char, 128> oemToAnsi{};
  std::array<char, 128> ansiToOem{};
};

// The plain letter of an ANSI letter with an accent or stroke that the OEM code page does not hold.
char PlainAnsiLetter(unsigned char c) {
  static constexpr const char* kFrom = "\x8A\x8E\x9A\x9E\x9F\xC0\xC1\xC2\xC3\xC8\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD2\xD3"
                                       "\xD4\xD5\xD8\xD9\xDA\xDB\xDD\xE3\xF0\xF5\xF8\xFD";
  static constexpr const char* kTo = "SZszYAAAAEEEIIIIDOOOOOUUUYadooy";
  const char* found = strchr(kFrom, char(c));
  if (c != 0 && found) return kTo[found - kFrom];
  switch (c) {
    case 0x82: case 0x91: case 0x92: case 0x84: case 0x93: case 0x94:  // typographic quotes
      return '\'';
    case 0x96: case 0x97:
      return '-';
    case 0x8B:
      return '<';
    case 0x9B:
      return '>';
    default:
      return '?';
  }
}

Tables BuildTables() {
  Tables tables;
  tables.ansiToOem.fill(0);
  for (int oem = 0x80; oem <= 0xFF; ++oem) {
    const int ansi = UnicodeToCp1252(kOemHigh[oem - 0x80]);
    char fit = '?';
    if (oem >= 0xB0 && oem < 0xB0 + int(sizeof(kOemBoxFit) - 1)) fit = kOemBoxFit[oem - 0xB0];
    if (oem >= 0xE0 && kOemMathFit[oem - 0xE0]) fit = kOemMathFit[oem - 0xE0];
    if (oem == 0x9E) fit = 'P';
    tables.oemToAnsi[oem - 0x80] = ansi >= 0 ? char(ansi) : fit;
    if (ansi >= 0x80) tables.ansiToOem[ansi - 0x80] = char(oem);
  }
  for (int ansi = 0x80; ansi <= 0xFF; ++ansi)
    if (!tables.ansiToOem[ansi - 0x80]) tables.ansiToOem[ansi - 0x80] = PlainAnsiLetter((unsigned char)ansi);
  return tables;
}

const Tables& ConversionTables() {
  static const Tables tables = BuildTables();
  return tables;
}

void Convert(const std::array<char, 128>& high, LPCSTR source, LPSTR destination, size_t length) {
  // Both the byte and its mapping are looked at for every byte, so that the choice is no jump: ASCII and letters
  // beyond it take turns in text with no pattern.
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    const char mapped = high[c & 0x7F];
    destination[i] = (c & 0x80) != 0 ? mapped : char(c);
  }
}

}  // namespace

BOOL OemToCharBuffA(LPCSTR source, LPSTR destination, DWORD length) {
  if (!source || !destination) return FALSE;
  Convert(ConversionTables().oemToAnsi, source, destination, length);
  return TRUE;
}

BOOL CharToOemBuffA(LPCSTR source, LPSTR destination, DWORD length) {
  if (!source || !destination) return FALSE;
  Convert(ConversionTables().ansiToOem, source, destination, length);
  return TRUE;
}

BOOL OemToCharA(LPCSTR source, LPSTR destination) {
  return source ? OemToCharBuffA(source, destination, DWORD(strlen(source) + 1)) : FALSE;
}

BOOL CharToOemA(LPCSTR source, LPSTR destination) {
  return source ? CharToOemBuffA(source, destination, DWORD(strlen(source) + 1)) : FALSE;
}
