#include "platform/appfw/object.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/cstring.h"

namespace {

// Every registration of a name, the latest last: a component loaded into the process registers its own copies of
// the framework's classes, and when it is unloaded the program's are found again.
std::map<std::string, std::vector<const CRuntimeClass*>>& ClassesByName() {
  static std::map<std::string, std::vector<const CRuntimeClass*>> classes;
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
  return it == ClassesByName().end() ? nullptr : it->second.back();
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* runtimeClass) : runtimeClass_(runtimeClass) {
  ClassesByName()[runtimeClass->m_lpszClassName].push_back(runtimeClass);
}

CRuntimeClassRegistration::~CRuntimeClassRegistration() {
  auto it = ClassesByName().find(runtimeClass_->m_lpszClassName);
  if (it == ClassesByName().end()) return;
  auto& registered = it->second;
  registered.erase(std::remove(registered.begin(), registered.end(), runtimeClass_), registered.end());
  if (registered.empty()) ClassesByName().erase(it);
}
