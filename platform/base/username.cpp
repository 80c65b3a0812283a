#include "platform/base/username.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/errors.h"

namespace {

std::string UserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
    return Utf8ToCp1252(found->pw_name);
  }
  const char* fromEnvironment = std::getenv("USER");
  return fromEnvironment ? Utf8ToCp1252(fromEnvironment) : std::string();
}

}  // namespace

BOOL GetUserNameA(LPSTR buffer, DWORD* size) {
  if (!size) return FALSE;
  const std::string name = UserName();
  const DWORD needed = DWORD(name.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *size = needed;
  return TRUE;
}
