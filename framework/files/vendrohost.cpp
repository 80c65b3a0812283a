#include "framework/files/vendrohost.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "framework/types/logsink.h"

namespace {

class CDefaultVendroHost : public CVendroHost {
 public:
  void ShowWarningBox(const CString& text, const CString&) override { WriteLogSink(text); }

  int AskQuestionBox(const CString& text, const CString&, int, int escapeValue) override {
    WriteLogSink(text);
    return escapeValue;
  }

  bool FileExists(const CString& path) override {
    std::string hostPath = path.str();
    for (char& ch : hostPath) {
      if (ch == '\\') ch = '/';
    }
    std::error_code error;
    return std::filesystem::is_regular_file(hostPath, error);
  }

  CString QueryAppPathsValue(const char*) override { return CString(); }
};

CDefaultVendroHost defaultHost;
CVendroHost* currentHost = nullptr;

}  // namespace

CVendroHost& GetVendroHost() { return currentHost ? *currentHost : defaultHost; }

CVendroHost* SetVendroHost(CVendroHost* host) {
  CVendroHost* previous = currentHost;
  currentHost = host;
  return previous;
}
