#include "platform/appfw/object.h"

#include <map>
#include <string>

#include "platform/base/cstring.h"

namespace {

std::map<std::string, const CRuntimeClass*>& ClassesByName() {
  static std::map<std::string, const CRuntimeClass*> classes;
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
  return it == ClassesByName().end() ? nullptr : it->second;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* runtimeClass) {
  ClassesByName()[runtimeClass->m_lpszClassName] = runtimeClass;
}
