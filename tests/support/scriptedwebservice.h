#pragma once
// Stand-ins for the web-service library and its dialogs: the library answers each request with the next scripted
// result code (success once the script is used up) and records the login each request carried; the dialogs
// answer from scripts and record what they were shown. Both install themselves while they live.

#include <deque>
#include <vector>

#include "closing/settings/webservice.h"
#include "closing/settings/websettings.h"

class CScriptedWebService : public CWebServiceLibrary {
 public:
  struct Login {
    CString user;
    CString password;
  };

  CScriptedWebService() { previous_ = SetWebServiceLibrary(this); }
  ~CScriptedWebService() override { SetWebServiceLibrary(previous_); }
  CScriptedWebService(const CScriptedWebService&) = delete;
  CScriptedWebService& operator=(const CScriptedWebService&) = delete;

  int32_t PerformSingleUseLink(CGetSingleUseLink& request) override {
    const int32_t code = Next(request);
    if (code == kWebServiceOk) request.result = link + request.customerId;
    return code;
  }
  int32_t PerformRelatedCustomers(CGetRelatedCustomersOrgNo& request) override {
    const int32_t code = Next(request);
    if (code == kWebServiceOk) request.customers = customers;
    return code;
  }

  std::deque<int32_t> codes;
  CString link = "https://www.kaxo.example/login?token=";
  std::vector<CGetRelatedCustomersOrgNo::Customer> customers;
  std::vector<Login> logins;

 private:
  int32_t Next(const CWebServiceRequest& request) {
    logins.push_back({request.GetUsername(), request.GetPassword()});
    if (codes.empty()) return kWebServiceOk;
    const int32_t code = codes.front();
    codes.pop_front();
    return code;
  }

  CWebServiceLibrary* previous_ = nullptr;
};

class CScriptedWebDialogs : public CWebServiceDialogs {
 public:
  struct LoginAnswer {
    bool ok;
    CString password;
    bool remember;
  };

  CScriptedWebDialogs() { previous_ = SetWebServiceDialogs(this); }
  ~CScriptedWebDialogs() override { SetWebServiceDialogs(previous_); }
  CScriptedWebDialogs(const CScriptedWebDialogs&) = delete;
  CScriptedWebDialogs& operator=(const CScriptedWebDialogs&) = delete;

  int RunLoginDialog(const CString& baseUrl, const CString& user, CString& password, bool& remember) override {
    loginUsers.push_back(user);
    loginBaseUrl = baseUrl;
    if (logins.empty() || !logins.front().ok) {
      if (!logins.empty()) logins.pop_front();
      return 2;
    }
    password = logins.front().password;
    remember = logins.front().remember;
    logins.pop_front();
    return kWebDialogOk;
  }
  int RunCompanyChoice(const std::vector<CString>& lines, const CString&, int& chosen) override {
    shownLines = lines;
    ++choices;
    chosen = choice;
    return choice >= 0 ? kWebDialogOk : 2;
  }

  std::deque<LoginAnswer> logins;
  std::vector<CString> loginUsers;
  CString loginBaseUrl;
  int choice = -1;  // -1: cancel
  int choices = 0;
  std::vector<CString> shownLines;

 private:
  CWebServiceDialogs* previous_ = nullptr;
};
