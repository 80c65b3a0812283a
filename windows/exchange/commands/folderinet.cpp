#include "windows/exchange/commands/folderinet.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/drives.h"

namespace {

namespace fs = std::filesystem;

// The path of a web address after its host, without query or fragment; false for any other kind of address.
bool FolderInetPathOf(const std::string& url, std::string& path) {
  const std::string::size_type scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string kind = url.substr(0, scheme);
  if (strcasecmp(kind.c_str(), "http") != 0 && strcasecmp(kind.c_str(), "https") != 0) return false;
  const std::string::size_type slash = url.find('/', scheme + 3);
  if (slash == std::string::npos) return false;
  path = url.substr(slash + 1);
  if (const std::string::size_type end = path.find_first_of("?#"); end != std::string::npos) path.resize(end);
  return true;
}

// The segments of the path; false when one could leave the folder or name another drive.
bool FolderInetSegments(const std::string& path, std::vector<std::string>& segments) {
  std::string::size_type start = 0;
  while (start <= path.size()) {
    std::string::size_type end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find_first_of("\\:") != std::string::npos)
      return false;
    segments.push_back(segment);
    start = end + 1;
  }
  return !segments.empty();
}

// The entry of the folder with the name, ignoring case; empty when there is none.
fs::path FolderInetEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (strcasecmp(it->path().filename().c_str(), name.c_str()) == 0) return it->path();
  return fs::path();
}

}  // namespace

std::string CFolderInetLibrary::FileFor(const CString& url) const {
  std::string path;
  std::vector<std::string> segments;
  if (folder_.empty() || !FolderInetPathOf(url.c_str(), path) || !FolderInetSegments(path, segments))
    return std::string();
  fs::path found = folder_;
  for (const std::string& segment : segments) {
    found = FolderInetEntry(found, segment);
    if (found.empty()) return std::string();
  }
  std::error_code error;
  return fs::is_regular_file(found, error) ? found.string() : std::string();
}

int CFolderInetLibrary::GetState(uint32_t& flags, CString& name) {
  flags = kInetConfigured;
  name = "";
  return 1;
}

int CFolderInetLibrary::GetUrlState(const CString& url) { return FileFor(url).empty() ? 0 : 1; }

bool CFolderInetLibrary::GetWebPage(const CString& url, const CString& localPath, CString& error) {
  const std::string source = FileFor(url);
  if (source.empty()) {
    error = "404 Not Found: " + url;
    return false;
  }
  std::string target;
  if (WindowsPathToHost(localPath, target) != 0) {
    error = "Ogiltig sökväg: " + localPath;
    return false;
  }
  std::error_code failure;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, failure);
  if (failure) {
    error = "Kan inte skriva filen " + localPath;
    return false;
  }
  return true;
}

bool CFolderInetLibrary::GetWebFile(const CString& url, const CString& localPath, CString& error) {
  return GetWebPage(url, localPath, error);
}

InetLoader OfflineInetLoaderFromEnvironment() {
  const char* folder = std::getenv("FJOLMAR_DOWNLOAD_FOLDER");
  if (!folder || *folder != '/') return InetLoader();
  return [path = std::string(folder)] { return std::make_shared<CFolderInetLibrary>(path); };
}
