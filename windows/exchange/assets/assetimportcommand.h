#pragma once
// The main window's fixed-asset import (command 33076): the source is asked (an exported file, or straight from
// the register when its export object is there), the appendices the import will replace are listed for the user
// to confirm, and the chosen file or the fetched document is imported. The command is offered once the forms the
// import fills are in the program.

#include "platform/base/cstring.h"

class CFrameCommandTable;
class CWnd;

inline constexpr unsigned kCmdImportFixedAssets = 33076;

// The import's source: what ImportFixedAssetsFromTessmo answers.
enum FixedAssetSource : int { kAssetSourceFile = 1, kAssetSourceRegister = 2, kAssetSourceCancelled = 3 };

// Asks how to import; the register's button is closed when its export object cannot be created.
int ImportFixedAssetsFromTessmo(CWnd* parent);
// Lists the appendices a new import removes and asks whether to go on; true at once when there is none.
bool ConfirmFixedAssetAppendixRemoval();
// A new importer with the selection dialog, run on a file path or on the document's text.
void RunFixedAssetImport(const CString& source, bool sourceIsText);
void OnImportFixedAssets(CWnd* frame);

void RegisterFixedAssetImportCommands(CFrameCommandTable& table);
