#pragma once
// CObject and run-time classes: every framework object can tell its class, whether it derives from another, and
// classes made with DECLARE_DYNCREATE can be created by name.

#include "platform/base/wintypes.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName = "";
  int m_nObjectSize = 0;
  UINT m_wSchema = 0xFFFF;
  CObject* (*m_pfnCreateObject)() = nullptr;  // the caller owns the new object
  const CRuntimeClass* m_pBaseClass = nullptr;

  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  // A class registered by IMPLEMENT_DYNAMIC or IMPLEMENT_DYNCREATE, found by its name (the current module's first);
  // null when unknown.
  static const CRuntimeClass* FromName(const char* className);
};

// Registers a run-time class by name at start-up, until the object goes (a library that is unloaded takes its
// classes with it). The latest registration of a name by the current module is the one found, else the latest.
class CRuntimeClassRegistration {
 public:
  explicit CRuntimeClassRegistration(const CRuntimeClass* runtimeClass);
  ~CRuntimeClassRegistration();
  CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
  CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

 private:
  const CRuntimeClass* runtimeClass_;
};

#define RUNTIME_CLASS(className) (&className::class##className)

#define DECLARE_DYNAMIC(className)                   \
 public:                                             \
  static const CRuntimeClass class##className;       \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className) \
  DECLARE_DYNAMIC(className)         \
  static CObject* CreateObject();

#define FJ_IMPLEMENT_RUNTIMECLASS(className, baseClassName, creator)                                              \
  const CRuntimeClass className::class##className{#className, int(sizeof(className)), 0xFFFF, creator,            \
                                                  RUNTIME_CLASS(baseClassName)};                                   \
  const CRuntimeClass* className::GetRuntimeClass() const { return RUNTIME_CLASS(className); }                     \
  static const CRuntimeClassRegistration registration##className(RUNTIME_CLASS(className));

#define IMPLEMENT_DYNAMIC(className, baseClassName) FJ_IMPLEMENT_RUNTIMECLASS(className, baseClassName, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClassName)                \
  CObject* className::CreateObject() { return new className; }       \
  FJ_IMPLEMENT_RUNTIMECLASS(className, baseClassName, className::CreateObject)

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* runtimeClass) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The object as a class it derives from, or null.
#define DYNAMIC_DOWNCAST(className, object) \
  ((object) && (object)->IsKindOf(RUNTIME_CLASS(className)) ? static_cast<className*>(object) : nullptr)
