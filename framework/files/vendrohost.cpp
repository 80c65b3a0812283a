#include "framework/files/vendrohost.h"

#include "framework/types/logsink.h"
#include "platform/base/fileapi.h"

namespace {

class CDefaultVendroHost : public CVendroHost {
 public:
  void ShowWarningBox(const CString& text, const CString&) override { WriteLogSink(text); }

  int AskQuestionBox(const CString& text, const CString&, int, int escapeValue) override {
    WriteLogSink(text);
    return escapeValue;
  }

  bool FileExists(const CString& path) override {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
