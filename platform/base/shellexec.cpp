#include "platform/base/shellexec.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/fileapi.h"

extern char** environ;

namespace {

std::atomic<UINT> g_errorMode{0};

constexpr const char* kOpener = "xdg-open";
constexpr const char* kUrlSchemes[] = {"http", "https", "ftp", "mailto", "file"};

bool IsUrl(const char* target) {
  const char* colon = std::strchr(target, ':');
  if (!colon || colon - target < 2) return false;  // one letter before the colon is a drive
  const std::string scheme(target, colon);
  for (const char* known : kUrlSchemes) {
    if (strcasecmp(scheme.c_str(), known) == 0) return true;
  }
  return false;
}

// The name of one query parameter, its %XX escapes decoded and in lower case.
std::string ParameterName(std::string_view parameter) {
  const std::string_view name = parameter.substr(0, parameter.find('='));
  std::string decoded;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
      decoded += char(std::stoi(std::string(name.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += name[i];
    }
  }
  for (char& c : decoded) c = char(std::tolower(static_cast<unsigned char>(c)));
  return decoded;
}

// A mail address without its attach queries: a mail program that honours them would add any file of the user's
// to the message.
std::string WithoutAttachQueries(const std::string& address) {
  const size_t query = address.find('?');
  if (strncasecmp(address.c_str(), "mailto:", 7) != 0 || query == std::string::npos) return address;
  std::string kept = address.substr(0, query);
  char separator = '?';
  size_t start = query + 1;
  while (start <= address.size()) {
    const size_t end = std::min(address.find('&', start), address.size());
    const std::string_view parameter(address.data() + start, end - start);
    if (!parameter.empty() && !ParameterName(parameter).starts_with("attach")) {
      kept.append(1, separator).append(parameter);
      separator = '&';
    }
    start = end + 1;
  }
  return kept;
}

// The argument for the opener: an address as it stands, or the host path of an existing file or folder.
int OpenerArgument(const char* target, const char* folder, std::string& argument) {
  if (!target || !*target) return SE_ERR_FNF;
  if (IsUrl(target)) {
    // An address is one argument; control characters never belong to one.
    for (const char* c = target; *c; ++c) {
      if (static_cast<unsigned char>(*c) < 32) return SE_ERR_FNF;
    }
    argument = WithoutAttachQueries(Cp1252ToUtf8(target));
    return 0;
  }
  CString path = target;
  const bool relative = path.GetLength() < 2 || (path[1] != ':' && !(path[0] == '\\' && path[1] == '\\'));
  if (relative && folder && *folder) path = CString(folder) + "\\" + target;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    return GetLastError() == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF;
  }
  if (WindowsPathToHost(GetFullWindowsPath(path), argument) != ERROR_SUCCESS) return SE_ERR_PNF;
  return 0;
}

bool IsOpenVerb(LPCSTR verb) {
  return !verb || !*verb || strcasecmp(verb, "open") == 0 || strcasecmp(verb, "explore") == 0;
}

intptr_t Execute(LPCSTR verb, LPCSTR file, LPCSTR folder, bool wait) {
  if (!IsOpenVerb(verb)) return SE_ERR_NOASSOC;
  std::string argument;
  if (const int error = OpenerArgument(file, folder, argument); error != 0) return error;
  const char* arguments[] = {argument.c_str(), nullptr};
  const int status = SpawnProgram(kOpener, arguments, wait);
  if (status < 0) return SE_ERR_NOASSOC;
  if (!wait || status == 0) return kShellExecuteSuccess;
  return status == 2 ? SE_ERR_FNF : SE_ERR_NOASSOC;  // the opener's codes: 2 missing file, others no program
}

}  // namespace

int SpawnProgram(const char* program, const char* const* arguments, bool wait) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const char* const* argument = arguments; argument && *argument; ++argument) {
    argv.push_back(const_cast<char*>(*argument));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  if (!wait) {
    std::thread([child] {
      int ignored = 0;
      ::waitpid(child, &ignored, 0);
    }).detach();
    return 0;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

intptr_t ShellExecuteA(HWND__*, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR folder, int) {
  return Execute(verb, file, folder, false);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
  if (!info) return FALSE;
  info->hInstApp = Execute(info->lpVerb, info->lpFile, info->lpDirectory, (info->fMask & SEE_MASK_NOASYNC) != 0);
  return info->hInstApp > 32 ? TRUE : FALSE;
}

DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size) {
  std::string expanded;
  for (const char* c = source ? source : ""; *c;) {
    const char* close = *c == '%' ? std::strchr(c + 1, '%') : nullptr;
    if (!close || close == c + 1) {
      expanded += *c++;
      continue;
    }
    const std::string name(c + 1, close);
    const char* value = std::getenv(name.c_str());
    expanded += value ? Utf8ToCp1252(value) : std::string(c, close + 1);
    c = close + 1;
  }
  const DWORD needed = DWORD(expanded.size() + 1);
  if (destination && needed <= size) std::memcpy(destination, expanded.c_str(), needed);
  return needed;
}

UINT SetErrorMode(UINT mode) { return g_errorMode.exchange(mode); }

UINT GetErrorMode() { return g_errorMode.load(); }
