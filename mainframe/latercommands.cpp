// The commands whose work later parts of the program build: each has its menu entry, its key and its rule in
// the command table already, and its handler here, so that the parts that do the work fill it in one place.
// Until then they do nothing; the backup runs the backup engine with its own dialogs.

#include "backups/backup.h"
#include "closingdocument/bokfdata.h"
#include "mainframe/mainframe.h"

void CMainFrame::OnLaterCommand(UINT id) { (void)id; }

// No closing file is open while the engine archives the data folder, so the closing is saved first; a closing
// that cannot be saved ends the command.
void CMainFrame::OnBackup() {
  if (!SaveAll()) return;
  CBackup backup(0);
  backup.Run(false);
}
