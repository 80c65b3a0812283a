#include "closing/settings/websettings.h"

#include <iterator>

#include "closing/settings/settings.h"
#include "closing/settings/webservice.h"
#include "framework/filesystem/appprofile.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/inifile.h"
#include "framework/filesystem/paths.h"
#include "framework/messages/appmessages.h"
#include "framework/services/debuglog.h"
#include "framework/text/textres.h"
#include "platform/base/hook.h"

CString g_strWebBaseUrl;
CString g_strWebOnlineUrl;

namespace {

struct Endpoint {
  const char* section;
  const char* key;
  const char* path;
};
constexpr Endpoint kEndpoints[] = {
    {"AuthX2", "Endpoint", "Services/Auth/AuthX2.asmx"},
    {"CollaborationService", "Endpoint", "Services/Collaboration/CollaborationService.asmx"},
    {"LoginToken", "Endpoint", "Services/Auth/LoginToken.asmx"},
    {"MessageService", "Endpoint", "zelko.messagestore.web.services/external/messageservice.asmx"},
    {"Portal", "Endpoint", "WS/Portal.asmx"},
    {"Portal_Kuvex", "Endpoint", "WS/Kuvex.asmx"},
    {"CreditCheckService", "Endpoint", "creditcheckservices/CreditCheckService.asmx"},
    {"SmsService", "Endpoint", "Zelko.sms.services/smsservice.asmx"},
    {"AnnualReportService", "EndPoint", "Services/Bolagsverket/AnnualReportService.asmx"},
};

using InstalledDialogs = CHook<CWebServiceDialogs*, struct InstalledDialogsTag>;

CWebServiceDialogs& Dialogs() {
  static CWebServiceDialogs none;
  return InstalledDialogs::Get() ? *InstalledDialogs::Get() : none;
}

CString WithFinalSlash(CString url) {
  if (!url.IsEmpty() && url[url.GetLength() - 1] != '/') url += '/';
  return url;
}

bool IsRejectedLogin(int32_t code) {
  return code == kWebLoginRejected || code == kWebLoginRejected950 || code == kWebLoginRejected997;
}

void WarnRejectedLogin() {
  ShowWarning(CString("Felaktig e-postadress, lösenord eller så är användaren inaktiverad på ") + kWebDomain +
              ". Kontrollera uppgifterna och försök igen.\r\n\r\nObservera att det är ditt lösenord till " +
              kWebDomain + " som ska anges.");
}

void LogFailure(const char* operation, int32_t code) {
  if (code == kWebLoginCancelled) return;
  const CString text = GetWebServiceLibrary().GetErrorText(code, kWebErrorLanguage);
  WriteDebugLog(StrPrintf("%s failed with NQCOMM error code %d: %s", operation, int(code), text.c_str()));
}

}  // namespace

void InitWebServiceSettings() {
  const CString folder = GetFolderOfPath(GetApplicationProfile().iniPath);
  const CString iniPath = folder + kWebServiceIniName;
  const CString baseSetting = GetProgramSetting("ZelkoKaxoUrl");
  const CString onlineSetting = GetProgramSetting("ZelkoOnlineUrl");
  g_strWebBaseUrl = WithFinalSlash(baseSetting.IsEmpty() ? CString(kBuiltInWebUrl) : baseSetting);
  g_strWebOnlineUrl = WithFinalSlash(onlineSetting.IsEmpty() ? g_strWebBaseUrl + "Online/" : onlineSetting);
  if (baseSetting.IsEmpty() && onlineSetting.IsEmpty()) {
    DeleteFileSafe(iniPath, true);
  } else {
    const int log = IniReadInt(kProgramSection, "LogNQComm", 0, GetApplicationProfile().iniPath);
    CPIniFile ini(iniPath, "NQCommDll");
    ini.WriteInt("Logg", log ? 1 : 0);
    for (const Endpoint& endpoint : kEndpoints) {
      ini.SetSection(endpoint.section);
      ini.WriteString(endpoint.key, g_strWebOnlineUrl + endpoint.path);
    }
    ini.Flush();
  }
  GetWebServiceLibrary().SetLoggPath(folder);
  GetWebServiceLibrary().SetIniPath(folder);
}

bool CallWithLogin(const CString& user, CWebServiceRequest& request, bool interactive, int32_t& errorCode) {
  errorCode = kWebServiceOk;
  if (user.IsEmpty()) {
    errorCode = kWebLoginRejected;
    return false;
  }
  request.SetUsername(user);
  for (bool firstAttempt = true;; firstAttempt = false) {
    errorCode = request.Call();
    if (!IsRejectedLogin(errorCode)) return errorCode == kWebServiceOk;
    if (!interactive) return false;
    if (!firstAttempt) WarnRejectedLogin();
    CString password;
    bool remember = false;
    if (!PromptLogin(user, password, remember)) {
      errorCode = kWebLoginCancelled;
      return false;
    }
    request.SetPassword(password, remember);
  }
}

bool PromptLogin(const CString& user, CString& password, bool& remember) {
  CString typed;
  bool keep = false;
  if (Dialogs().RunLoginDialog(g_strWebBaseUrl, user, typed, keep) != kWebDialogOk) {
    RemoveStoredPassword(user);
    return false;
  }
  password = typed;
  remember = keep;
  return true;
}

bool RemoveStoredPassword(const CString& user) {
  CWebServiceUserinfo login;
  login.SetUsername(user);
  return GetWebServiceLibrary().RemovePassword(login.GetUsername());
}

CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& finalUrl, bool interactive) {
  CGetSingleUseLink request;
  request.SetCustomerId(customerId);
  request.SetFinalURL(finalUrl);
  request.SetThrowOnLoginFailure(interactive);
  int32_t code = kWebServiceOk;
  if (CallWithLogin(user, request, interactive, code)) return request.GetSingleUseLinkResult();
  LogFailure("GetSingleUseLink", code);
  return CString();
}

CString GetRelatedCustomerGuid(const CString& orgNo, const CString& user) {
  CGetRelatedCustomersOrgNo request;
  request.SetOrgNo(orgNo);
  int32_t code = kWebServiceOk;
  if (!CallWithLogin(user, request, true, code)) {
    LogFailure("GetRelatedCustomersOrgNo", code);
    return CString();
  }
  const int count = request.GetNumberOfCustomerResponseItems();
  if (count == 0) return CString();
  if (count == 1) return request.GetCustomerResponseItem_CustomerGuid(0);
  std::vector<CString> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(StrPrintf("%s\t%s", request.GetCustomerResponseItem_CustomerName(i).c_str(),
                              request.GetCustomerResponseItem_CustomerOrgNo(i).c_str()));
  int chosen = -1;
  if (Dialogs().RunCompanyChoice(lines, user, chosen) != kWebDialogOk || chosen < 0 || chosen >= count)
    return CString();
  return request.GetCustomerResponseItem_CustomerGuid(chosen);
}

int CWebServiceDialogs::RunLoginDialog(const CString&, const CString&, CString&, bool&) { return 0; }
int CWebServiceDialogs::RunCompanyChoice(const std::vector<CString>&, const CString&, int&) { return 0; }

CWebServiceDialogs* SetWebServiceDialogs(CWebServiceDialogs* dialogs) { return InstalledDialogs::Set(dialogs); }
