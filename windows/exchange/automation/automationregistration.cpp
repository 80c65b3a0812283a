#include "windows/exchange/automation/automationregistration.h"

#include "framework/services/registrykey.h"
#include "framework/values/format.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/endrequest.h"
#include "platform/automation/localserver.h"
#include "platform/automation/registration.h"
#include "platform/automation/servermodule.h"
#include "platform/base/registry.h"
#include "windows/exchange/automation/automationapplication.h"

namespace {

constexpr int kGuidTextLength = 38;  // with braces, without the terminating zero
constexpr WORD kLibraryMajor = 1;
constexpr WORD kLibraryMinor = 0;

CString GuidText(REFGUID guid) {
  char text[39];
  GuidToText(guid, text);
  return text;
}

const TypeLibraryRegistration& Library() {
  static const InterfaceDescription* const interfaces[] = {&GetFjolmarApplicationDescription()};
  static const TypeLibraryRegistration library{LIBID_FjolmarApplication, kLibraryMajor, kLibraryMinor, 0,
                                               "KAXOFjolmar", interfaces};
  return library;
}

// The ProgID names the class; the class names its ProgID, its type name and the program that serves it.
void WriteClassEntries(const CString& programPath) {
  const CString classText = GuidText(CLSID_FjolmarApplication);
  {
    const CRegistryKey progId(false, HKEY_CLASSES_ROOT, kAutomationProgId);
    progId.SetStringValue("", kAutomationProgId);
  }
  {
    const CRegistryKey progIdClass(false, HKEY_CLASSES_ROOT, CString(kAutomationProgId) + "\\CLSID");
    progIdClass.SetStringValue("", classText);
  }
  const CString classKey = "CLSID\\" + classText;
  {
    const CRegistryKey typeName(false, HKEY_CLASSES_ROOT, classKey);
    typeName.SetStringValue("", kAutomationProgId);
  }
  {
    const CRegistryKey progIdOfClass(false, HKEY_CLASSES_ROOT, classKey + "\\ProgID");
    progIdOfClass.SetStringValue("", kAutomationProgId);
  }
  RegisterLocalServer(CLSID_FjolmarApplication, programPath);
}

IClassFactory* MakeFactory() {
  static const CreatableClass kClasses[] = {{CLSID_FjolmarApplication, &CAutomationApplication::Create}};
  IClassFactory* factory = nullptr;
  ServerGetClassObject(kClasses, GetAutomationModule(), CLSID_FjolmarApplication, IID_IClassFactory,
                       reinterpret_cast<void**>(&factory));
  return factory;
}

}  // namespace

void WriteClassTypeLibKey(const CString& classText, const CString& libraryText) {
  if (classText.GetLength() != kGuidTextLength) return;
  const CRegistryKey key(false, HKEY_CLASSES_ROOT, "CLSID\\" + classText + "\\TypeLib");
  if (libraryText.GetLength() == kGuidTextLength) key.SetStringValue("", libraryText);
  key.SetStringValue("Version", Format("%hd.%hd", short(kLibraryMajor), short(kLibraryMinor)));
}

void RegisterAutomationServer(bool register_, const CString& programPath) {
  if (!register_) {
    UnregisterTypeLibrary(Library());
    return;
  }
  // Every start registers: the entries go to the store in one write, not one a value.
  const CRegistryBatch batch;
  RegisterTypeLibrary(Library(), programPath);
  WriteClassEntries(programPath);
  WriteClassTypeLibKey(GuidText(CLSID_FjolmarApplication), GuidText(LIBID_FjolmarApplication));
}

void UnregisterAutomationClass() {
  DeleteClassesKeyTree("CLSID\\" + GuidText(CLSID_FjolmarApplication));
  DeleteClassesKeyTree(kAutomationProgId);
}

CAutomationClassObject::CAutomationClassObject(std::chrono::milliseconds firstClientPatience)
    : firstClientDue_(std::chrono::steady_clock::now() + firstClientPatience) {
  IClassFactory* factory = MakeFactory();
  if (!factory) return;
  CoRegisterClassObject(CLSID_FjolmarApplication, factory, CLSCTX_LOCAL_SERVER, 0, &cookie_);
  server_ = std::make_unique<CLocalClassServer>(CLSID_FjolmarApplication, factory, true);
  factory->Release();
  // The program serves its one client: a client gone in the middle of a call ends it, as its leaving between
  // calls releases the last object and so ends it.
  server_->SetClientGoneDuringCall(&RequestProgramEnd);
  if (!server_->Offer()) server_.reset();
}

CAutomationClassObject::~CAutomationClassObject() {
  server_.reset();
  if (cookie_) CoRevokeClassObject(cookie_);
}

bool CAutomationClassObject::IsOfferedToOthers() const { return server_ && server_->IsOffered(); }

void CAutomationClassObject::Poll() {
  if (IsProgramEndRequested()) return EndOnRequest();
  if (!server_) return;
  server_->Poll();
  // Still offered: no client came.
  if (server_->IsOffered() && std::chrono::steady_clock::now() > firstClientDue_) RequestProgramEnd();
}

// A request to end ends the program as its last object's release does: the clients' objects go, and with them
// their locks and reply folders; the program's end comes with the last of them, or here when none was alive.
void CAutomationClassObject::EndOnRequest() {
  if (ended_) return;
  ended_ = true;
  const bool objectsLive = GetAutomationObjectCount() > 0;
  server_.reset();
  if (!objectsLive || GetAutomationObjectCount() > 0) RunAutomationProgramEnd();
}
