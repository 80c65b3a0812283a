#pragma once
// The rename of an appendix, shared by the appendix dialog and the template editor's row dialog: the tree node's
// text, the form block's title and the title field shown on the form all take the new title.

#include <cstdint>

#include "platform/base/cstring.h"

class CBilageNodeInfo;

void RenameAppendixNode(CBilageNodeInfo& node, const CString& title);
// The main appendix bound to the statement row takes the title; false when the row has none.
bool RenameMainAppendixOfRow(int32_t rowKey, const CString& title);
