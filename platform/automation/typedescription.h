#pragma once
// The description of a dual interface: its members with their dispatch ids, names and parameter names, each with
// a call that reads the dispatch arguments into the member's C++ parameters. GetIDsOfNames and Invoke of the
// interface's objects, and the ITypeInfo they hand out, are served from it.
//
// A member is described from its C++ declaration:
//   DispatchMethod<&IGreeter::Greet>(1, "Greet", {"Name", "Greeting"})
// Parameters may be BSTR, LONG (BOOL), SHORT (VARIANT_BOOL), BYTE and VARIANT by value (in), and pointers to them
// for by-reference arguments (out or in-out: BSTR* receives a new string that the caller frees). An in-argument
// of another type is converted as VariantChangeType converts it.

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/automation/dispatch.h"

class CServerModule;

// Calls the member on the instance with the arguments: answers the dispatch layer's result (argument errors) and
// leaves the member's own result in *memberResult.
using MemberCall = HRESULT (*)(void* instance, DISPPARAMS& params, VARIANT* result, UINT* argError,
                               HRESULT* memberResult);

struct MemberDescription {
  DISPID id = DISPID_UNKNOWN;
  const char* name = "";
  std::vector<const char*> parameterNames;
  MemberCall call = nullptr;
  std::string doc;  // "method" and the name unless given
};

struct InterfaceDescription {
  IID iid;
  const char* name = "";
  std::vector<MemberDescription> members;
};

