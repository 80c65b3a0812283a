/*
 * Talks to another program as a DDE client: it opens a conversation, sends commands and values,
 * and requests text. Connect comes first, since it sets up the DDEML instance and the conversation
 * that the transactions use; Disconnect releases everything and is also run by the destructor.
 * Transactions leave their outcome in lastError_, with a value of its own for a busy server. Apart
 * from the conversation, top-level windows can be searched by title and closed.
 */
#include "framework/shell/ddeclient.h"

#include <vector>

#include "platform/base/clock.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

constexpr int kAttempts = 3;
constexpr DWORD kRetryPause = 500;
constexpr int kNameBuffer = 50;  // 49 characters and the terminator

// DDEML requires a callback even from a client that takes no incoming transactions.
HDDEDATA NoCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

bool IsShellFolderClass(const char* className) {
  const CString name(className);
  return name.Find("ExploreWClass") >= 0 || name.Find("CabinetWClass") >= 0;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) windows.push_back(window);
  return windows;
}

}  // namespace

CPDdeClient::~CPDdeClient() { Disconnect(); }

bool CPDdeClient::Initialize() {
  lastError_ = 0;
  if (instance_) return true;
  const UINT error = DdeInitialize(&instance_, NoCallback, APPCMD_CLIENTONLY, 0);
  if (error == DMLERR_NO_ERROR) return true;
  // Zero marks the instance as missing, so the next call tries again.
  instance_ = 0;
  lastError_ = error;
  return false;
}

bool CPDdeClient::Connect(const char* service, const char* topic) {
  if (!Initialize()) return false;
  // The name handles are kept until Disconnect and reused by later calls.
  if (!service_) service_ = DdeCreateStringHandle(instance_, service, CP_WINANSI);
  if (!topic_) topic_ = DdeCreateStringHandle(instance_, topic, CP_WINANSI);
  if (!service_ || !topic_) {
    lastError_ = DdeGetLastError(instance_);
    return false;
  }
  // A program that was just started may not serve yet: ask again while nobody answers.
  lastError_ = DMLERR_NO_CONV_ESTABLISHED;
  // Only the lack of an answer is worth another try; other errors end the loop at once. Three
  // attempts have two pauses between them, one second in all.
  for (int attempt = 0; attempt < kAttempts && lastError_ == DMLERR_NO_CONV_ESTABLISHED; ++attempt) {
    if (attempt > 0) Sleep(kRetryPause);
    conversation_ = DdeConnect(instance_, service_, topic_, nullptr);
    lastError_ = conversation_ ? 0 : DdeGetLastError(instance_);
  }
  return conversation_ != nullptr;
}

bool CPDdeClient::Execute(const char* command, DWORD timeout) {
  return SendWithRetries(XTYP_EXECUTE, nullptr, command, timeout);
}

bool CPDdeClient::Poke(const char* item, const char* text, DWORD timeout) {
  if (!instance_) return false;
  HSZ itemHsz = DdeCreateStringHandle(instance_, item, CP_WINANSI);
  if (!itemHsz) {
    lastError_ = DdeGetLastError(instance_);
    return false;
  }
  const bool acknowledged = SendWithRetries(XTYP_POKE, itemHsz, text, timeout);
  DdeFreeStringHandle(instance_, itemHsz);
  return acknowledged;
}

// Makes at most three attempts, counting those the user asks for. An acknowledgement ends the
// loop, a busy server goes on only if the user chooses to retry, and a plain refusal is tried
// again after the pause.
bool CPDdeClient::SendWithRetries(UINT type, HSZ item, const char* text, DWORD timeout) {
  const CString data(text ? text : "");
  const auto* bytes = reinterpret_cast<const BYTE*>(static_cast<const char*>(data));
  // "abc" is sent as 4 bytes.
  const DWORD length = DWORD(data.GetLength() + 1);  // the terminating zero goes along
  DWORD answer = DDE_FNOTPROCESSED;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Cleared for each attempt, so that flags from the previous one cannot be mistaken for a new
    // answer.
    answer = DDE_FNOTPROCESSED;
    DdeClientTransaction(bytes, length, conversation_, item, CF_TEXT, type, timeout, &answer);
    if (answer & DDE_FACK) break;
    if ((answer & DDE_FBUSY) && !AskRetryWhenBusy()) break;
    Sleep(kRetryPause);
  }
  KeepLastError(answer);
  return (answer & DDE_FACK) != 0;
}

