// What a mapping-table document says about itself: its chart type and company, and who saved it when.

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingxml.h"
#include "closing/accounts/chart/waitcursor.h"
#include "framework/values/date.h"
#include "framework/values/orgno.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/xml/xmldocument.h"

namespace {

constexpr const char* kMappingfileinfoAccountsPath = "/Accounting/Accounts";

}  // namespace

bool CKopplingsTabell::ReadMappingFileHeader(const CString& text, CString& companyName, CPOrgNo& orgNo,
                                             CString& chartType) {
  CMappingWaitCursor wait;
  const auto document = LoadMappingDocument(text);
  CXmlError error;
  const CXmlNode accounts = document->SelectSingleNode(kMappingfileinfoAccountsPath, error);
  std::string value;
  if (accounts.GetAttribute("chartOfAccountsType", value)) chartType = FromDomText(value);
  if (accounts.GetAttribute("companyName", value)) companyName = FromDomText(value);
  if (accounts.GetAttribute("organizationalNumber", value)) orgNo.SetText(FromDomText(value), true);
  return !chartType.IsEmpty();
}

bool CKopplingsTabell::ReadMappingFileSaveInfo(const CString& path, CString& savedBy, CPDate& savedOn) {
  CMappingWaitCursor wait;
  std::string hostPath;
  CXmlDocument document;
  document.SetValidateOnParse(true);
  document.SetAsync(false);
  if (WindowsPathToHost(path, hostPath) != ERROR_SUCCESS || !document.Load(hostPath)) return false;
  CXmlError error;
  const CXmlNode accounts = document.SelectSingleNode(kMappingfileinfoAccountsPath, error);
  if (error.code != 0) return false;
  std::string value;
  if (accounts.GetAttribute("savedBy", value)) savedBy = FromDomText(value);
  if (accounts.GetAttribute("savedOn", value)) savedOn.Parse(FromDomText(value));
  return !savedBy.IsEmpty() && savedOn.HasValue();
}
