#include "platform/automation/localserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "platform/base/drives.h"
#include "platform/base/registry.h"
#include "platform/base/usersocket.h"

namespace {

// A call's message is at most this large: the requests and replies of automation calls are small documents.
constexpr size_t kMaxMessage = 64 * 1024 * 1024;
// A message that has begun arrives whole within this time.
constexpr int kMessageTimeoutMs = 5000;
// A call's answer comes within this time, or the server is taken for stuck: no export takes this long, and a
// caller must not wait for ever on a server that waits for something nobody gives it.
constexpr int kCallTimeoutMs = 15 * 60 * 1000;
// A started server program has this long to offer its class.
constexpr auto kServerStartPatience = std::chrono::seconds(60);

constexpr char kCallNames = 'N';
constexpr char kCallInvoke = 'I';

int& CallTimeoutMs() {
  static int timeoutMs = kCallTimeoutMs;
  return timeoutMs;
}

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::string SocketFolder() {
  return FolderOverride().empty() ? UserSocketFolder("fjolmar-automation") : FolderOverride();
}

// The message bytes of a call and its answer.
class CWireWriter {
 public:
  void Byte(char value) { bytes_.push_back(value); }
  void Int(int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(char(uint32_t(value) >> (8 * i)));
  }
  void Text(std::u16string_view text) {
    Int(int32_t(text.size()));
    for (char16_t c : text) {
      bytes_.push_back(char(c & 0xFF));
      bytes_.push_back(char(c >> 8));
    }
  }
  // A value of the kinds a call carries; false for any other kind.
  bool Value(const VARIANT& value) {
    const VARTYPE vt = value.vt;
    if (!Carried(vt)) return false;
    Int(vt);
    switch (vt & ~VT_BYREF) {
      case VT_I2:
        Int(vt & VT_BYREF ? *value.piVal : value.iVal);
        return true;
      case VT_BOOL:
        Int(vt & VT_BYREF ? *value.pboolVal : value.boolVal);
        return true;
      case VT_I4:
        Int(vt & VT_BYREF ? *value.plVal : value.lVal);
        return true;
      case VT_BSTR:
        Text(BstrView(vt & VT_BYREF ? *value.pbstrVal : value.bstrVal));
        return true;
      default:
        return true;  // empty
    }
  }
  static bool Carried(VARTYPE vt) {
    const VARTYPE base = vt & ~VT_BYREF;
    if (base == VT_EMPTY) return vt == VT_EMPTY;
    return base == VT_I2 || base == VT_BOOL || base == VT_I4 || base == VT_BSTR;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class CWireReader {
 public:
  explicit CWireReader(const std::string& bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  char Byte() {
    if (!Need(1)) return 0;
    return bytes_[position_++];
  }
  int32_t Int() {
    if (!Need(4)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes_[position_++])) << (8 * i);
    return int32_t(value);
  }
  std::u16string Text() {
    const int32_t length = Int();
    if (length < 0 || !Need(size_t(length) * 2)) {
      ok_ = false;
      return {};
    }
    std::u16string text(size_t(length), u'\0');
    for (char16_t& c : text) {
      c = char16_t(uint8_t(bytes_[position_]) | uint8_t(bytes_[position_ + 1]) << 8);
      position_ += 2;
    }
    return text;
  }

 private:
  bool Need(size_t count) {
    ok_ = ok_ && bytes_.size() - position_ >= count;
    return ok_;
  }
  const std::string& bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

// A value read from the wire into storage of its own: a by-reference value points into the slot.
struct CWireValue {
  CVariant value;  // the value itself, or the one a reference points to
  VARTYPE vt = VT_EMPTY;
  VARIANT argument;  // what the call is given
};

bool ReadValue(CWireReader& reader, CWireValue& slot) {
  slot.vt = VARTYPE(reader.Int());
  const VARTYPE base = slot.vt & ~VT_BYREF;
  switch (base) {
    case VT_EMPTY:
      break;
    case VT_I2:
      slot.value.vt = VT_I2;
      slot.value.iVal = SHORT(reader.Int());
      break;
    case VT_BOOL:
      slot.value.vt = VT_BOOL;
      slot.value.boolVal = VARIANT_BOOL(reader.Int());
      break;
    case VT_I4:
      slot.value.vt = VT_I4;
      slot.value.lVal = reader.Int();
      break;
    case VT_BSTR: {
      const std::u16string text = reader.Text();
      slot.value.vt = VT_BSTR;
      slot.value.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
      break;
    }
    default:
      return false;
  }
  if (!reader.Ok() || (base == VT_EMPTY && slot.vt != VT_EMPTY)) return false;
  if (slot.vt & VT_BYREF) {
    slot.argument.vt = slot.vt;
    slot.argument.byref = &slot.value.lVal;  // every kind's field starts the union
  } else {
    slot.argument = slot.value;  // a shallow view; the slot keeps ownership
  }
  return true;
}

// Writes a by-reference value that came back into the caller's storage; a string replaces (and frees) the old one.
void StoreBack(const VARIANT& target, CWireReader& reader) {
  const VARTYPE vt = VARTYPE(reader.Int());
  if (vt != target.vt) return;
  switch (vt & ~VT_BYREF) {
    case VT_I2:
      *target.piVal = SHORT(reader.Int());
      break;
    case VT_BOOL:
      *target.pboolVal = VARIANT_BOOL(reader.Int());
      break;
    case VT_I4:
      *target.plVal = reader.Int();
      break;
    case VT_BSTR: {
      const std::u16string text = reader.Text();
      SysFreeString(*target.pbstrVal);
      *target.pbstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
      break;
    }
    default:
      break;
  }
}

void ReadResult(CWireReader& reader, VARIANT* result) {
  CWireValue slot;
  if (!ReadValue(reader, slot) || !result || (slot.vt & VT_BYREF)) return;
  VariantClear(result);
  *result = slot.value;
  slot.value.vt = VT_EMPTY;  // handed over
}

// The object in the server, seen from the client: each call one message there and one back.
class CLocalDispatch final : public CRefCounted<IDispatch> {
 public:
  explicit CLocalDispatch(int socket) : socket_(socket) {}
  ~CLocalDispatch() override { close(socket_); }  // the server releases its object when the client goes

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch}, object);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override {
    if (typeInfo) *typeInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    CWireWriter call;
    call.Byte(kCallNames);
    call.Int(int32_t(count));
    for (UINT i = 0; i < count; ++i) call.Text(names[i] ? std::u16string_view(names[i]) : std::u16string_view());
    std::string answer;
    if (!Exchange(call, answer)) return RPC_E_DISCONNECTED;
    CWireReader reader(answer);
    const HRESULT result = reader.Int();
    for (UINT i = 0; i < count; ++i) ids[i] = reader.Int();
    return reader.Ok() ? result : RPC_E_DISCONNECTED;
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    const UINT count = params ? params->cArgs : 0;
    CWireWriter call;
    call.Byte(kCallInvoke);
    call.Int(member);
    call.Int(flags);
    call.Int(int32_t(count));
    for (UINT i = 0; i < count; ++i) {
      if (call.Value(params->rgvarg[i])) continue;
      if (argError) *argError = i;
      return DISP_E_BADVARTYPE;
    }
    std::string answer;
    if (!Exchange(call, answer)) return RPC_E_DISCONNECTED;
    return ReadInvokeAnswer(answer, count, params, result, exception, argError);
  }

 private:
  bool Exchange(const CWireWriter& call, std::string& answer) {
    // The server answers when its call is done, which takes as long as the work asked for, within a bound.
    return WriteSocketMessage(socket_, call.Bytes(), kMessageTimeoutMs) &&
           ReadSocketMessage(socket_, answer, kMaxMessage, CallTimeoutMs());
  }
  static HRESULT ReadInvokeAnswer(const std::string& answer, UINT count, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* exception, UINT* argError) {
    CWireReader reader(answer);
    const HRESULT invoked = reader.Int();
    const UINT badArgument = UINT(reader.Int());
    const SCODE scode = reader.Int();
    const std::u16string description = reader.Text();
    ReadResult(reader, result);
    for (UINT i = 0; i < count; ++i)
      if (params->rgvarg[i].vt & VT_BYREF) StoreBack(params->rgvarg[i], reader);
    if (!reader.Ok()) return RPC_E_DISCONNECTED;
    if (invoked == DISP_E_TYPEMISMATCH && argError) *argError = badArgument;
    if (invoked == DISP_E_EXCEPTION && exception) {
      exception->scode = scode;
      std::u16string terminated = description;
      exception->bstrDescription = description.empty() ? nullptr : SysAllocString(terminated.c_str());
    }
    return invoked;
  }

  int socket_;
};

HRESULT AnswerNames(IDispatch& object, CWireReader& reader, CWireWriter& answer) {
  const int32_t count = reader.Int();
  if (count < 0 || count > 1024) return E_INVALIDARG;
  std::vector<std::u16string> names(static_cast<size_t>(count));
  for (std::u16string& name : names) name = reader.Text();
  if (!reader.Ok()) return E_INVALIDARG;
  std::vector<LPOLESTR> pointers;
  for (std::u16string& name : names) pointers.push_back(name.data());
  std::vector<DISPID> ids(static_cast<size_t>(count), DISPID_UNKNOWN);
  answer.Int(object.GetIDsOfNames(IID_NULL, pointers.data(), UINT(count), 0, ids.data()));
  for (DISPID id : ids) answer.Int(id);
  return S_OK;
}

HRESULT AnswerInvoke(IDispatch& object, CWireReader& reader, CWireWriter& answer) {
  const DISPID member = reader.Int();
  const WORD flags = WORD(reader.Int());
  const int32_t count = reader.Int();
  if (count < 0 || count > 64) return E_INVALIDARG;
  std::vector<CWireValue> slots(static_cast<size_t>(count));
  for (CWireValue& slot : slots)
    if (!ReadValue(reader, slot)) return E_INVALIDARG;
  std::vector<VARIANTARG> arguments;
  for (CWireValue& slot : slots) arguments.push_back(slot.argument);
  DISPPARAMS params;
  params.rgvarg = arguments.empty() ? nullptr : arguments.data();
  params.cArgs = UINT(count);
  CVariant result;
  EXCEPINFO exception;
  UINT argError = 0;
  answer.Int(object.Invoke(member, IID_NULL, 0, flags, &params, &result, &exception, &argError));
  answer.Int(int32_t(argError));
  answer.Int(exception.scode);
  answer.Text(BstrView(exception.bstrDescription));
  ClearExcepInfo(&exception);
  if (!answer.Value(result)) answer.Value(CVariant());
  for (const CWireValue& slot : slots)
    if (slot.vt & VT_BYREF) {
      VARIANT back;
      back.vt = slot.vt;
      back.byref = const_cast<LONG*>(&slot.value.lVal);
      answer.Value(back);
    }
  return S_OK;
}

// Watches a client's connection while one of its calls is served on the program's thread: a client that goes
// meanwhile is told to the handler at once, since the call may never come back to the loop that would see it.
class CCallWatch {
 public:
  CCallWatch(int socket, const std::function<void()>& onGone) {
    if (!onGone || pipe2(stop_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([socket, onGone, stop = stop_[0]] {
      pollfd watched[2] = {{socket, POLLRDHUP, 0}, {stop, POLLIN, 0}};
      while (poll(watched, 2, -1) < 0 && errno == EINTR) {
      }
      const bool gone = (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
      if (gone && watched[1].revents == 0) onGone();
    });
  }
  ~CCallWatch() {
    if (thread_.joinable()) {
      const char done = 'd';
      while (write(stop_[1], &done, 1) < 0 && errno == EINTR) {
      }
      thread_.join();
    }
    for (int end : stop_)
      if (end >= 0) close(end);
  }
  CCallWatch(const CCallWatch&) = delete;
  CCallWatch& operator=(const CCallWatch&) = delete;

 private:
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

// Starts the program detached from this one, so that it outlives no wait of ours: a child starts it and ends.
bool StartServerProgram(const std::string& hostPath) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      // The server is no part of the client's conversation on its standard files, nor of its signals: a
      // termination the client blocks or ignores still reaches the server.
      if (const int none = open("/dev/null", O_RDWR); none >= 0) {
        dup2(none, STDIN_FILENO);
        dup2(none, STDOUT_FILENO);
      }
      sigset_t unblocked;
      sigemptyset(&unblocked);
      sigprocmask(SIG_SETMASK, &unblocked, nullptr);
      signal(SIGTERM, SIG_DFL);
      char* const arguments[] = {const_cast<char*>(hostPath.c_str()), const_cast<char*>(kAutomationSwitch), nullptr};
      execv(hostPath.c_str(), arguments);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return true;
}

// The host path of the class's registered server program, or empty.
std::string RegisteredServerProgram(REFCLSID clsid) {
  const std::string program = ClassServerValue(clsid, "LocalServer32");
  std::string host;
  if (program.empty() || WindowsPathToHost(program.c_str(), host) != ERROR_SUCCESS) return {};
  return host;
}

// A connection to the program that offers the class, checked to run as this user; -1 when none offers it.
int ConnectToServer(REFCLSID clsid) {
  if (!IsUserFolderSafe(SocketFolder())) return -1;
  const int socket = ConnectUserSocket(LocalServerSocketPath(clsid));
  if (socket >= 0 && !PeerIsSameUser(socket)) {
    close(socket);
    return -1;
  }
  return socket;
}

int StartAndConnect(REFCLSID clsid, HRESULT& failure) {
  const std::string program = RegisteredServerProgram(clsid);
  if (program.empty()) {
    failure = REGDB_E_CLASSNOTREG;
    return -1;
  }
  failure = CO_E_SERVER_EXEC_FAILURE;
  if (!StartServerProgram(program)) return -1;
  const auto deadline = std::chrono::steady_clock::now() + kServerStartPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const int socket = ConnectToServer(clsid); socket >= 0) return socket;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

}  // namespace

struct CLocalClassServer::Client {
  int socket = -1;
  IDispatch* object = nullptr;
  ~Client() {
    if (object) object->Release();
    if (socket >= 0) close(socket);
  }
};

CLocalClassServer::CLocalClassServer(REFCLSID clsid, IClassFactory* factory, bool singleUse)
    : clsid_(clsid), factory_(factory), singleUse_(singleUse), path_(LocalServerSocketPath(clsid)) {
  if (factory_) factory_->AddRef();
}

CLocalClassServer::~CLocalClassServer() {
  StopOffer();
  clients_.clear();
  if (factory_) factory_->Release();
}

bool CLocalClassServer::Offer() {
  if (listener_ >= 0) return true;
  if (!factory_) return false;
  listener_ = ListenUserSocket(SocketFolder(), path_);
  return listener_ >= 0;
}

void CLocalClassServer::StopOffer() {
  if (listener_ < 0) return;
  close(listener_);
  listener_ = -1;
  unlink(path_.c_str());
}

void CLocalClassServer::Accept() {
  const int socket = listener_ >= 0 ? accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC) : -1;
  if (socket < 0) return;
  auto client = std::make_unique<Client>();
  client->socket = socket;
  // Another user's program never reaches the object.
  if (!PeerIsSameUser(socket)) return;
  if (singleUse_) StopOffer();
  const HRESULT created =
      factory_->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&client->object));
  CWireWriter hello;
  hello.Int(created);
  if (!WriteSocketMessage(socket, hello.Bytes(), kMessageTimeoutMs) || FAILED(created)) return;
  clients_.push_back(std::move(client));
}

bool CLocalClassServer::Serve(Client& client) {
  std::string call;
  if (!ReadSocketMessage(client.socket, call, kMaxMessage, kMessageTimeoutMs)) return false;
  CWireReader reader(call);
  CWireWriter answer;
  const char kind = reader.Byte();
  HRESULT read = E_INVALIDARG;
  {
    const CCallWatch watch(client.socket, clientGone_);
    if (kind == kCallNames) read = AnswerNames(*client.object, reader, answer);
    if (kind == kCallInvoke) read = AnswerInvoke(*client.object, reader, answer);
  }
  return SUCCEEDED(read) && WriteSocketMessage(client.socket, answer.Bytes(), kMessageTimeoutMs);
}

void CLocalClassServer::Poll() {
  if (serving_) return;
  serving_ = true;
  Accept();
  for (size_t i = 0; i < clients_.size();) {
    Client& client = *clients_[i];
    char peek = 0;
    const ssize_t waiting = recv(client.socket, &peek, 1, MSG_PEEK | MSG_DONTWAIT);
    const bool idle = waiting < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (idle || (waiting > 0 && Serve(client))) {
      ++i;
      continue;
    }
    // The client went (or broke the conversation): its object goes with it.
    clients_.erase(clients_.begin() + std::ptrdiff_t(i));
  }
  serving_ = false;
}

HRESULT CreateLocalServerObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IDispatch && iid != IID_IUnknown) return E_NOINTERFACE;
  HRESULT failure = REGDB_E_CLASSNOTREG;
  int socket = ConnectToServer(clsid);
  if (socket < 0) socket = StartAndConnect(clsid, failure);
  if (socket < 0) return failure;
  std::string hello;
  // The server creates the object when it takes the connection, in its own time.
  if (!ReadSocketMessage(socket, hello, 16, -1) || hello.size() != 4) {
    close(socket);
    return CO_E_SERVER_EXEC_FAILURE;
  }
  CWireReader reader(hello);
  const HRESULT created = reader.Int();
  if (FAILED(created)) {
    close(socket);
    return created;
  }
  *object = static_cast<IDispatch*>(new CLocalDispatch(socket));
  return S_OK;
}

void SetLocalServerFolder(const std::string& folder) { FolderOverride() = folder; }

namespace {

bool& UserControl() {
  static bool userControl = true;
  return userControl;
}

}  // namespace

void AfxOleSetUserCtrl(BOOL userCtrl) { UserControl() = userCtrl != FALSE; }
BOOL AfxOleGetUserCtrl() { return UserControl() ? TRUE : FALSE; }

int SetLocalCallTimeout(int timeoutMs) { return std::exchange(CallTimeoutMs(), timeoutMs); }

std::string LocalServerSocketPath(REFCLSID clsid) {
  char guid[39];
  GuidToText(clsid, guid);
  return SocketFolder() + "/" + SafeSocketName(guid) + ".sock";
}

LONG RegisterLocalServer(REFCLSID clsid, const char* programPath) {
  char guid[39];
  GuidToText(clsid, guid);
  const std::string key = std::string("CLSID\\") + guid + "\\LocalServer32";
  HKEY created = nullptr;
  LONG result = RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &created, nullptr);
  if (result != ERROR_SUCCESS) return result;
  const std::string path = programPath ? programPath : "";
  result = RegSetValueExA(created, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), DWORD(path.size() + 1));
  RegCloseKey(created);
  return result;
}
