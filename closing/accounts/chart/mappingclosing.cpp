#include "closing/accounts/chart/mappingclosing.h"

namespace {

IMappingClosing*& Current() {
  static IMappingClosing* closing = nullptr;
  return closing;
}

}  // namespace

IMappingClosing* SetMappingClosing(IMappingClosing* closing) {
  IMappingClosing* previous = Current();
  Current() = closing;
  return previous;
}

IMappingClosing* GetMappingClosing() { return Current(); }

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