// Served for every object of the interface: names to ids (member first, then its parameters' positions) and the
// call of a member by id. Invoke answers DISP_E_MEMBERNOTFOUND for an unknown id or a call without
// DISPATCH_METHOD, DISP_E_NONAMEDARGS for named arguments, DISP_E_BADPARAMCOUNT for a wrong count,
// DISP_E_TYPEMISMATCH (argError set) for an argument that cannot be read, and DISP_E_EXCEPTION with the member's
// code in exception->scode when the member fails (the member's code itself when no exception is asked for).
HRESULT DescriptionGetIDsOfNames(const InterfaceDescription& description, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT DescriptionInvoke(const InterfaceDescription& description, void* instance, DISPID member, WORD flags,
                          DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);
// A new ITypeInfo of the description (one reference), which keeps the server module loaded while it lives.
ITypeInfo* CreateTypeInfo(const InterfaceDescription& description, CServerModule& module);

namespace dispatch_args {

template <class T>
struct VtOf;
template <>
struct VtOf<BSTR> {
  static constexpr VARTYPE vt = VT_BSTR;
};
template <>
struct VtOf<LONG> {
  static constexpr VARTYPE vt = VT_I4;
};
template <>
struct VtOf<SHORT> {
  static constexpr VARTYPE vt = VT_I2;
};
template <>
struct VtOf<BYTE> {
  static constexpr VARTYPE vt = VT_UI1;
};

inline BSTR& Field(VARIANT& value, BSTR*) { return value.bstrVal; }
inline LONG& Field(VARIANT& value, LONG*) { return value.lVal; }
inline SHORT& Field(VARIANT& value, SHORT*) { return value.iVal; }
inline BYTE& Field(VARIANT& value, BYTE*) { return value.bVal; }

// An in-argument: converted into a value of its own, cleared after the call.
template <class T>
struct Arg {
  CVariant converted;
  HRESULT Read(VARIANT& argument) { return VariantChangeType(&converted, &argument, 0, VtOf<T>::vt); }
  T Get() { return Field(converted, static_cast<T*>(nullptr)); }
};

template <>
struct Arg<BSTR> {
  CVariant converted;
  HRESULT Read(VARIANT& argument) { return VariantChangeType(&converted, &argument, 0, VT_BSTR); }
  BSTR Get() { return converted.bstrVal; }
};

// A by-reference argument: the caller's own storage, of exactly the member's type. A flag (VARIANT_BOOL, a SHORT)
// may come as a boolean.
template <class T>
struct Arg<T*> {
  T* pointer = nullptr;
  HRESULT Read(VARIANT& argument) {
    const bool flag = VtOf<T>::vt == VT_I2 && argument.vt == (VT_BOOL | VT_BYREF);
    if (argument.vt != (VtOf<T>::vt | VT_BYREF) && !flag) return DISP_E_TYPEMISMATCH;
    pointer = static_cast<T*>(argument.byref);
    return pointer ? S_OK : E_POINTER;
  }
  T* Get() { return pointer; }
};

template <>
struct Arg<VARIANT*> {
  VARIANT* pointer = nullptr;
  HRESULT Read(VARIANT& argument) {
    pointer = argument.vt == (VT_VARIANT | VT_BYREF) ? argument.pvarVal : &argument;
    return pointer ? S_OK : E_POINTER;
  }
  VARIANT* Get() { return pointer; }
};

template <>
struct Arg<VARIANT> {
  VARIANT value;  // the caller's, not owned
  HRESULT Read(VARIANT& argument) {
    value = argument;
    return S_OK;
  }
  VARIANT Get() { return value; }
};

// The return value of a member whose last parameter is its result: moved into the dispatch result.
template <class T>
struct Result {
  T value{};
  void Store(VARIANT* result) {
    if (!result) {
      CVariant discarded;
      discarded.vt = VtOf<T>::vt;
      Field(discarded, static_cast<T*>(nullptr)) = value;
      return;
    }
    VariantClear(result);
    result->vt = VtOf<T>::vt;
    Field(*result, static_cast<T*>(nullptr)) = value;
  }
};

template <auto Method, bool kLastIsResult>
struct MethodCall;

template <class I, class... Params, HRESULT (I::*Method)(Params...), bool kLastIsResult>
struct MethodCall<Method, kLastIsResult> {
  static constexpr size_t kCount = sizeof...(Params);
  static constexpr size_t kArguments = kLastIsResult ? kCount - 1 : kCount;

  static HRESULT Call(void* instance, DISPPARAMS& params, VARIANT* result, UINT* argError, HRESULT* memberResult) {
    if (params.cArgs != kArguments) return DISP_E_BADPARAMCOUNT;
    return CallWith(static_cast<I*>(instance), params, result, argError, memberResult,
                    std::make_index_sequence<kCount>());
  }

 private:
  template <size_t N>
  using ParamType = std::tuple_element_t<N, std::tuple<Params...>>;

  template <size_t N>
  using Slot = std::conditional_t<kLastIsResult && N + 1 == kCount, Result<std::remove_pointer_t<ParamType<N>>>,
                                  Arg<ParamType<N>>>;

  template <size_t N, class S>
  static HRESULT ReadSlot(S& slot, DISPPARAMS& params, UINT* argError) {
    if constexpr (kLastIsResult && N + 1 == kCount) {
      return S_OK;
    } else {
      const UINT position = params.cArgs - 1 - UINT(N);
      const HRESULT read = slot.Read(params.rgvarg[position]);
      if (FAILED(read) && argError) *argError = position;
      return read;
    }
  }

  template <size_t N, class S>
  static auto Pass(S& slot) {
    if constexpr (kLastIsResult && N + 1 == kCount) return &slot.value;
    else return slot.Get();
  }

  template <size_t... N>
  static HRESULT CallWith(I* self, DISPPARAMS& params, VARIANT* result, UINT* argError, HRESULT* memberResult,
                          std::index_sequence<N...>) {
    std::tuple<Slot<N>...> slots;
    HRESULT read = S_OK;
    ((read = SUCCEEDED(read) ? ReadSlot<N>(std::get<N>(slots), params, argError) : read), ...);
    if (FAILED(read)) return read == E_POINTER ? DISP_E_TYPEMISMATCH : read;
    *memberResult = (self->*Method)(Pass<N>(std::get<N>(slots))...);
    if constexpr (kLastIsResult) {
      if (SUCCEEDED(*memberResult)) std::get<kCount - 1>(slots).Store(result);
    }
    return S_OK;
  }
};

}  // namespace dispatch_args

// A method described from its declaration; all parameters are arguments.
template <auto Method>
MemberDescription DispatchMethod(DISPID id, const char* name, std::vector<const char*> parameterNames,
                                 std::string doc = {}) {
  return {id, name, std::move(parameterNames), &dispatch_args::MethodCall<Method, false>::Call,
          doc.empty() ? std::string("method ") + name : std::move(doc)};
}

// A method whose last parameter (a pointer) is its result, returned as the dispatch result.
template <auto Method>
MemberDescription DispatchMethodWithResult(DISPID id, const char* name, std::vector<const char*> parameterNames,
                                           std::string doc = {}) {
  return {id, name, std::move(parameterNames), &dispatch_args::MethodCall<Method, true>::Call,
          doc.empty() ? std::string("method ") + name : std::move(doc)};
}
