#include "platform/appfw/object.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/modulestate.h"
#include "platform/base/resources.h"

namespace {

struct RegisteredClass {
  const CRuntimeClass* runtimeClass;
  HINSTANCE module;  // the module whose code registered it
};

// Every registration of a name, the latest last: a component loaded into the process registers its own copies of
// the framework's classes; each module finds its own, and when the component is unloaded they go.
std::map<std::string, std::vector<RegisteredClass>>& ClassesByName() {
  static std::map<std::string, std::vector<RegisteredClass>> classes;
  return classes;
}

}  // namespace

const CRuntimeClass CObject::classCObject{"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const { return GetRuntimeClass()->IsDerivedFrom(runtimeClass); }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* current = this; current; current = current->m_pBaseClass)
    if (current == base) return true;
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  if (CString(className) == "CObject") return &CObject::classCObject;
  auto it = ClassesByName().find(className);
  if (it == ClassesByName().end()) return nullptr;
  const HINSTANCE current = AfxGetInstanceHandle();
  for (auto registered = it->second.rbegin(); registered != it->second.rend(); ++registered)
    if (registered->module == current) return registered->runtimeClass;
  return it->second.back().runtimeClass;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* runtimeClass) : runtimeClass_(runtimeClass) {
  ClassesByName()[runtimeClass->m_lpszClassName].push_back({runtimeClass, GetRegisteringModule(nullptr)});
}

CRuntimeClassRegistration::~CRuntimeClassRegistration() {
  auto it = ClassesByName().find(runtimeClass_->m_lpszClassName);
  if (it == ClassesByName().end()) return;
  auto& registered = it->second;
  std::erase_if(registered, [this](const RegisteredClass& entry) { return entry.runtimeClass == runtimeClass_; });
  if (registered.empty()) ClassesByName().erase(it);
}
