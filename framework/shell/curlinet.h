#pragma once
// The Internet library on libcurl. The computer counts as connected through a configured connection, never a
// modem; an address answers when a request for its head succeeds; pages and files are fetched into local files.
// Only web addresses (and local file addresses) are fetched, a redirect only to another web address, and every
// transfer has a time limit. libcurl is loaded and started at the first request, which the connection check makes
// on its worker thread: the start page asking for the connection state does not wait for it.

#include <mutex>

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
  // Loads and starts libcurl once, from whichever thread asks first; false when it cannot be had.
  bool Ready();

  std::once_flag once_;
  bool initialised_ = false;
};
