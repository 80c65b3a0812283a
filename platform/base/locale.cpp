#include "platform/base/locale.h"

#include <cstring>
#include <map>
#include <optional>

namespace {

// The Swedish defaults (texts in Windows-1252). std::nullopt marks an item that fails.
using LocaleTable = std::map<LCTYPE, std::optional<std::string>>;

LocaleTable SwedishDefaults() {
  LocaleTable table = {
      {LOCALE_ILANGUAGE, "041d"},
      {LOCALE_SLANGUAGE, "Svenska (Sverige)"},
      {LOCALE_SCOUNTRY, "Sverige"},
      {LOCALE_SLIST, ";"},
      {LOCALE_IMEASURE, "0"},
      {LOCALE_SDECIMAL, ","},
      {LOCALE_STHOUSAND, "\xA0"},
      {LOCALE_SGROUPING, "3;0"},
      {LOCALE_IDIGITS, "2"},
      {LOCALE_ILZERO, "1"},
      {LOCALE_SCURRENCY, "kr"},
      {LOCALE_SDATE, "-"},
      {LOCALE_STIME, ":"},
      {LOCALE_SSHORTDATE, "yyyy-MM-dd"},
      {LOCALE_SLONGDATE, "'den 'd MMMM yyyy"},
      {LOCALE_IDATE, "2"},
      {LOCALE_ILDATE, "1"},
      {LOCALE_ITIME, "1"},
      {LOCALE_S1159, ""},
      {LOCALE_S2359, ""},
      {LOCALE_STIMEFORMAT, "HH:mm:ss"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"},
      {LOCALE_IFIRSTWEEKOFYEAR, "2"},
  };
  const char* days[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
  const char* shortDays[] = {"mån", "tis", "ons", "tor", "fre", "lör", "sön"};
  const char* months[] = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                          "juli",    "augusti",  "september", "oktober", "november", "december"};
  const char* shortMonths[] = {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  for (LCTYPE i = 0; i < 7; ++i) {
    table[LOCALE_SDAYNAME1 + i] = days[i];
    table[LOCALE_SABBREVDAYNAME1 + i] = shortDays[i];
  }
  for (LCTYPE i = 0; i < 12; ++i) {
    table[LOCALE_SMONTHNAME1 + i] = months[i];
    table[LOCALE_SABBREVMONTHNAME1 + i] = shortMonths[i];
  }
  return table;
}

LocaleTable& LocaleItems() {
  static LocaleTable table = SwedishDefaults();
  return table;
}

}  // namespace

LCID GetUserDefaultLCID() { return LOCALE_SWEDISH; }

int GetLocaleInfoA(LCID /*locale*/, LCTYPE item, char* buffer, int bufferMax) {
  const auto it = LocaleItems().find(item);
  if (it == LocaleItems().end() || !it->second) return 0;
  const std::string& text = *it->second;
  const int needed = int(text.size()) + 1;
  if (bufferMax == 0) return needed;
  if (!buffer || bufferMax < needed) return 0;
  memcpy(buffer, text.c_str(), text.size() + 1);
  return needed;
}

std::string GetLocaleItem(LCTYPE item) {
  const auto it = LocaleItems().find(item);
  if (it == LocaleItems().end() || !it->second) return {};
  return *it->second;
}

CLocaleOverride::CLocaleOverride(LCTYPE item, const char* text) : item_(item) {
  const auto it = LocaleItems().find(item);
  if (it != LocaleItems().end()) {
    hadPrevious_ = true;
    previousFails_ = !it->second;
    if (it->second) previous_ = *it->second;
  }
  LocaleItems()[item] = text ? std::optional<std::string>(text) : std::nullopt;
}

CLocaleOverride::~CLocaleOverride() {
  if (!hadPrevious_) {
    LocaleItems().erase(item_);
  } else {
    LocaleItems()[item_] = previousFails_ ? std::nullopt : std::optional<std::string>(previous_);
  }
}
