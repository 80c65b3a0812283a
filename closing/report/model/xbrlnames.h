#pragma once

#include "platform/base/cstring.h"

// The element a name of the annual report's XBRL stands for today. Reports and statement templates of older
// closings keep the names they were made with, and the signing table keeps its keys, some of which the taxonomy
// spells otherwise or lacks; those are written under the taxonomy's name, or not at all (empty). Any other name,
// with or without its prefix, is its own.
CString CurrentXbrlName(const CString& name);
