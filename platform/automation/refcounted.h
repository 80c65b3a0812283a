#pragma once
// Reference counting and QueryInterface for an object that implements one interface: it starts with one
// reference, its creator's, and is deleted with the last.

#include <atomic>
#include <initializer_list>

#include "platform/automation/unknown.h"

template <class Interface>
class CRefCounted : public Interface {
 public:
  CRefCounted(const CRefCounted&) = delete;
  CRefCounted& operator=(const CRefCounted&) = delete;

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  CRefCounted() = default;
  virtual ~CRefCounted() = default;

  // The answer of QueryInterface for an object that is its interface under each of ids.
  HRESULT AnswerInterface(REFIID iid, std::initializer_list<IID> ids, void** object) {
    if (!object) return E_POINTER;
    for (const IID& id : ids) {
      if (id != iid) continue;
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

 private:
  std::atomic<ULONG> references_{1};
};
