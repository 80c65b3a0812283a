#include "platform/ui/dde.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"

namespace {

struct Instance {
  PFNCALLBACK callback = nullptr;
  bool clientOnly = false;
  UINT lastError = DMLERR_NO_ERROR;
  std::vector<std::string> services;  // registered by a server instance
};

struct Conversation {
  DWORD client = 0;
  DWORD server = 0;
  std::string topic;
};

struct Data {
  std::vector<BYTE> bytes;
};

// String handles are atoms of the process, shared by every instance and counted per use.
struct Atom {
  std::string text;
  int uses = 0;
};

struct DdeState {
  std::map<DWORD, Instance> instances;
  std::map<uintptr_t, Conversation> conversations;
  std::map<uintptr_t, std::unique_ptr<Data>> data;
  std::map<uintptr_t, Atom> atoms;
  DWORD nextInstance = 1;
  uintptr_t nextConversation = 0x100;
  uintptr_t nextData = 0x100;
  uintptr_t nextAtom = 0xC000;
};

DdeState& State() {
  static DdeState state;
  return state;
}

Instance* FindInstance(DWORD instance) {
  const auto found = State().instances.find(instance);
  return found == State().instances.end() ? nullptr : &found->second;
}

const std::string* AtomText(HSZ hsz) {
  const auto found = State().atoms.find(reinterpret_cast<uintptr_t>(hsz));
  return found == State().atoms.end() ? nullptr : &found->second.text;
}

bool SameName(const std::string& a, const std::string& b) { return CString(a.c_str()).CompareNoCase(b.c_str()) == 0; }

HSZ FindAtom(const std::string& text) {
  for (auto& [handle, atom] : State().atoms)
    if (SameName(atom.text, text)) return reinterpret_cast<HSZ>(handle);
  return nullptr;
}

void Fail(DWORD instance, UINT error) {
  if (Instance* found = FindInstance(instance)) found->lastError = error;
}

// The server instance that registered the service and accepts the topic; 0 when none.
DWORD FindServer(const std::string& service, HSZ serviceHsz, HSZ topicHsz) {
  for (auto& [id, instance] : State().instances) {
    const bool offers = std::any_of(instance.services.begin(), instance.services.end(),
                                    [&](const std::string& name) { return SameName(name, service); });
    if (!offers || !instance.callback) continue;
    if (instance.callback(XTYP_CONNECT, 0, nullptr, topicHsz, serviceHsz, nullptr, 0, 0)) return id;
  }
  return 0;
}

Conversation* FindConversation(HCONV conv) {
  const auto found = State().conversations.find(reinterpret_cast<uintptr_t>(conv));
  return found == State().conversations.end() ? nullptr : &found->second;
}

}  // namespace

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD command, DWORD) {
  if (!instance || !callback) return DMLERR_INVALIDPARAMETER;
  if (*instance != 0) return FindInstance(*instance) ? DMLERR_NO_ERROR : DMLERR_INVALIDPARAMETER;
  const DWORD id = State().nextInstance++;
  Instance& made = State().instances[id];
  made.callback = callback;
  made.clientOnly = (command & APPCMD_CLIENTONLY) != 0;
  *instance = id;
  return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
  if (!FindInstance(instance)) return FALSE;
  std::erase_if(State().conversations,
                [&](const auto& entry) { return entry.second.client == instance || entry.second.server == instance; });
  State().instances.erase(instance);
  return TRUE;
}

UINT DdeGetLastError(DWORD instance) {
  Instance* found = FindInstance(instance);
  if (!found) return DMLERR_DLL_NOT_INITIALIZED;
  const UINT error = found->lastError;
  found->lastError = DMLERR_NO_ERROR;
  return error;
}

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ, UINT command) {
  Instance* found = FindInstance(instance);
  const std::string* name = AtomText(service);
  if (!found || !name || found->clientOnly) return nullptr;
  std::erase_if(found->services, [&](const std::string& s) { return SameName(s, *name); });
  if (command & DNS_REGISTER) found->services.push_back(*name);
  return reinterpret_cast<HDDEDATA>(uintptr_t(1));
}

