#pragma once
// What the program does around the maker's web-service library: at start-up it tells the library where its ini
// file and log lie and which address each service has ("NQComm.ini"), it keeps the two base addresses of the
// maker's web site, and it runs requests with the user's login, asking for the password when the service rejects
// it. The user name of every request is the user's e-mail address.

#include <cstdint>
#include <vector>

#include "framework/shell/webdomain.h"
#include "platform/base/cstring.h"

class CWebServiceRequest;

// The maker's web site and the base of the service endpoints, both ending in "/"; empty until start-up set them.
extern CString g_strWebBaseUrl;
extern CString g_strWebOnlineUrl;

inline constexpr char kBuiltInWebUrl[] = "https://www.kaxo.example/";
inline constexpr char kWebServiceIniName[] = "NQComm.ini";
// The program's own result code: the user cancelled the login.
inline constexpr int32_t kWebLoginCancelled = -1;

// Reads the address settings and writes, or deletes, "NQComm.ini" in the folder of the private ini file.
void InitWebServiceSettings();
// Runs the request as user; interactive allows the login dialog. errorCode gets the result; true on success.
bool CallWithLogin(const CString& user, CWebServiceRequest& request, bool interactive, int32_t& errorCode);
// The login dialog for user: true with the password typed and the remember choice; on cancel the remembered
// password of user is forgotten and the answer is false.
bool PromptLogin(const CString& user, CString& password, bool& remember);
bool RemoveStoredPassword(const CString& user);
// A single-use login link that leads to finalUrl; empty on failure.
CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& finalUrl, bool interactive);
// The portal's customer id of the company with this organisation number; the user chooses among several.
CString GetRelatedCustomerGuid(const CString& orgNo, const CString& user);

// The web-service dialogs: the login dialog and the choice among companies. The application shell installs its
// dialogs; without them no dialog can be shown, so a login is cancelled and no company is chosen.
class CWebServiceDialogs {
 public:
  virtual ~CWebServiceDialogs() = default;
  // The login dialog of template 1410 for user (shown, not editable); kWebDialogOk with the password and the
  // remember choice filled.
  virtual int RunLoginDialog(const CString& baseUrl, const CString& user, CString& password, bool& remember);
  // The company choice over lines "name\torganisation number"; kWebDialogOk with the chosen line's index.
  virtual int RunCompanyChoice(const std::vector<CString>& lines, const CString& user, int& chosen);
};
// Installs the dialogs (not owned; null returns to none) and answers the previous ones.
CWebServiceDialogs* SetWebServiceDialogs(CWebServiceDialogs* dialogs);
