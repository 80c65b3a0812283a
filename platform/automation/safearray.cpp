#include "platform/automation/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/automation/dispatch.h"

namespace {

constexpr USHORT FADF_HAVEVARTYPE = 0x0080;

// The element type is kept in front of the array, where SafeArrayGetVartype finds it.
struct ArrayBlock {
  VARTYPE type = VT_EMPTY;
  SAFEARRAY array;
};

ArrayBlock* BlockOf(SAFEARRAY* array) {
  return reinterpret_cast<ArrayBlock*>(reinterpret_cast<char*>(array) - offsetof(ArrayBlock, array));
}

// Through a pointer, since the bounds run past the declared one-element array.
SAFEARRAYBOUND* Bounds(SAFEARRAY* array) { return array->rgsabound; }

ULONG ElementSize(VARTYPE type) {
  switch (type) {
    case VT_UI1: return 1;
    case VT_I2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_ERROR: return 4;
    case VT_R8: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

size_t ElementCount(SAFEARRAY* array) {
  size_t count = 1;
  for (USHORT i = 0; i < array->cDims; ++i) count *= Bounds(array)[i].cElements;
  return count;
}

// Copies one element into an empty slot of the same type: strings copied, references added, values copied.
HRESULT CopyElement(VARTYPE type, void* target, const void* source) {
  switch (type) {
    case VT_BSTR: {
      const BSTR text = *static_cast<const BSTR*>(source);
      BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
      if (text && !copy) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(target) = copy;
      return S_OK;
    }
    case VT_VARIANT:
      *static_cast<VARIANT*>(target) = VARIANT();
      return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* object = *static_cast<IUnknown* const*>(source);
      if (object) object->AddRef();
      *static_cast<IUnknown**>(target) = object;
      return S_OK;
    }
    default: std::memcpy(target, source, ElementSize(type)); return S_OK;
  }
}

// Gives back what one element owns and zeroes it.
void ReleaseElement(VARTYPE type, void* element) {
  switch (type) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (IUnknown* object = *static_cast<IUnknown**>(element)) object->Release();
      break;
    default: break;
  }
  std::memset(element, 0, ElementSize(type));
}

// The element of the indices, or null outside the bounds.
void* ElementAt(SAFEARRAY* array, const LONG* indices) {
  size_t offset = 0;
  size_t stride = 1;
  for (USHORT i = 0; i < array->cDims; ++i) {
    const SAFEARRAYBOUND& bound = Bounds(array)[i];
    const long long position = (long long)indices[i] - bound.lLbound;
    if (position < 0 || position >= (long long)bound.cElements) return nullptr;
    offset += size_t(position) * stride;
    stride *= bound.cElements;
  }
  return static_cast<char*>(array->pvData) + offset * array->cbElements;
}

SAFEARRAY* CreateWithBounds(VARTYPE type, UINT dims, const SAFEARRAYBOUND* boundsInOrder, bool reverse) {
  const ULONG size = ElementSize(type);
  if (size == 0 || dims == 0 || !boundsInOrder) return nullptr;
  const size_t bytes = sizeof(ArrayBlock) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  void* memory = std::calloc(1, bytes);
  if (!memory) return nullptr;
  ArrayBlock* block = new (memory) ArrayBlock();
  block->type = type;
  SAFEARRAY* array = &block->array;
  array->cDims = USHORT(dims);
  array->fFeatures = FADF_HAVEVARTYPE;
  array->cbElements = size;
  for (UINT i = 0; i < dims; ++i) Bounds(array)[i] = boundsInOrder[reverse ? dims - 1 - i : i];
  array->pvData = std::calloc(ElementCount(array) ? ElementCount(array) : 1, size);
  if (!array->pvData) {
    std::free(memory);
    return nullptr;
  }
  return array;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds) {
  return CreateWithBounds(type, dims, bounds, true);
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  const SAFEARRAYBOUND bound{count, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const VARTYPE type = BlockOf(array)->type;
  const size_t count = ElementCount(array);
  for (size_t i = 0; i < count; ++i) ReleaseElement(type, static_cast<char*>(array->pvData) + i * array->cbElements);
  std::free(array->pvData);
  std::free(BlockOf(array));
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!source) return S_OK;
  const VARTYPE type = BlockOf(source)->type;
  SAFEARRAY* result = CreateWithBounds(type, source->cDims, Bounds(source), false);
  if (!result) return E_OUTOFMEMORY;
  const size_t count = ElementCount(source);
  for (size_t i = 0; i < count; ++i) {
    const size_t offset = i * source->cbElements;
    const HRESULT copied = CopyElement(type, static_cast<char*>(result->pvData) + offset,
                                       static_cast<char*>(source->pvData) + offset);
    if (FAILED(copied)) {
      SafeArrayDestroy(result);
      return copied;
    }
  }
  *copy = result;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (!array || !type) return E_INVALIDARG;
  *type = BlockOf(array)->type;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  *bound = Bounds(array)[array->cDims - dimension].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& dim = Bounds(array)[array->cDims - dimension];
  *bound = LONG((long long)dim.lLbound + dim.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  const void* element = ElementAt(array, indices);
  if (!element) return DISP_E_BADINDEX;
  return CopyElement(BlockOf(array)->type, value, element);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value) {
  if (!array || !indices || !value) return E_INVALIDARG;
  void* element = ElementAt(array, indices);
  if (!element) return DISP_E_BADINDEX;
  const VARTYPE type = BlockOf(array)->type;
  // Strings and interfaces are given as themselves, other elements by their address.
  const bool givenItself = type == VT_BSTR || type == VT_UNKNOWN || type == VT_DISPATCH;
  // Copy first, so that a failed copy leaves the element as it was.
  alignas(VARIANT) char copy[sizeof(VARIANT)] = {};
  const HRESULT copied = CopyElement(type, copy, givenItself ? &value : value);
  if (FAILED(copied)) return copied;
  ReleaseElement(type, element);
  std::memcpy(element, copy, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}
