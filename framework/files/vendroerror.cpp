#include "framework/files/vendroerror.h"

#include "framework/files/vendrohost.h"
#include "framework/files/vendrostrings.h"
#include "framework/values/format.h"
#include "framework/text/textres.h"

namespace {

constexpr int32_t kCodeNoInvoices = 78;
constexpr int32_t kCodeOldVersion = 211;

}  // namespace

CString CVendroAPIError::BuildReportText() const {
  RegisterVendroStrings();
  CString message = Format("%s %s %s %d", LoadResString(IDS_VENDRO_TRANSFER_ERROR), text,
                           LoadResString(IDS_VENDRO_ERROR_CODE), code);
  if (code == kCodeNoInvoices) message = LoadResString(IDS_VENDRO_NO_INVOICES_HINT) + message;
  if (code == kCodeOldVersion) message = LoadResString(IDS_VENDRO_VERSION_HINT) + message;
  return message;
}

void CVendroAPIError::ReportError() const {
  if (IsOK()) return;
  RegisterVendroStrings();
  GetVendroHost().ShowWarningBox(BuildReportText(), LoadResString(IDS_VENDRO_OK_BUTTON));
}
