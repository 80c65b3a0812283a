#pragma once
// The offline mapping service's data: the field codes of every account range for each company form, the base
// chart with names (each base account taking the codes of its range), and the chart templates of the chart types,
// read from the data files shipped with the program; and the proposal rule that maps an account of a company's
// chart to a base account.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/cstring.h"

// The company forms in the order of the base chart's columns and of the field-code attributes.
inline constexpr std::array<const char*, 4> kMappingCompanyForms = {"corporation", "foundation", "trading", "private"};

struct CBaseAccount {
  int32_t number = 0;
  CString name;
  std::array<int32_t, kMappingCompanyForms.size()> code1{};
  std::array<int32_t, kMappingCompanyForms.size()> code2{};
};

// The two field codes of each company form.
struct CFieldCodes {
  std::array<int32_t, kMappingCompanyForms.size()> code1{};
  std::array<int32_t, kMappingCompanyForms.size()> code2{};
  bool operator==(const CFieldCodes&) const = default;
};

// The codes of every account from first to last.
struct CAccountRange {
  int32_t first = 0;
  int32_t last = 0;
  CFieldCodes codes;
};

struct CTemplateAccount {
  int32_t number = 0;
  int32_t baseAccount = 0;
  CString name;
};

// The chart types that have a template.
inline constexpr std::array<const char*, 3> kMappingChartTypes = {"BAS95", "EUBAS", "NE2007"};

inline constexpr const char* kBaseChartFile = "baskontoplan.txt";
inline constexpr const char* kFieldCodeFile = "faltkoder.txt";
// The template of a chart type is "mall_<type>.txt".
std::string TemplateFileName(const char* chartType);

class CMappingData {
 public:
  // Reads every data file of the host folder; false with the failing file in error. The ranges must follow each
  // other in order without overlapping, every base account must lie in one, and for every range some base account
  // must carry its codes, so that every account of a range has a proposal with the range's codes.
  bool Load(const std::string& hostFolder, std::string& error);

  const std::vector<CBaseAccount>& BaseAccounts() const { return baseAccounts_; }
  const CBaseAccount* FindBaseAccount(int32_t number) const;
  // The range that holds the account; null when none does.
  const CAccountRange* FindRange(int32_t account) const;
  // The template of a chart type (the name compared without regard to case); null for any other type.
  const std::vector<CTemplateAccount>* FindTemplate(const CString& chartType) const;

  // The base account proposed for an account of a chart of that type; null when there is none.
  const CBaseAccount* Propose(const CString& chartType, int32_t account) const;

 private:
  bool CheckRanges(std::string& error) const;

  std::vector<CAccountRange> ranges_;
  std::vector<CBaseAccount> baseAccounts_;
  std::array<std::vector<CTemplateAccount>, kMappingChartTypes.size()> templates_;
};
