#include "windows/pages/mypage.h"

#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "closing/settings/webservice.h"
#include "closing/settings/websettings.h"
#include "framework/services/versioninfo.h"
#include "framework/shell/app.h"
#include "framework/shell/selectcompanydlg.h"
#include "framework/shell/tidvydlg.h"
#include "framework/shell/zelkokaxologindlg.h"
#include "framework/values/date.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

class CProgramMyPageServices : public CMyPageServices {
 public:
  CString GetWebBaseUrl() override { return g_strWebBaseUrl; }
  CString UrlEncode(const char* text) override { return CWebServiceLibrary::UrlEncode(text); }
  CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& finalUrl,
                           bool interactive) override {
    return ::GetSingleUseLink(customerId, user, finalUrl, interactive);
  }
};

class CShellWebServiceDialogs : public CWebServiceDialogs {
 public:
  int RunLoginDialog(const CString& baseUrl, const CString& user, CString& password, bool& remember) override {
    CZelkoKaxoLoginDlg dialog(baseUrl, nullptr, IDD_WEB_LOGIN);
    dialog.SetUser(user);
    const int result = int(dialog.DoModal());
    password = dialog.GetPassword();
    remember = dialog.GetRemember();
    return result;
  }
  int RunCompanyChoice(const std::vector<CString>& lines, const CString& user, int& chosen) override {
    NQCommSelectCompanyDlg dialog(lines, nullptr);
    dialog.m_strUser = user;
    const int result = int(dialog.DoModal());
    chosen = dialog.GetSelection();
    return result;
  }
};

// The program's file version up to its first blank.
CString ProgramVersion() {
  CString version = GetOwnVersionString("FileVersion");
  const int blank = version.Find(' ');
  return blank < 0 ? version : version.Left(blank);
}

}  // namespace

// A standalone start without a stored customer id asks the portal for the company's, each time until one is kept.
CString GetMyPageCompanyGuid(const CString& email) {
  CString guid = GetTidvyCompanyGuid();
  if (!IsStandaloneStart() || email.IsEmpty() || !guid.IsEmpty()) return guid;
  const CDOrgNo& number = GetCurrentCompanyData().orgNumber;
  guid = GetRelatedCustomerGuid(number.HasValue() ? number.GetText(0) : CString(), email);
  if (!guid.IsEmpty()) SetTidvyCompanyGuid(guid);
  return guid;
}

std::unique_ptr<CBaseDialog2> MakeTidvyPage() {
  auto page = std::make_unique<CTidvyDlg>(nullptr);
  const CString email = GetTidvyEmail();
  const CString guid = GetMyPageCompanyGuid(email);
  page->SetMyPageParameters(kMyPageProduct, guid, email, ProgramVersion(), !IsStandaloneStart(), false,
                            GetShellApp());
  WriteProgramSetting(GetLastTidvyDateKey(), CPDate::Today().GetText(2, '-'));
  return page;
}

void InstallMyPage() {
  static CProgramMyPageServices services;
  static CShellWebServiceDialogs dialogs;
  SetMyPageServices(&services);
  SetWebServiceDialogs(&dialogs);
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (viewIndex == kViewTidvy && pageId == kPageMinSida) return MakeTidvyPage();
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
