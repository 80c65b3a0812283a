#pragma once
// A file-backed Internet library for tests: addresses below a base are served from a host folder, the probe of
// an address answers as told (and can be held until the test lets it go), and every call is counted. Installs
// itself as the loaded library for the life of the object; "missing" makes loads find no library.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/shell/inetlibrary.h"
#include "platform/base/drives.h"

class CFakeInet : public CInetLibrary {
 public:
  CFakeInet(std::string base, std::filesystem::path folder) : base_(std::move(base)), folder_(std::move(folder)) {
    previous_ = SetInetLoader([this]() -> std::shared_ptr<CInetLibrary> {
      if (missing) return nullptr;
      return std::shared_ptr<CInetLibrary>(this, [](CInetLibrary*) {});  // the test owns it
    });
  }
  ~CFakeInet() override {
    Release();
    SetInetLoader(previous_);
  }

  bool HasEntry(InetEntry entry) override { return !absent.count(entry); }
  int GetState(uint32_t& flags, CString& name) override {
    flags = stateFlags;
    name = connectionName;
    return connected ? 1 : 0;
  }
  int GetUrlState(const CString& url) override {
    ++probes;
    probing = true;
    {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return !holdProbe; });
    }
    probedUrl = url.c_str();
    return urlAnswers ? 1 : 0;
  }
  bool GetWebPage(const CString& url, const CString& localPath, CString& error) override {
    return Serve(url, localPath, error);
  }
  bool GetWebFile(const CString& url, const CString& localPath, CString& error) override {
    return Serve(url, localPath, error);
  }
  void Hangup() override { ++hangups; }

  // Lets a held probe answer.
  void Release() {
    std::lock_guard lock(mutex_);
    holdProbe = false;
    released_.notify_all();
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    holdProbe = true;
  }
  // Puts a file on the web, below the base.
  void Publish(const std::string& below, const std::string& content) const {
    std::filesystem::create_directories((folder_ / below).parent_path());
    std::ofstream(folder_ / below, std::ios::binary) << content;
  }

  bool missing = false;
  std::set<InetEntry> absent;
  bool connected = true;
  uint32_t stateFlags = kInetConfigured;
  CString connectionName;
  std::atomic<bool> urlAnswers{true};
  std::atomic<int> probes{0};
  std::atomic<bool> probing{false};
  std::string probedUrl;
  int hangups = 0;
  std::vector<std::string> fetched;  // the addresses asked for
  std::vector<std::string> storedAt;  // the local paths written

 private:
  bool Serve(const CString& url, const CString& localPath, CString& error) {
    fetched.push_back(url.c_str());
    const std::string address = url.c_str();
    std::string host;
    if (address.rfind(base_, 0) != 0 || !std::filesystem::exists(folder_ / address.substr(base_.size()))) {
      error = "404 Not Found";
      return false;
    }
    if (WindowsPathToHost(localPath, host) != 0) {
      error = "bad path";
      return false;
    }
    std::filesystem::copy_file(folder_ / address.substr(base_.size()), host,
                               std::filesystem::copy_options::overwrite_existing);
    storedAt.push_back(localPath.c_str());
    return true;
  }

  std::string base_;
  std::filesystem::path folder_;
  InetLoader previous_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool holdProbe = false;
};
