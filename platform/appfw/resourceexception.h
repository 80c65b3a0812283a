#pragma once
// CResourceException: the class library's failure to obtain a drawing object or device context from the system.

#include "platform/base/exception.h"

class CResourceException : public CException {};

[[noreturn]] inline void AfxThrowResourceException() { throw CResourceException(); }
