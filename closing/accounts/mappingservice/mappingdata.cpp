#include "closing/accounts/mappingservice/mappingdata.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"

namespace {

constexpr char kCommentMark = '#';
// The data files are UTF-8 text, while the program's literals are in its 8-bit code page.
constexpr char8_t kSourcesMark[] = u8"# Källor:";

bool NamesSources(const std::string& line) {
  return line.rfind(reinterpret_cast<const char*>(kSourcesMark), 0) == 0;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

bool ReadNumber(const std::string& text, int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The data lines of a file whose first line names its sources; false when it cannot be read or names none.
bool ReadDataLines(const std::string& path, std::vector<std::vector<std::string>>& lines) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || !NamesSources(line)) return false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == kCommentMark) continue;
    lines.push_back(SplitTabs(line));
  }
  return true;
}

// "first, last, then code 1 and code 2 of each company form".
bool ParseRange(const std::vector<std::string>& fields, CAccountRange& range) {
  if (fields.size() != 2 + 2 * kMappingCompanyForms.size() || !ReadNumber(fields[0], range.first) ||
      !ReadNumber(fields[1], range.last) || range.last < range.first) {
    return false;
  }
  for (size_t form = 0; form < kMappingCompanyForms.size(); ++form) {
    if (!ReadNumber(fields[2 + 2 * form], range.codes.code1[form]) ||
        !ReadNumber(fields[3 + 2 * form], range.codes.code2[form])) {
      return false;
    }
  }
  return true;
}

// "number, name".
bool ParseBaseAccount(const std::vector<std::string>& fields, CBaseAccount& account) {
  if (fields.size() != 2 || !ReadNumber(fields[0], account.number)) return false;
  account.name = CString(Utf8ToCp1252(fields[1]));
  return true;
}

// "number, base account, name".
bool ParseTemplateAccount(const std::vector<std::string>& fields, CTemplateAccount& account) {
  if (fields.size() != 3 || !ReadNumber(fields[0], account.number) || !ReadNumber(fields[1], account.baseAccount)) {
    return false;
  }
  account.name = CString(Utf8ToCp1252(fields[2]));
  return true;
}

template <class Record, class Parse>
bool ReadRecords(const std::string& path, std::vector<Record>& records, Parse parse) {
  std::vector<std::vector<std::string>> lines;
  if (!ReadDataLines(path, lines)) return false;
  for (const auto& fields : lines) {
    Record record;
    if (!parse(fields, record)) return false;
    records.push_back(record);
  }
  return true;
}

// Accounts of more than four digits are sub-accounts of their first four.
int32_t MainAccount(int32_t account) {
  while (account >= 10000) account /= 10;
  return account;
}

}  // namespace

std::string TemplateFileName(const char* chartType) { return std::string("mall_") + chartType + ".txt"; }

bool CMappingData::Load(const std::string& hostFolder, std::string& error) {
  ranges_.clear();
  baseAccounts_.clear();
  if (!ReadRecords(hostFolder + "/" + kFieldCodeFile, ranges_, ParseRange)) {
    error = kFieldCodeFile;
    return false;
  }
  if (!ReadRecords(hostFolder + "/" + kBaseChartFile, baseAccounts_, ParseBaseAccount)) {
    error = kBaseChartFile;
    return false;
  }
  // The rule looks for the nearest base account below and above an account: the chart is kept in order.
  const bool ascending = std::adjacent_find(baseAccounts_.begin(), baseAccounts_.end(),
                                            [](const CBaseAccount& a, const CBaseAccount& b) {
                                              return a.number >= b.number;
                                            }) == baseAccounts_.end();
  for (CBaseAccount& account : baseAccounts_) {
    const CAccountRange* range = FindRange(account.number);
    if (!range || !ascending) {
      error = kBaseChartFile;
      return false;
    }
    account.code1 = range->codes.code1;
    account.code2 = range->codes.code2;
  }
  if (!CheckRanges(error)) return false;
  for (size_t type = 0; type < kMappingChartTypes.size(); ++type) {
    templates_[type].clear();
    const std::string name = TemplateFileName(kMappingChartTypes[type]);
    if (!ReadRecords(hostFolder + "/" + name, templates_[type], ParseTemplateAccount)) {
      error = name;
      return false;
    }
  }
  return true;
}

bool CMappingData::CheckRanges(std::string& error) const {
  for (size_t i = 0; i < ranges_.size(); ++i) {
    const bool ordered = i == 0 || ranges_[i].first > ranges_[i - 1].last;
    const bool carried = std::any_of(baseAccounts_.begin(), baseAccounts_.end(), [&](const CBaseAccount& base) {
      return base.code1 == ranges_[i].codes.code1 && base.code2 == ranges_[i].codes.code2;
    });
    if (!ordered || !carried) {
      error = std::string(kFieldCodeFile) + ": " + std::to_string(ranges_[i].first);
      return false;
    }
  }
  return true;
}

const CAccountRange* CMappingData::FindRange(int32_t account) const {
  const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), account,
                                      [](int32_t number, const CAccountRange& range) { return number < range.first; });
  if (after == ranges_.begin() || account > std::prev(after)->last) return nullptr;
  return &*std::prev(after);
}

const CBaseAccount* CMappingData::FindBaseAccount(int32_t number) const {
  for (const CBaseAccount& account : baseAccounts_) {
    if (account.number == number) return &account;
  }
  return nullptr;
}

const std::vector<CTemplateAccount>* CMappingData::FindTemplate(const CString& chartType) const {
  for (size_t type = 0; type < kMappingChartTypes.size(); ++type) {
    if (chartType.CompareNoCase(kMappingChartTypes[type]) == 0) return &templates_[type];
  }
  return nullptr;
}

// The rule, as kopplingsregel.txt beside the data states it: the chart template's base account of the account;
// else its four-digit main account when the base chart holds it; else, when its range has field codes, a base
// account that carries the range's codes: the first of the account's ten-block, else the first of its account
// group, else the nearest below it, else the nearest above.
const CBaseAccount* CMappingData::Propose(const CString& chartType, int32_t account) const {
  if (const auto* chartTemplate = FindTemplate(chartType)) {
    for (const CTemplateAccount& entry : *chartTemplate) {
      if (entry.number == account) return FindBaseAccount(entry.baseAccount);
    }
  }
  const int32_t main = MainAccount(account);
  if (main < 1000) return nullptr;
  if (const CBaseAccount* same = FindBaseAccount(main)) return same;
  const CAccountRange* range = FindRange(main);
  if (!range) return nullptr;
  const CBaseAccount* tenBlock = nullptr;
  const CBaseAccount* group = nullptr;
  const CBaseAccount* below = nullptr;
  const CBaseAccount* above = nullptr;
  for (const CBaseAccount& base : baseAccounts_) {
    if (base.code1 != range->codes.code1 || base.code2 != range->codes.code2) continue;
    if (!tenBlock && base.number / 10 == main / 10) tenBlock = &base;
    if (!group && base.number / 100 == main / 100) group = &base;
    if (base.number < main) below = &base;
    if (base.number > main && !above) above = &base;
  }
  for (const CBaseAccount* choice : {tenBlock, group, below, above})
    if (choice) return choice;
  return nullptr;
}
