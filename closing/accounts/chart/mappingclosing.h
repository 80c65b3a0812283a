#pragma once
// What the mapping client needs of the open closing: its chart type and the closing's own mapping client. The
// closing document implements this and registers itself while a closing is open; without one, the chart type
// is none and there is no closing client.

#include <cstdint>

#include "platform/base/cstring.h"

class CKopplingsTabell;

// The closing's chart types.
enum MappingChartType : int32_t {
  kChartTypeNone = 0,
  kChartTypeBas95 = 1,
  kChartTypeEuBas = 2,
  kChartTypeNe2007 = 3,
};

class IMappingClosing {
 public:
  virtual ~IMappingClosing() = default;
  virtual int32_t GetChartType() const = 0;
  // The chart type settled for a new closing from its accounts.
  virtual void SetChartType(int32_t chartType) = 0;
  // The closing's own client, created on first need.
  virtual CKopplingsTabell& GetMappingTable() = 0;
};

// Registers the open closing (not owned; null when none is open) and answers the one it replaces.
IMappingClosing* SetMappingClosing(IMappingClosing* closing);
IMappingClosing* GetMappingClosing();

// The chart type's name in the service's documents: "BAS95", "EUBAS", "NE2007", empty for any other type.
CString GetChartTypeText(int32_t chartType);
// The open closing's chart type name; empty without an open closing.
CString GetClosingChartTypeText();
