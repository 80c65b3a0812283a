#pragma once
// Automation strings: UTF-16 texts that carry their length in front and a zero after, allocated by whoever hands
// them over and freed by whoever receives them (an out-string is allocated by the callee and freed by the caller).
// A null string is the empty string.

#include <string_view>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

// A new string copied from a zero-terminated text (null for a null text).
BSTR SysAllocString(LPCOLESTR text);
// A new string of length characters copied from text, or left zero-filled when text is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Replaces *target with a copy of text, freeing the old string; false when out of memory.
BOOL SysReAllocString(BSTR* target, LPCOLESTR text);
void SysFreeString(BSTR text);
// Characters, and bytes, of the text without the terminating zero; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// Between the system's 8-bit Windows-1252 texts and automation strings. Characters the code page lacks become '?'.
BSTR SysAllocStringFromAnsi(const char* text);
CString AnsiFromUtf16(std::u16string_view text);
CString AnsiFromBstr(BSTR text);
inline std::u16string_view BstrView(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

// Owns one automation string and frees it; what an out-parameter receives goes straight into it (&owner).
class CBstr {
 public:
  CBstr() = default;
  explicit CBstr(const char* ansiText) : text_(SysAllocStringFromAnsi(ansiText)) {}
  ~CBstr() { SysFreeString(text_); }
  CBstr(CBstr&& other) noexcept : text_(other.Detach()) {}
  CBstr& operator=(CBstr&& other) noexcept;
  CBstr(const CBstr&) = delete;
  CBstr& operator=(const CBstr&) = delete;

  operator BSTR() const { return text_; }  // NOLINT: implicit, passed where a string is expected
  // The slot for an out-parameter; whatever was held is freed first.
  BSTR* operator&();
  BSTR Detach();
  CString Ansi() const { return AnsiFromBstr(text_); }

 private:
  BSTR text_ = nullptr;
};
