#include "closing/accounts/chart/mappingclosing.h"

#include "platform/base/hook.h"

namespace {

using Current = CHook<IMappingClosing*, struct CurrentTag>;

}  // namespace

IMappingClosing* SetMappingClosing(IMappingClosing* closing) { return Current::Set(closing); }

IMappingClosing* GetMappingClosing() { return Current::Get(); }

CString GetChartTypeText(int32_t chartType) {
  switch (chartType) {
    case kChartTypeBas95:
      return "BAS95";
    case kChartTypeEuBas:
      return "EUBAS";
    case kChartTypeNe2007:
      return "NE2007";
    default:
      return CString();
  }
}

CString GetClosingChartTypeText() {
  const IMappingClosing* closing = GetMappingClosing();
  return closing ? GetChartTypeText(closing->GetChartType()) : CString();
}
