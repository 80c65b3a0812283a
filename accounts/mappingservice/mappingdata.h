#pragma once
// The offline mapping service's data: the base chart with names and the two field codes of every base account
// for each company form, and the chart templates of the chart types, read from the data files shipped with the
// program; and the proposal rule that maps an account of a company's chart to a base account.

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

struct CTemplateAccount {
  int32_t number = 0;
  int32_t baseAccount = 0;
  CString name;
};

// The chart types that have a template.
inline constexpr std::array<const char*, 3> kMappingChartTypes = {"BAS95", "EUBAS", "NE2007"};

inline constexpr const char* kBaseChartFile = "baskontoplan.txt";
// The template of a chart type is "mall_<type>.txt".
std::string TemplateFileName(const char* chartType);

class CMappingData {
 public:
  // Reads every data file of the host folder; false with the failing file in error.
  bool Load(const std::string& hostFolder, std::string& error);

  const std::vector<CBaseAccount>& BaseAccounts() const { return baseAccounts_; }
  const CBaseAccount* FindBaseAccount(int32_t number) const;
  // The template of a chart type (the name compared without regard to case); null for any other type.
  const std::vector<CTemplateAccount>* FindTemplate(const CString& chartType) const;

  // The base account proposed for an account of a chart of that type; null when there is none.
  const CBaseAccount* Propose(const CString& chartType, int32_t account) const;

 private:
  std::vector<CBaseAccount> baseAccounts_;
  std::array<std::vector<CTemplateAccount>, kMappingChartTypes.size()> templates_;
};
