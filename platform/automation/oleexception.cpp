#include "platform/automation/oleexception.h"

#include <cstdio>
#include <cstring>

namespace {

struct ErrorText {
  SCODE code;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {E_ABORT, "Åtgärden avbröts."},
    {E_FAIL, "Ospecificerat fel."},
    {E_NOTIMPL, "Funktionen är inte implementerad."},
    {E_NOINTERFACE, "Gränssnittet stöds inte."},
    {E_POINTER, "Ogiltig pekare."},
    {E_UNEXPECTED, "Oväntat fel."},
    {E_ACCESSDENIED, "Åtkomst nekad."},
    {E_OUTOFMEMORY, "Det finns inte tillräckligt med minne."},
    {E_INVALIDARG, "Parametern är felaktig."},
    {REGDB_E_CLASSNOTREG, "Klassen är inte registrerad."},
    {CO_E_CLASSSTRING, "Ogiltig klassträng."},
    {CO_E_ERRORINDLL, "Fel i biblioteket."},
    {CLASS_E_CLASSNOTAVAILABLE, "Klassen finns inte i biblioteket."},
    {CLASS_E_NOAGGREGATION, "Klassen kan inte aggregeras."},
    {HRESULT_FROM_WIN32(126), "Det går inte att hitta den angivna modulen."},
    {DISP_E_MEMBERNOTFOUND, "Medlemmen hittades inte."},
    {DISP_E_UNKNOWNNAME, "Okänt namn."},
    {DISP_E_TYPEMISMATCH, "Typmatchningsfel."},
    {DISP_E_BADPARAMCOUNT, "Ogiltigt antal parametrar."},
    {DISP_E_NONAMEDARGS, "Namngivna argument stöds inte."},
    {DISP_E_OVERFLOW, "Spill."},
    {DISP_E_BADVARTYPE, "Ogiltig variabeltyp."},
    {DISP_E_EXCEPTION, "Ett undantag inträffade."},
};

BOOL CopyText(const CString& text, char* buffer, UINT maxLength) {
  if (!buffer || maxLength == 0) return FALSE;
  const size_t count = std::min(size_t(text.GetLength()), size_t(maxLength - 1));
  std::memcpy(buffer, text.c_str(), count);
  buffer[count] = '\0';
  return !text.IsEmpty();
}

}  // namespace

CString OleErrorText(SCODE code) {
  if (SUCCEEDED(code)) return CString();
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  char text[48];
  std::snprintf(text, sizeof text, "Okänt fel (0x%08X).", unsigned(code));
  return text;
}

BOOL COleException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  return CopyText(OleErrorText(m_sc), buffer, maxLength);
}

BOOL COleDispatchException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const {
  if (helpContext) *helpContext = m_dwHelpContext;
  return CopyText(m_strDescription.IsEmpty() ? OleErrorText(m_scError) : m_strDescription, buffer, maxLength);
}
