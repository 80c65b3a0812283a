#pragma once
// Whether the current data folder already holds a closing: a company folder whose "BIN" folder has the closing
// file. The new-closing command asks it.

bool HasExistingClosing();
