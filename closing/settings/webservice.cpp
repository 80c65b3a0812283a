#include "closing/settings/webservice.h"

#include <cctype>

#include "framework/text/textres.h"
#include "platform/base/hook.h"

namespace {

using Installed = CHook<CWebServiceLibrary*, struct InstalledTag>;

COfflineWebServiceLibrary& Offline() {
  static COfflineWebServiceLibrary library;
  return library;
}

bool IsUnreserved(unsigned char ch) { return std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~'; }

}  // namespace

int32_t CWebServiceRequest::Call() { return GetWebServiceLibrary().Call(*this); }

int32_t CGetSingleUseLink::PerformWith(CWebServiceLibrary& library) { return library.PerformSingleUseLink(*this); }

int32_t CGetRelatedCustomersOrgNo::PerformWith(CWebServiceLibrary& library) {
  return library.PerformRelatedCustomers(*this);
}

// An index outside the answer gives an empty customer, so the item getters return empty texts.
CGetRelatedCustomersOrgNo::Customer CGetRelatedCustomersOrgNo::Item(int i) const {
  return i >= 0 && i < GetNumberOfCustomerResponseItems() ? customers[size_t(i)] : Customer();
}

int32_t CWebServiceLibrary::Call(CWebServiceRequest& request) {
  const CString user = request.GetUsername();
  if (request.GetPassword().IsEmpty()) {
    const auto remembered = rememberedPasswords_.find(user);
    // Passing false clears the remember flag, so a password taken from the map is not stored again
    // below.
    if (remembered != rememberedPasswords_.end()) request.SetPassword(remembered->second, false);
  }
  const int32_t code = request.PerformWith(*this);
  // Stored only after success, so a rejected password never replaces one that worked.
  if (code == kWebServiceOk && request.GetRemember()) rememberedPasswords_[user] = request.GetPassword();
  return code;
}

bool CWebServiceLibrary::RemovePassword(const CString& user) { return rememberedPasswords_.erase(user) > 0; }

CString CWebServiceLibrary::UrlEncode(const char* text) {
  CString encoded;
  for (const char* p = text; p && *p; ++p) {
    // Unsigned keeps isalnum defined and the hex at two digits: byte 0xE5 becomes "%E5", a space
    // "%20".
    const unsigned char ch = static_cast<unsigned char>(*p);
    encoded += IsUnreserved(ch) ? CString(char(ch)) : StrPrintf("%%%02X", unsigned(ch));
  }
  return encoded;
}

CString CWebServiceLibrary::GetErrorText(int32_t code, int /*language*/) {
  switch (code) {
    case kWebServiceOk: return "Inget fel.";
    case kWebLoginRejected950:
    case kWebLoginRejected997:
    case kWebLoginRejected: return "Inloggningen godtogs inte.";
    case kWebServiceUnavailable: return "Webbtjänsterna kan inte nås från den här installationen.";
    default: return StrPrintf("Okänt fel (%d).", int(code));
  }
}

int32_t COfflineWebServiceLibrary::PerformSingleUseLink(CGetSingleUseLink&) { return kWebServiceUnavailable; }
int32_t COfflineWebServiceLibrary::PerformRelatedCustomers(CGetRelatedCustomersOrgNo&) {
  return kWebServiceUnavailable;
}

// Remembered passwords stay with their library object and do not follow to the new one.
CWebServiceLibrary* SetWebServiceLibrary(CWebServiceLibrary* library) { return Installed::Set(library); }

CWebServiceLibrary& GetWebServiceLibrary() { return Installed::Get() ? *Installed::Get() : Offline(); }
