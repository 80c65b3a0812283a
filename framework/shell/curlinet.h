#pragma once
// The Internet library on libcurl. The computer counts as connected through a configured connection, never a
// modem; an address answers when a request for its head succeeds; pages and files are fetched into local files.
// Only web addresses (and local file addresses) are fetched, a redirect only to another web address, and every
// transfer has a time limit.

#include "framework/shell/inetlibrary.h"

class CCurlInetLibrary : public CInetLibrary {
 public:
  CCurlInetLibrary();
  ~CCurlInetLibrary() override;

  int GetState(uint32_t& flags, CString& name) override;
  int GetUrlState(const CString& url) override;
  bool GetWebPage(const CString& url, const CString& localPath, CString& error) override;
  bool GetWebFile(const CString& url, const CString& localPath, CString& error) override;

 private:
  bool initialised_ = false;
};