HSZ DdeCreateStringHandle(DWORD instance, const char* text, int) {
  if (!FindInstance(instance) || !text) {
    Fail(instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  HSZ existing = FindAtom(text);
  if (!existing) {
    existing = reinterpret_cast<HSZ>(State().nextAtom++);
    State().atoms[reinterpret_cast<uintptr_t>(existing)].text = text;
  }
  ++State().atoms[reinterpret_cast<uintptr_t>(existing)].uses;
  return existing;
}

BOOL DdeFreeStringHandle(DWORD, HSZ hsz) {
  const auto found = State().atoms.find(reinterpret_cast<uintptr_t>(hsz));
  if (found == State().atoms.end()) return FALSE;
  if (--found->second.uses <= 0) State().atoms.erase(found);
  return TRUE;
}

DWORD DdeQueryString(DWORD, HSZ hsz, char* buffer, DWORD bufferMax, int) {
  const std::string* text = AtomText(hsz);
  if (!text) return 0;
  if (buffer && bufferMax > 0) {
    const size_t copied = std::min<size_t>(text->size(), bufferMax - 1);
    std::copy_n(text->data(), copied, buffer);
    buffer[copied] = '\0';
  }
  return DWORD(text->size());
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, void*) {
  const std::string* serviceName = AtomText(service);
  const std::string* topicName = AtomText(topic);
  if (!FindInstance(instance) || !serviceName || !topicName) {
    Fail(instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  const DWORD server = FindServer(*serviceName, service, topic);
  if (!server) {
    Fail(instance, DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
  }
  const uintptr_t handle = State().nextConversation++;
  State().conversations[handle] = Conversation{instance, server, *topicName};
  return reinterpret_cast<HCONV>(handle);
}

BOOL DdeDisconnect(HCONV conv) {
  Conversation* found = FindConversation(conv);
  if (!found) return FALSE;
  if (Instance* server = FindInstance(found->server); server && server->callback)
    server->callback(XTYP_DISCONNECT, 0, conv, nullptr, nullptr, nullptr, 0, 0);
  State().conversations.erase(reinterpret_cast<uintptr_t>(conv));
  return TRUE;
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* data, DWORD length, DWORD offset, HSZ, UINT, UINT) {
  if (!FindInstance(instance)) return nullptr;
  auto made = std::make_unique<Data>();
  if (data) made->bytes.assign(data + offset, data + offset + length);
  const uintptr_t handle = State().nextData++;
  State().data[handle] = std::move(made);
  return reinterpret_cast<HDDEDATA>(handle);
}

DWORD DdeGetData(HDDEDATA data, BYTE* buffer, DWORD bufferMax, DWORD offset) {
  const auto found = State().data.find(reinterpret_cast<uintptr_t>(data));
  if (found == State().data.end()) return 0;
  const auto& bytes = found->second->bytes;
  if (offset >= bytes.size()) return 0;
  const DWORD available = DWORD(bytes.size() - offset);
  if (buffer) std::copy_n(bytes.data() + offset, std::min(available, bufferMax), buffer);
  return available;
}

BOOL DdeFreeDataHandle(HDDEDATA data) { return State().data.erase(reinterpret_cast<uintptr_t>(data)) ? TRUE : FALSE; }

HDDEDATA DdeClientTransaction(const BYTE* data, DWORD length, HCONV conv, HSZ item, UINT format, UINT type, DWORD,
                              DWORD* status) {
  if (status) *status = DDE_FNOTPROCESSED;
  Conversation* found = FindConversation(conv);
  if (!found) return nullptr;
  const DWORD client = found->client;
  Fail(client, DMLERR_NO_ERROR);
  Instance* server = FindInstance(found->server);
  if (!server || !server->callback) {
    Fail(client, DMLERR_NOTPROCESSED);
    return nullptr;
  }
  HSZ topic = FindAtom(found->topic);
  if (type == XTYP_REQUEST) {
    HDDEDATA answer = server->callback(type, format, conv, topic, item, nullptr, 0, 0);
    if (!answer) Fail(client, DMLERR_NOTPROCESSED);
    if (answer && status) *status = DDE_FACK;
    return answer;
  }
  HDDEDATA sent = DdeCreateDataHandle(client, data, length, 0, item, format, 0);
  const auto answer = DWORD(uintptr_t(server->callback(type, format, conv, topic, item, sent, 0, 0)));
  DdeFreeDataHandle(sent);
  if (status) *status = answer;
  if (answer & DDE_FACK) return reinterpret_cast<HDDEDATA>(uintptr_t(1));
  Fail(client, (answer & DDE_FBUSY) ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
  return nullptr;
}
