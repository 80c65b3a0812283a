/*
 * Answers connection checks and downloads files through a libcurl loaded at run time. Each request
 * first passes Ready, which starts the library, and then gets a fresh handle from MakeHandle with
 * the shared limits on protocols, redirects and time. GetUrlState sends only a head request, while
 * GetWebPage and GetWebFile both go through Fetch. Handles are not shared between requests; what
 * requests have in common is the function table and the started state.
 */
#include "framework/shell/curlinet.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/lazylibrary.h"

namespace {

// The Internet library is loaded when first asked for: most sessions never go on line, and its own dependencies
// (TLS, Kerberos, directory access) took a third of the program's start.
// The members stand in the order of the names that fill them below.
struct CurlFunctions {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_global_cleanup) globalCleanup = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
};

// Every function or none.
const CurlFunctions* Curl() {
  static const CLazyFunctions<CurlFunctions> curl(
      "libcurl.so.4", {"curl_global_init", "curl_global_cleanup", "curl_easy_init", "curl_easy_setopt",
                       "curl_easy_perform", "curl_easy_getinfo", "curl_easy_cleanup"});
  return curl.Get();
}

constexpr char kCurlUnavailable[] = "Internetbiblioteket kunde inte startas.";
constexpr long kProbeSeconds = 30;
constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 600;
constexpr long kMaxRedirects = 5;
constexpr long kFirstHttpError = 400;

