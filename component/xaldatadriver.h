#pragma once
// CXALDataDriver: the outside data register "XALData.Komponent.2", reached by dispatch id alone. The component
// needs six of its operations: identify itself, open a data folder, list and select a fiscal year, export the
// year's data for this program into the folder's export folder, and read received data in. A failing call raises
// the class library's exception: COleDispatchException with the register's own code, COleException otherwise.

#include "platform/automation/dispatchdriver.h"
#include "platform/base/cstring.h"

inline constexpr const char* kXALDataProgId = "XALData.Komponent.2";

enum XALDataDispid : DISPID {
  kXALDataSetClientId = 0x60020001,
  kXALDataOpenDataDir = 0x60020002,
  kXALDataGetSieYears = 0x60020005,
  kXALDataSelectYear = 0x60020008,
  kXALDataPrepareExport = 0x6002001B,
  kXALDataProcessReceived = 0x6002001C,
};

class CXALDataDriver : public COleDispatchDriver {
 public:
  BOOL SetClientId(const char* clientId);
  BOOL OpenDataDir(const char* folder, BOOL flag);
  CString GetSieYears();
  BOOL SelectYear(const char* year);
  BOOL PrepareExport(const char* text, const char* programCode);
  BOOL ProcessReceived();
};
