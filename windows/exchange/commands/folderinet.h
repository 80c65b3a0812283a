#pragma once
// CFolderInetLibrary: the Internet library's offline form. An address of the web (http or https) is answered from
// a local folder by the address's path, so that the shared files can be fetched where no network is, and tests
// fetch from a folder of their own. The path is taken segment by segment: an empty, "." or ".." segment, or one
// holding a backslash or a drive colon, answers "not found" and nothing outside the folder is read. Names are
// found ignoring case, as the server's names are.

#include <string>

#include "framework/shell/inetlibrary.h"

class CFolderInetLibrary : public CInetLibrary {
 public:
  // The folder is a host path.
  explicit CFolderInetLibrary(std::string folder) : folder_(std::move(folder)) {}

  int GetState(uint32_t& flags, CString& name) override;
  int GetUrlState(const CString& url) override;
  bool GetWebPage(const CString& url, const CString& localPath, CString& error) override;
  bool GetWebFile(const CString& url, const CString& localPath, CString& error) override;

  // The host file that answers the address; empty when none does.
  std::string FileFor(const CString& url) const;

 private:
  std::string folder_;
};

// The loader of the offline form when the environment names its folder ("FJOLMAR_DOWNLOAD_FOLDER", an absolute
// host path); an empty loader otherwise, so that the network library answers.
InetLoader OfflineInetLoaderFromEnvironment();
