#include "component/xaldatadriver.h"

namespace {

const BYTE* Params(const char* codes) { return reinterpret_cast<const BYTE*>(codes); }

}  // namespace

BOOL CXALDataDriver::SetClientId(const char* clientId) {
  BOOL result = FALSE;
  InvokeHelper(kXALDataSetClientId, DISPATCH_METHOD, VT_BOOL, &result, Params(VTS_BSTR), clientId);
  return result;
}

BOOL CXALDataDriver::OpenDataDir(const char* folder, BOOL flag) {
  BOOL result = FALSE;
  InvokeHelper(kXALDataOpenDataDir, DISPATCH_METHOD, VT_BOOL, &result, Params(VTS_BSTR VTS_BOOL), folder, flag);
  return result;
}

CString CXALDataDriver::GetSieYears() {
  CString result;
  InvokeHelper(kXALDataGetSieYears, DISPATCH_METHOD, VT_BSTR, &result, Params(VTS_NONE));
  return result;
}

BOOL CXALDataDriver::SelectYear(const char* year) {
  BOOL result = FALSE;
  InvokeHelper(kXALDataSelectYear, DISPATCH_METHOD, VT_BOOL, &result, Params(VTS_BSTR), year);
  return result;
}

BOOL CXALDataDriver::PrepareExport(const char* text, const char* programCode) {
  BOOL result = FALSE;
  InvokeHelper(kXALDataPrepareExport, DISPATCH_METHOD, VT_BOOL, &result, Params(VTS_BSTR VTS_BSTR), text,
               programCode);
  return result;
}

BOOL CXALDataDriver::ProcessReceived() {
  BOOL result = FALSE;
  InvokeHelper(kXALDataProcessReceived, DISPATCH_METHOD, VT_BOOL, &result, Params(VTS_NONE));
  return result;
}
