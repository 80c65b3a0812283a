#pragma once
// The user's locale: Swedish by default. Tests replace single items with CLocaleOverride.

#include <string>

#include "platform/base/wintypes.h"

constexpr LCID LOCALE_SWEDISH = 0x041D;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
constexpr LCTYPE LOCALE_SLANGUAGE = 0x0002;
constexpr LCTYPE LOCALE_SCOUNTRY = 0x0006;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
constexpr LCTYPE LOCALE_SGROUPING = 0x0010;
constexpr LCTYPE LOCALE_IDIGITS = 0x0011;
constexpr LCTYPE LOCALE_ILZERO = 0x0012;
constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
constexpr LCTYPE LOCALE_SDATE = 0x001D;
constexpr LCTYPE LOCALE_STIME = 0x001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
constexpr LCTYPE LOCALE_IDATE = 0x0021;
constexpr LCTYPE LOCALE_ILDATE = 0x0022;
constexpr LCTYPE LOCALE_ITIME = 0x0023;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x002A;  // Monday; 0x2B..0x30 follow to Sunday
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x0031;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;  // January; 0x39..0x43 follow
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x100D;

LCID GetUserDefaultLCID();

// As the platform's: with bufferMax 0 answers the size needed including the zero; otherwise copies the text and
// answers the characters written including the zero, 0 when the item is unknown or the buffer is too small.
int GetLocaleInfoA(LCID locale, LCTYPE item, char* buffer, int bufferMax);

// The text of a locale item of the user's locale (Windows-1252), empty when it has none.
std::string GetLocaleItem(LCTYPE item);

// Replaces one locale item for the life of the object; a missing text makes the item fail as the platform's does.
class CLocaleOverride {
 public:
  CLocaleOverride(LCTYPE item, const char* text);
  ~CLocaleOverride();
  CLocaleOverride(const CLocaleOverride&) = delete;
  CLocaleOverride& operator=(const CLocaleOverride&) = delete;

 private:
  LCTYPE item_;
  bool hadPrevious_ = false;
  bool previousFails_ = false;
  std::string previous_;
};
