/*
 * Starts documents and programs through the shell and looks up registered programs in the
 * registry. The two starting functions translate the shell's result code for their callers. The
 * lookups read the registry afresh, except HasHtmlHandler, which keeps its first answer in
 * g_htmlHandler. GetOpenCommand goes from extension to file type to command line, and then strips
 * that line in steps whose order matters.
 */
#include "framework/services/shellhelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/filesystem/appprofile.h"
#include "framework/values/format.h"
#include "framework/filesystem/inifile.h"
#include "framework/messages/messageboxservice.h"
#include "framework/filesystem/paths.h"
#include "platform/base/codepage.h"
#include "platform/base/registry.h"
#include "platform/base/shellexec.h"
#include "platform/ui/styles.h"

namespace {

constexpr const char* kPageNotOpened =
    "Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att den är vald som "
    "standardwebbläsare.";

enum class CachedAnswer { unknown, no, yes };
CachedAnswer g_htmlHandler = CachedAnswer::unknown;

// Cuts the command at the last blank before the first occurrence of ch, or at its start without such a blank.
void CutBefore(std::string& command, char ch) {
  // In C:\APP\VIEW.EXE "%1" the '%' is at 17 and the last blank before it at 15, so
  // C:\APP\VIEW.EXE remains and the opening quote of the argument goes too.
  const size_t at = command.find(ch);
  if (at == std::string::npos) return;
  const size_t blank = command.rfind(' ', at);
  command.resize(blank == std::string::npos ? 0 : blank);
}

}  // namespace

int SafeShellExecute(HWND__* window, const char* verb, const char* file, const char* parameters, const char* folder,
                     int show) {
  // The error mode belongs to the whole process, so it is put back after either way of starting.
  const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  const int safe = GetAppProfileInt(GetApplicationProfile().oldProductSection, "SafeShellExecute", 0);
  int result = 0;
  if (safe != 0) {
    SHELLEXECUTEINFOA info;
    info.fMask = SEE_MASK_NOASYNC;
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = show;
    ShellExecuteExA(&info);
    // hInstApp carries the same kind of code that ShellExecuteA returns, so callers test both ways
    // alike.
    result = int(info.hInstApp);
  } else {
    result = int(ShellExecuteA(window, verb, file, parameters, folder, show));
  }
  SetErrorMode(previousMode);
  return result;
}

bool OpenUrl(const char* target) {
  const intptr_t result = ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
  // Without a browser for the address the user must hear why nothing opens, as when access is denied.
  if (result == SE_ERR_ACCESSDENIED || result == SE_ERR_NOASSOC) AppMessageBox(kPageNotOpened, MB_OK, 0);
  return result > 32;
}

bool HasHtmlHandler() {
  if (g_htmlHandler == CachedAnswer::unknown) {
    HKEY key = nullptr;
    // The existence of the key is enough; which program it leads to is not looked at.
    const bool found = RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_READ, &key) == LONG(ERROR_SUCCESS);
    if (found) RegCloseKey(key);
    g_htmlHandler = found ? CachedAnswer::yes : CachedAnswer::no;
  }
  return g_htmlHandler == CachedAnswer::yes;
}

CString GetAppPathFromRegistry(const char* programFileName) {
  const CString subKey = Format("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s", programFileName);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key) != LONG(ERROR_SUCCESS)) return CString();
  char folder[260] = {};
  // The last byte of the zeroed array is withheld from the registry, so the text ends even when it
  // was stored without a terminator.
  DWORD size = sizeof folder - 1;
  const LONG result = RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  if (result != LONG(ERROR_SUCCESS) || folder[0] == '\0') return CString();
  return CombinePath(folder, programFileName);
}

bool GetOpenCommand(const char* extension, char* out, int size, bool cutAfterProgram, const char* programName,
                    bool unquote) {
  if (!extension || !*extension || !out || size <= 0) return false;
  out[0] = '\0';
  // The extension may come with or without its dot: "htm" and ".htm" ask for the same key.
  const CString keyName = extension[0] == '.' ? CString(extension) : "." + CString(extension);
  char typeName[260];
  ReadClassesRootValue(keyName, "", typeName, sizeof typeName);
  if (typeName[0] == '\0') return false;
  ReadClassesRootValue(typeName, "shell\\open\\command", out, size);
  if (out[0] == '\0') return false;

  std::string command = out;
  std::string expanded(size_t(size), '\0');
  // The answer is the size needed. If that exceeds size, the command stays as registered, neither
  // expanded nor put in upper case.
  if (ExpandEnvironmentStringsA(out, expanded.data(), DWORD(size)) <= DWORD(size)) {
    command = expanded.c_str();
    for (char& c : command) c = ToUpperAnsi(c);
  }
  for (char ch : {'%', '-', '/'}) CutBefore(command, ch);
  if (cutAfterProgram) {
    // The search minds case and runs on the upper-case command, so programName must be in upper
    // case to be found. When it is not found, out still holds the command as registered.
    const size_t at = command.find(programName ? programName : ".EXE");
    if (at == std::string::npos) return false;
    const size_t after = at + std::strlen(programName ? programName : ".EXE");
    if (after < command.size() && command[after] == '"') command.resize(after + 1);
  }
  if (unquote && !command.empty() && command[0] == '"') {
    command.erase(0, 1);
    // Without a closing quote find answers npos, and the minimum keeps the whole text.
    command.resize(std::min(command.find('"'), command.size()));
  }
  const size_t length = std::min(command.size(), size_t(size) - 1);
  std::memcpy(out, command.c_str(), length);
  out[length] = '\0';
  return true;
}
