#include "framework/shell/curlinet.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/drives.h"
#include "platform/base/errors.h"

namespace {

constexpr long kProbeSeconds = 30;
constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 600;
constexpr long kMaxRedirects = 5;
constexpr long kFirstHttpError = 400;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

CurlHandle MakeHandle(const CString& url, long timeoutSeconds) {
  CurlHandle handle(curl_easy_init());
  if (!handle) return handle;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // the probe runs on a worker thread
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  return handle;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

bool Fetch(const CString& url, const CString& localPath, CString& error) {
  std::string host;
  if (WindowsPathToHost(localPath, host) != ERROR_SUCCESS) {
    error = "Ogiltig sökväg: " + localPath;
    return false;
  }
  CurlHandle handle = MakeHandle(url, kTransferSeconds);
  if (!handle) {
    error = "Internetbiblioteket kunde inte startas.";
    return false;
  }
  const std::string partial = host + ".part";  // a failed fetch leaves no half file under the real name
  std::unique_ptr<FILE, FileCloser> file(std::fopen(partial.c_str(), "wb"));
  if (!file) {
    error = "Kan inte skapa filen " + localPath;
    return false;
  }
  char reason[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, reason);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, file.get());
  const CURLcode code = curl_easy_perform(handle.get());
  const bool closed = std::fclose(file.release()) == 0;
  if (code != CURLE_OK || !closed || std::rename(partial.c_str(), host.c_str()) != 0) {
    std::remove(partial.c_str());
    error = code != CURLE_OK ? CString(*reason ? reason : curl_easy_strerror(code)) : "Kan inte skriva filen " + localPath;
    return false;
  }
  return true;
}

}  // namespace

CCurlInetLibrary::CCurlInetLibrary() { initialised_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

CCurlInetLibrary::~CCurlInetLibrary() {
  if (initialised_) curl_global_cleanup();
}

int CCurlInetLibrary::GetState(uint32_t& flags, CString& name) {
  flags = kInetConfigured;
  name.Empty();
  return initialised_ ? 1 : 0;
}

int CCurlInetLibrary::GetUrlState(const CString& url) {
  CurlHandle handle = MakeHandle(url, kProbeSeconds);
  if (!handle) return 0;
  curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
  if (curl_easy_perform(handle.get()) != CURLE_OK) return 0;
  long status = 0;
  curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  return status < kFirstHttpError ? 1 : 0;  // a file address answers 0
}

bool CCurlInetLibrary::GetWebPage(const CString& url, const CString& localPath, CString& error) {
  return Fetch(url, localPath, error);
}

bool CCurlInetLibrary::GetWebFile(const CString& url, const CString& localPath, CString& error) {
  return Fetch(url, localPath, error);
}
