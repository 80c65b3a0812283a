#pragma once
// The elements whose values the taxonomy enumerates: the few fixed sentences of the report and of the certificate
// of adoption, which the receiver accepts only word for word.

#include "platform/base/cstring.h"

// True for an element (with or without its prefix) whose values the taxonomy enumerates; value is then the
// enumerated sentence that text states, the text without its closing full stop where the sentence has none, or
// empty when the text states none of them.
bool XbrlEnumeratedValue(const CString& element, const CString& text, CString& value);
