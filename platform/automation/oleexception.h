#pragma once
// The class library's automation exceptions: COleException carries the result of a failed automation call,
// COleDispatchException what a called object reported about its own failure (DISP_E_EXCEPTION).

#include "platform/automation/hresult.h"
#include "platform/base/cstring.h"
#include "platform/base/exception.h"

class COleException : public CException {
 public:
  explicit COleException(SCODE code = S_OK) : m_sc(code) {}
  // The text of the code, as the user is shown it; false (and "") for a success code.
  BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;

  SCODE m_sc;
};

class COleDispatchException : public CException {
 public:
  COleDispatchException(const char* description, UINT helpContext, WORD code)
      : m_wCode(code), m_strDescription(description), m_dwHelpContext(helpContext) {}
  // The object's description, or the text of its code when it gave none.
  BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;

  WORD m_wCode = 0;
  SCODE m_scError = S_OK;
  CString m_strDescription;
  CString m_strSource;
  DWORD m_dwHelpContext = 0;
};

// The user's text of an automation result code.
CString OleErrorText(SCODE code);
