#pragma once
// The Internet library: the state of the computer's connection, whether an address answers, and the fetching of
// a page or a file into a local file. The shell loads it by name for each use (LoadInetLibrary); a load that
// finds no library answers null, as a missing library file does. The installed loader decides which library
// answers: by default the one on libcurl (curlinet.h); tests install a fake.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/cstring.h"

// Flags of GetState: a modem (dial-up) connection, and an Internet connection configured at all.
inline constexpr uint32_t kInetModem = 0x01;
inline constexpr uint32_t kInetConfigured = 0x40;
// Sizes of the callers' buffers: the connection name and the error text.
inline constexpr int kInetNameSize = 100;
inline constexpr int kInetErrorSize = 512;

// The library's entry points, so that a caller can ask whether one is there, as a look-up by name does.
enum class InetEntry { kGetState, kGetUrlState, kGetWebPage, kGetWebFile, kHangup };

class CInetLibrary {
 public:
  virtual ~CInetLibrary() = default;

  virtual bool HasEntry(InetEntry) { return true; }
  // 1 when the computer is connected; flags and the connection's name (for the trace only).
  virtual int GetState(uint32_t& flags, CString& name) = 0;
  // 1 when the address answers; any other value when it does not. May block: the callers run it on a worker.
  virtual int GetUrlState(const CString& url) = 0;
  // Stores the page or file at the address in the local file (a path of the system); false with the reason.
  virtual bool GetWebPage(const CString& url, const CString& localPath, CString& error) = 0;
  virtual bool GetWebFile(const CString& url, const CString& localPath, CString& error) = 0;
  // Ends a dial-up connection.
  virtual void Hangup() {}
};

using InetLoader = std::function<std::shared_ptr<CInetLibrary>()>;

// Loads the library; null when there is none. A loaded library stays as long as someone holds it.
std::shared_ptr<CInetLibrary> LoadInetLibrary();
// Installs the loader (an empty one returns to the default) and answers the previous one.
InetLoader SetInetLoader(InetLoader loader);
