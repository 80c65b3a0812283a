#include "platform/automation/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/codepage.h"

namespace {

// The byte count lies in the four bytes before the first character.
uint32_t* LengthField(BSTR text) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - 4); }

size_t TextLength(LPCOLESTR text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const size_t bytes = size_t(length) * sizeof(OLECHAR);
  char* block = static_cast<char*>(std::calloc(1, 4 + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  const uint32_t byteCount = uint32_t(bytes);
  std::memcpy(block, &byteCount, sizeof byteCount);
  BSTR result = reinterpret_cast<BSTR>(block + 4);
  if (text) std::memcpy(result, text, bytes);
  return result;
}

BSTR SysAllocString(LPCOLESTR text) { return text ? SysAllocStringLen(text, UINT(TextLength(text))) : nullptr; }

BOOL SysReAllocString(BSTR* target, LPCOLESTR text) {
  if (!target) return FALSE;
  BSTR copy = SysAllocString(text);
  if (text && !copy) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<char*>(text) - 4);
}

UINT SysStringByteLen(BSTR text) { return text ? *LengthField(text) : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BSTR SysAllocStringFromAnsi(const char* text) {
  if (!text) text = "";
  std::u16string wide;
  for (const char* c = text; *c; ++c) wide += char16_t(Cp1252ToUnicode(static_cast<unsigned char>(*c)));
  return SysAllocStringLen(wide.data(), UINT(wide.size()));
}

CString AnsiFromBstr(BSTR text) { return AnsiFromUtf16(BstrView(text)); }

CString AnsiFromUtf16(std::u16string_view text) {
  std::string ansi;
  for (const char16_t c : text) {
    const int mapped = UnicodeToCp1252(c);  // surrogate halves map to nothing
    ansi += mapped < 0 ? '?' : char(mapped);
  }
  return CString(ansi.data(), int(ansi.size()));
}

CBstr& CBstr::operator=(CBstr&& other) noexcept {
  if (this != std::addressof(other)) {
    SysFreeString(text_);
    text_ = other.Detach();
  }
  return *this;
}

BSTR* CBstr::operator&() {
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

BSTR CBstr::Detach() { return std::exchange(text_, nullptr); }
