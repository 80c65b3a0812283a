#include "framework/services/mail.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/filesystem/tempfiles.h"
#include "framework/values/tokens.h"
#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/fileapi.h"
#include "platform/base/shellexec.h"

namespace {

constexpr const char* kMailProgram = "xdg-email";
constexpr const char* kCopyFolderPrefix = "~mail";
// The copies of a send's attachments stay this long after the mail program got them, as a mail program may read
// an attachment only when the user sends the message; later sends remove them.
constexpr int64_t kKeepCopiesSeconds = 60 * 60;
bool g_sending = false;

// Clears the in-progress flag on every return.
class CSendGuard {
 public:
  CSendGuard() { g_sending = true; }
  ~CSendGuard() { g_sending = false; }
};

struct CMailMessage {
  std::vector<std::string> to, cc, bcc;
  std::string subject, text;
  std::vector<std::string> attachments;  // host paths

  bool HasRecipients() const { return !to.empty() || !cc.empty() || !bcc.empty(); }
};

// A recipient that would read as an option of the mail program (a leading '-'), or as an address with a scheme or
// queries of its own (':' or '?', which could attach files), is left out.
bool IsAcceptedRecipient(const CString& recipient) {
  return !recipient.IsEmpty() && recipient[0] != '-' && recipient.FindOneOf(":?") < 0;
}

void AddRecipients(const CString& field, std::vector<std::string>& recipients) {
  const int count = CountTokens(field, ',', true);
  for (int i = 0; i < count; ++i) {
    CString token = GetToken(field, i, ',');
    token.Trim();
    if (!IsAcceptedRecipient(token)) continue;
    recipients.push_back(Cp1252ToUtf8(token.view()));
  }
}

// Copies an existing attachment into the send's own folder and answers the copy's host path.
bool CopyAttachment(const CString& path, const CString& folder, std::string& hostCopy) {
  if (!FileExists(path) || PathExists(path)) return false;
  const CString copy = folder + GetFileNameOfPath(path);
  if (!CopyFileA(path, copy, FALSE)) return false;
  return WindowsPathToHost(copy, hostCopy) == ERROR_SUCCESS;
}

// Deletes the copy folders of earlier sends that the mail program has had long enough.
void RemoveEarlierCopies(const CString& base) {
  const int64_t now = int64_t(std::time(nullptr));
  CPFileFind finder;
  if (!finder.FindFile(base + kCopyFolderPrefix + "*")) return;
  while (finder.FindNextFile()) {
    FILETIME written;
    if (!finder.IsSubfolder() || !finder.GetLastWriteTime(written)) continue;
    if (now - UnixSecondsFromFileTime(written) >= kKeepCopiesSeconds) DeleteFolderTree(finder.GetFilePath());
  }
}

void AddAttachments(const CString& field, std::vector<std::string>& attachments) {
  const int count = CountTokens(field, kMailAttachmentSeparator, true);
  const CString base = GetTempFolder() + "Mail\\";
  RemoveEarlierCopies(base);
  CString folder;
  for (int i = 0; i < count; ++i) {
    const CString path = GetToken(field, i, kMailAttachmentSeparator);
    if (path.IsEmpty() || !FileExists(path)) continue;
    if (folder.IsEmpty()) {
      CreateFolderPath(base);
      const CString name = MakeUniqueName(base, kCopyFolderPrefix);
      if (name.IsEmpty()) return;
      folder = base + name;
      if (!CreateFolderPath(folder)) return;
      AddBackslash(folder);
    }
    std::string hostCopy;
    if (CopyAttachment(path, folder, hostCopy)) attachments.push_back(hostCopy);
  }
}

int CallMailProgram(const CMailMessage& message) {
  if (g_sending) return MAPI_E_TOO_MANY_SESSIONS;
  CSendGuard guard;
  if (!IsMapiAvailable()) return MAPI_E_FAILURE;
  std::vector<std::string> arguments{"--utf8"};
  const auto addOption = [&arguments](const char* option, const std::string& value) {
    arguments.emplace_back(option);
    arguments.push_back(value);
  };
  for (const std::string& cc : message.cc) addOption("--cc", cc);
  for (const std::string& bcc : message.bcc) addOption("--bcc", bcc);
  if (!message.subject.empty()) addOption("--subject", message.subject);
  if (!message.text.empty()) addOption("--body", message.text);
  for (const std::string& file : message.attachments) addOption("--attach", file);
  for (const std::string& to : message.to) arguments.push_back(to);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const CString folder = GetCurrentDir();
  const int status = SpawnProgram(kMailProgram, argv.data(), true);
  SetCurrentDirectoryA(folder);  // as the mail program may have moved it
  return status == 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

}  // namespace

bool IsMapiAvailable() {
  const char* const version[] = {"--version", nullptr};
  return SpawnProgram(kMailProgram, version, true) == 0;
}

int SendMail(const char* parameters, bool showDialog) {
  const char* text = parameters ? parameters : "";
  CMailMessage message;
  AddRecipients(GetToken(text, 0, kMailFieldSeparator), message.to);
  AddRecipients(GetToken(text, 1, kMailFieldSeparator), message.cc);
  AddRecipients(GetToken(text, 2, kMailFieldSeparator), message.bcc);
  if (!showDialog && !message.HasRecipients()) return MAPI_E_UNKNOWN_RECIPIENT;
  message.subject = Cp1252ToUtf8(GetToken(text, 3, kMailFieldSeparator).view());
  message.text = Cp1252ToUtf8(GetToken(text, 4, kMailFieldSeparator).view());
  AddAttachments(GetToken(text, 5, kMailFieldSeparator), message.attachments);
  return CallMailProgram(message);
}

int SendMailTo(const char* address, const char* text) {
  CMailMessage message;
  if (address && IsAcceptedRecipient(address)) message.to.push_back(Cp1252ToUtf8(address));
  message.text = Cp1252ToUtf8(text ? text : "");
  return CallMailProgram(message);
}