bool CPDdeClient::Request(const char* item, CString& text, DWORD timeout) {
  text.Empty();
  if (!instance_) return false;
  HSZ itemHsz = DdeCreateStringHandle(instance_, item, CP_WINANSI);
  if (!itemHsz) {
    lastError_ = DdeGetLastError(instance_);
    return false;
  }
  DWORD answer = DDE_FNOTPROCESSED;
  HDDEDATA data = nullptr;
  // Unlike the sending side, this has no fixed number of attempts: it repeats as long as the
  // server is busy and the user chooses to retry.
  do {
    answer = DDE_FNOTPROCESSED;
    data = DdeClientTransaction(nullptr, 0, conversation_, itemHsz, CF_TEXT, XTYP_REQUEST, timeout, &answer);
  } while (!data && (answer & DDE_FBUSY) && AskRetryWhenBusy());
  KeepLastError(answer);
  if (data) {
    // The extra byte stays zero and ends the text even if the server sent no terminator: 5 bytes
    // of data get a buffer of 6, of which 5 are filled.
    std::vector<BYTE> bytes(DdeGetData(data, nullptr, 0, 0) + 1, 0);
    DdeGetData(data, bytes.data(), DWORD(bytes.size() - 1), 0);
    text = reinterpret_cast<const char*>(bytes.data());
    DdeFreeDataHandle(data);
  }
  DdeFreeStringHandle(instance_, itemHsz);
  // The data handle is already freed; here it only tells whether data came.
  return data != nullptr;
}

void CPDdeClient::KeepLastError(DWORD answer) {
  // Read also when the server was busy, because reading clears the error DDEML holds.
  const UINT error = DdeGetLastError(instance_);
  lastError_ = (answer & DDE_FBUSY) ? kDdeLastErrorBusy : error;
}

bool CPDdeClient::AskRetryWhenBusy() const {
  // Without a message to show, a busy server counts as a refusal and nobody is asked.
  if (!busyMessageId_) return false;
  CString question;
  question.LoadString(busyMessageId_);
  return MessageBox(nullptr, question, nullptr, MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY;
}

void CPDdeClient::Disconnect() {
  if (!instance_) return;
  if (service_) DdeFreeStringHandle(instance_, service_);
  if (topic_) DdeFreeStringHandle(instance_, topic_);
  if (conversation_) DdeDisconnect(conversation_);
  // Comes last, since the calls above still need the instance.
  DdeUninitialize(instance_);
  service_ = topic_ = nullptr;
  conversation_ = nullptr;
  instance_ = 0;
}

// Skips Explorer's folder windows, whose titles may contain the same words. With closeAll each
// match is asked to close and the search runs to the end, so true comes only from a search without
// it.
bool CPDdeClient::FindTopLevelWindow(const char* titlePart, bool closeAll) {
  // Walks a list taken beforehand, because closing windows changes the order that GetWindow
  // follows.
  for (HWND window : TopLevelWindows()) {
    // Closing one window may have destroyed others in the list.
    if (!IsWindow(window)) continue;
    char title[kNameBuffer] = {};
    char className[kNameBuffer] = {};
    GetWindowText(window, title, kNameBuffer);
    GetClassName(window, className, kNameBuffer);
    if (CString(title).Find(titlePart) < 0 || IsShellFolderClass(className)) continue;
    if (!closeAll) return true;
    SendMessage(window, WM_CLOSE, 0, 0);
  }
  return false;
}
