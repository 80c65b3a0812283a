#pragma once
// The scripted mapping service of the tests: an in-process server under the mapping service's class that
// records every command document and answers each with the reply and result it was given.

#include "platform/automation/hresult.h"

// Exported by the library; the tests reach them by name.
using ScriptMappingServiceEntry = void (*)(const char* reply, HRESULT result, int offerInterface);
using MappingCommandCountEntry = int (*)();
using MappingCommandAtEntry = const char* (*)(int index);  // in the system's 8-bit text