// A handle exists only if the function table was loaded, and unique_ptr does not call the deleter
// for null, so Curl() needs no check here.
struct CurlDeleter {
  void operator()(CURL* handle) const { Curl()->easyCleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Null when the library is missing or cannot make a handle.
CurlHandle MakeHandle(const CString& url, long timeoutSeconds) {
  const CurlFunctions* curl = Curl();
  if (!curl) return nullptr;
  CurlHandle handle(curl->easyInit());
  if (!handle) return handle;
  CURL* h = handle.get();
  curl->easySetopt(h, CURLOPT_URL, url.c_str());
  curl->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Narrower than the list above: a file address may be asked for directly, but a web server
  // cannot redirect a request to a local file.
  curl->easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easySetopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl->easySetopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // This limit covers the whole transfer, the connecting included, so a probe ends after 30
  // seconds at the latest and a download after 600.
  curl->easySetopt(h, CURLOPT_TIMEOUT, timeoutSeconds);
  curl->easySetopt(h, CURLOPT_NOSIGNAL, 1L);  // the probe runs on a worker thread
  // Turns HTTP errors from 400 up into a failed transfer; otherwise the server's error page would
  // be stored as if it were the requested file.
  curl->easySetopt(h, CURLOPT_FAILONERROR, 1L);
  return handle;
}

// libcurl expects the number of bytes taken and stops the transfer when it is smaller than what it
// handed over. If the disk takes 600 of 1000 bytes, the answer 600 makes the download fail instead
// of leaving a cut file.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// Why a transfer failed, in the program's language: libcurl's own reasons are English.
CString ReasonOf(CURLcode code) {
  static constexpr struct {
    CURLcode code;
    const char* reason;
  } kReasons[] = {
      {CURLE_COULDNT_RESOLVE_HOST, "Servern hittades inte. Kontrollera datorns anslutning till Internet."},
      {CURLE_COULDNT_RESOLVE_PROXY, "Proxyservern hittades inte. Kontrollera datorns anslutning till Internet."},
      {CURLE_COULDNT_CONNECT, "Det gick inte att ansluta till servern."},
      {CURLE_OPERATION_TIMEDOUT, "Servern svarade inte i tid."},
      {CURLE_HTTP_RETURNED_ERROR, "Filen kunde inte hämtas från servern."},
      {CURLE_FILE_COULDNT_READ_FILE, "Filen finns inte på servern."},
      {CURLE_REMOTE_FILE_NOT_FOUND, "Filen finns inte på servern."},
      {CURLE_PEER_FAILED_VERIFICATION, "Serverns certifikat kunde inte godkännas."},
      {CURLE_SSL_CONNECT_ERROR, "Den säkra anslutningen till servern misslyckades."},
      {CURLE_UNSUPPORTED_PROTOCOL, "Adressen kan inte hämtas av programmet."},
      {CURLE_TOO_MANY_REDIRECTS, "Servern skickade hämtningen vidare för många gånger."},
  };
  for (const auto& each : kReasons)
    if (each.code == code) return each.reason;
  // Codes without a text of their own keep their number, so that the cause can still be looked up:
  // a write error gives "felkod 23".
  CString reason;
  reason.Format("Hämtningen misslyckades (felkod %d).", int(code));
  return reason;
}

// Downloads into a neighbouring ".part" file and renames it when everything has succeeded, so a
// file already at the target stays untouched by a failed fetch. The error text is set on each
// failure and names the path as the caller gave it, not the converted one.
bool Fetch(const CString& url, const CString& localPath, CString& error) {
  std::string host;
  if (WindowsPathToHost(localPath, host) != ERROR_SUCCESS) {
    error = "Ogiltig sökväg: " + localPath;
    return false;
  }
  CurlHandle handle = MakeHandle(url, kTransferSeconds);
  if (!handle) {
    error = kCurlUnavailable;
    return false;
  }
  const std::string partial = host + ".part";  // a failed fetch leaves no half file under the real name
  std::unique_ptr<FILE, FileCloser> file(std::fopen(partial.c_str(), "wb"));
  if (!file) {
    error = "Kan inte skapa filen " + localPath;
    return false;
  }
  const CurlFunctions* curl = Curl();  // there since the handle is
  curl->easySetopt(handle.get(), CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl->easySetopt(handle.get(), CURLOPT_WRITEDATA, file.get());
  const CURLcode code = curl->easyPerform(handle.get());
  // Closed by hand rather than by the deleter, because buffered data may be written only now and a
  // full disk may first show here. It must also come before the rename, so that the real name gets
  // a complete file.
  const bool closed = std::fclose(file.release()) == 0;
  // The tests run from left to right: the rename is tried only after a good transfer and a good
  // close.
  if (code != CURLE_OK || !closed || std::rename(partial.c_str(), host.c_str()) != 0) {
    std::remove(partial.c_str());
    error = code != CURLE_OK ? ReasonOf(code) : "Kan inte skriva filen " + localPath;
    return false;
  }
  return true;
}

}  // namespace

CCurlInetLibrary::CCurlInetLibrary() = default;

CCurlInetLibrary::~CCurlInetLibrary() {
  // Balances the global start, and is skipped when that never happened or failed.
  if (initialised_) Curl()->globalCleanup();
}

// A failed start is remembered as well: later calls answer false without another try. A thread
// that arrives during the first start waits for it to end.
bool CCurlInetLibrary::Ready() {
  std::call_once(once_, [this] {
    const CurlFunctions* curl = Curl();
    initialised_ = curl && curl->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return initialised_;
}

// A configured connection is taken for granted: whether an address answers is the request's to find out.
int CCurlInetLibrary::GetState(uint32_t& flags, CString& name) {
  flags = kInetConfigured;
  name.Empty();
  return 1;
}

int CCurlInetLibrary::GetUrlState(const CString& url) {
  if (!Ready()) return 0;
  CurlHandle handle = MakeHandle(url, kProbeSeconds);
  if (!handle) return 0;
  const CurlFunctions* curl = Curl();
  // Asks for the headers alone, so a large page costs no more to probe than a small one.
  curl->easySetopt(handle.get(), CURLOPT_NOBODY, 1L);
  if (curl->easyPerform(handle.get()) != CURLE_OK) return 0;
  long status = 0;
  curl->easyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  // Redirects have been followed by now, so this is the status of the last answer: 200 counts as
  // connected, 404 does not.
  return status < kFirstHttpError ? 1 : 0;  // a file address answers 0
}

bool CCurlInetLibrary::GetWebPage(const CString& url, const CString& localPath, CString& error) {
  // The comma expression sets the error text and then yields false.
  return Ready() ? Fetch(url, localPath, error) : (error = kCurlUnavailable, false);
}

bool CCurlInetLibrary::GetWebFile(const CString& url, const CString& localPath, CString& error) {
  return Ready() ? Fetch(url, localPath, error) : (error = kCurlUnavailable, false);
}
