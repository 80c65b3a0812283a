#include "closing/forms/kit/ratefile.h"

#include <algorithm>
#include <array>

#include "framework/files/sieline.h"

namespace {

// The key table: a key is its name's position.
constexpr std::array<const char*, kRateKeyCount> kKeyNames = {
    "LÖNESKATTSPP",
    "LÖNESKATTSPPBAS",
    "LÖNESKATTTGL",
    "LÖNESKATTAVKASTNING",
    "SCHABLONINTÄKTPFOND",
    "LÖNESKATTAVKASTNING2",
    "AVKASTNINGSSKATT",
    "LÖNESKATT",
    "ARBETGIVARAVGIFTER",
    "ARBETGIVARAVGIFTER8288",
    "ARBETGIVARAVGIFTER38",
    "ARBETSGIVARAVGIFTERUTL",
    "ARBETSGIVARAVGIFTERUTLEJ26",
    "ARBETSGIVARAVGIFTÅLDERSPENSION",
    "LÖNESKATTAMFELDRE",
    "LÖNESKATTAMFYNGRE",
    "LÖNESKATTAMFPENSION",
    "AVTALSPENSIONUNDER7_5IBB",
    "AVTALSPENSIONÖVER7_5IBB",
    "AVTALSPENSIONPREMIEBEFFÖRS",
    "UPPLUPNATFA",
    "UPPLUPNAAGB",
    "UPPLUPNAAGS",
    "AGSarb.lönedelarupptill7_5PBB",
    "TGLarb.lönedelarupptill7_5PBB",
    "AGBarb.lönedelarupptill7_5PBB",
    "TFA,arbetare",
    "UPPLUPNAOMSTÄLLN",
    "Omst.förshängavtalupptill7_5PBB",
    "UPPLUPNATRYGGSN",
    "UPPLUPNATRYGGEJSN",
    "UPPLUPNATYAARBSN",
    "UPPLUPNATYAARBEJSN",
    "UPPLUPNATYATJSN",
    "UPPLUPNATYATJEJSN",
    "ExtrapensionEIOSv.elektrikerförb",
    "ExtrapensionEFASv.elektrikerförb",
    "ExtrapensionEGASv.elektrikerförb",
    "ExtrapensionMålareförbundet",
    "Prisbasbelopp(PBB)",
    "Inkomstbasbelopp(IBB)",
    "Småhus",
    "SmåhusHalv",
    "Hyreshus,bostäder",
    "Hyreshus,bostäderHalv",
    "Tomtförsmåhusunderuppförande",
    "Tomtförhyreshus,bostäderunderuppförande",
    "Hyreshus,lokaler",
    "Industri/Elproduktionsenhet,värmekraftverk",
    "Elproduktionsenhet,vattenkraftverk",
    "Elproduktionsenhet,vindkraftverk",
    "Småhusenhet,bostadsbyggnotillhörandetomtmark",
    "Småhusenhet,bostadsbyggnotillhörandetomtmarkHalv",
    "Hyreshusenhet,bostäder",
    "Hyreshusenhet,bostäderHalv",
};

// Upper case in Windows-1252: ASCII letters and the accented letters 0xE0..0xFE but the division sign.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(uint8_t(a[i])) != FoldCase(uint8_t(b[i]))) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading whole number of a field, as the line reader's number fields give it: 0 without digits.
int LeadingInteger(std::string_view field) {
  size_t at = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (negative) ++at;
  int64_t number = 0;
  for (; at < field.size() && IsDigit(field[at]); ++at)
    if (number < 100000000) number = number * 10 + (field[at] - '0');
  return int(negative ? -number : number);
}

// A number with a full stop and at most six decimals, nothing else in the field.
bool ParseRateValue(std::string_view field, double& value) {
  size_t at = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (!field.empty() && (field[0] == '-' || field[0] == '+')) ++at;
  int64_t whole = 0;
  int wholeDigits = 0;
  for (; at < field.size() && IsDigit(field[at]); ++at, ++wholeDigits) {
    if (wholeDigits >= 12) return false;
    whole = whole * 10 + (field[at] - '0');
  }
  int64_t fraction = 0;
  int decimals = 0;
  if (at < field.size() && field[at] == '.') {
    for (++at; at < field.size() && IsDigit(field[at]); ++at, ++decimals) {
      if (decimals >= 6) return false;
      fraction = fraction * 10 + (field[at] - '0');
    }
  }
  if (at != field.size() || wholeDigits + decimals == 0) return false;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  value = double(whole) + double(fraction) / scale;
  if (negative) value = -value;
  return true;
}

bool KeepsYear(int year, int programYear) {
  if (programYear < 2000 || programYear > 2038) return true;
  return year <= programYear;
}

void ReadLine(const std::string& line, int programYear, CRateTable& table) {
  const std::string label = SieGetField(line, 0);
  if (label.size() < 2) return;
  const std::string_view keyword = std::string_view(label).substr(1);  // the prefix character is ignored
  if (EqualNoCase(keyword, "TEXT")) {
    table.texts.push_back(SieGetField(line, 1));
    return;
  }
  const int key = FindKey(keyword);
  if (key < 0) return;
  CRateEntry entry;
  entry.key = key;
  entry.year = LeadingInteger(SieGetField(line, 1));
  if (!ParseRateValue(SieGetField(line, 2), entry.value)) return;
  if (KeepsYear(entry.year, programYear)) table.entries.push_back(entry);
}

}  // namespace

std::string GetKeyName(int key) { return key >= 0 && key < kRateKeyCount ? kKeyNames[size_t(key)] : ""; }

int FindKey(std::string_view name) {
  for (int key = 0; key < kRateKeyCount; ++key)
    if (EqualNoCase(name, kKeyNames[size_t(key)])) return key;
  return -1;
}

int ProgramYearOfVersion(std::string_view versionText) {
  if (versionText.size() < 4) return 0;
  int year = 0;
  for (char c : versionText.substr(0, 4)) {
    if (!IsDigit(c)) return 0;
    year = year * 10 + (c - '0');
  }
  return year;
}

CRateTable ParseRateFile(std::string_view bytes, int programYear) {
  CRateTable table;
  size_t offset = 0;
  CSieLineSplitter splitter([&](char* buffer, std::size_t count) -> std::ptrdiff_t {
    const size_t n = std::min(count, bytes.size() - offset);
    std::copy_n(bytes.data() + offset, n, buffer);
    offset += n;
    return std::ptrdiff_t(n);
  });
  std::string line;
  while (SieReadRecordLine(splitter, SieTextEncoding::raw, line)) ReadLine(line, programYear, table);
  return table;
}
