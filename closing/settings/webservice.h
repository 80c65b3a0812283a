#pragma once
// The maker's web services as the program reaches them: request objects that carry their login (user name and
// password) and their own fields, and the library that performs them. The library is outside the system: the
// program talks to CWebServiceLibrary, whose installed implementation performs the requests. Without one the
// offline library answers every request with kWebServiceUnavailable.
//
// A password the user asks to be remembered is kept in this process only, for the rest of the run; it is never
// written to a file or the registry.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/cstring.h"

// Result codes of a request: 0 success; 950, 997 and 999 a rejected login; anything else an error.
inline constexpr int32_t kWebServiceOk = 0;
inline constexpr int32_t kWebLoginRejected950 = 950;
inline constexpr int32_t kWebLoginRejected997 = 997;
inline constexpr int32_t kWebLoginRejected = 999;
inline constexpr int32_t kWebServiceUnavailable = 12029;
// The language of error texts: Swedish.
inline constexpr int kWebErrorLanguage = 1053;

class CWebServiceLibrary;

// The login of a request.
class CWebServiceUserinfo {
 public:
  virtual ~CWebServiceUserinfo() = default;
  void SetUsername(const char* user) { user_ = user; }
  // With remember set the library keeps the password for the rest of the run.
  void SetPassword(const char* password, bool remember) {
    password_ = password;
    remember_ = remember;
  }
  const CString& GetUsername() const { return user_; }
  const CString& GetPassword() const { return password_; }
  bool GetRemember() const { return remember_; }

 private:
  CString user_;
  CString password_;
  bool remember_ = false;
};

class CWebServiceRequest : public CWebServiceUserinfo {
 public:
  // Performs the request through the installed library; the result code.
  int32_t Call();
  // Hands the request to the library's operation for its kind.
  virtual int32_t PerformWith(CWebServiceLibrary& library) = 0;
};

// A link that logs the browser in once and leads it to the final address.
class CGetSingleUseLink : public CWebServiceRequest {
 public:
  void SetCustomerId(const char* id) { customerId = id; }
  void SetFinalURL(const char* url) { finalUrl = url; }
  void SetThrowOnLoginFailure(bool on) { throwOnLoginFailure = on; }
  const CString& GetSingleUseLinkResult() const { return result; }
  int32_t PerformWith(CWebServiceLibrary& library) override;

  CString customerId;
  CString finalUrl;
  bool throwOnLoginFailure = false;
  CString result;
};

// The customers on the maker's portal that belong to an organisation number.
class CGetRelatedCustomersOrgNo : public CWebServiceRequest {
 public:
  struct Customer {
    CString guid;
    CString name;
    CString orgNo;
  };

  void SetOrgNo(const char* number) { orgNo = number; }
  int GetNumberOfCustomerResponseItems() const { return int(customers.size()); }
  CString GetCustomerResponseItem_CustomerGuid(int i) const { return Item(i).guid; }
  CString GetCustomerResponseItem_CustomerName(int i) const { return Item(i).name; }
  CString GetCustomerResponseItem_CustomerOrgNo(int i) const { return Item(i).orgNo; }
  int32_t PerformWith(CWebServiceLibrary& library) override;

  CString orgNo;
  std::vector<Customer> customers;

 private:
  Customer Item(int i) const;
};

class CWebServiceLibrary {
 public:
  virtual ~CWebServiceLibrary() = default;

  // Performs a request: a request without a password takes the one remembered for its user this run; a
  // successful request that asks to remember its password has it remembered.
  int32_t Call(CWebServiceRequest& request);
  // Forgets the remembered password of the user; true when there was one.
  bool RemovePassword(const CString& user);

  virtual void SetLoggPath(const CString& folder) { logFolder_ = folder; }
  virtual void SetIniPath(const CString& folder) { iniFolder_ = folder; }
  const CString& GetLoggPath() const { return logFolder_; }
  const CString& GetIniPath() const { return iniFolder_; }
  // The text percent-encoded for a web address (unreserved characters stay).
  static CString UrlEncode(const char* text);
  virtual CString GetErrorText(int32_t code, int language);

  virtual int32_t PerformSingleUseLink(CGetSingleUseLink& request) = 0;
  virtual int32_t PerformRelatedCustomers(CGetRelatedCustomersOrgNo& request) = 0;

 private:
  std::map<CString, CString> rememberedPasswords_;
  CString logFolder_;
  CString iniFolder_;
};

// The library when none is installed: every request answers kWebServiceUnavailable.
class COfflineWebServiceLibrary : public CWebServiceLibrary {
 public:
  int32_t PerformSingleUseLink(CGetSingleUseLink& request) override;
  int32_t PerformRelatedCustomers(CGetRelatedCustomersOrgNo& request) override;
};

// The installed library (not owned; null returns to the offline one); answers the previous installation.
CWebServiceLibrary* SetWebServiceLibrary(CWebServiceLibrary* library);
CWebServiceLibrary& GetWebServiceLibrary();
