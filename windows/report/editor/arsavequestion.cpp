/*
 * Maps the number of the pressed button to an ending; an answer other than 1 or 2 leaves the
 * dialog untouched.
 */
#include "windows/report/editor/arsavequestion.h"

#include "framework/dialogs/pdialog.h"
#include "framework/dialogs/pmessagebox.h"

void CancelWithSaveQuestion(CPDialog& dialog, const char* question) {
  switch (PMessageBoxQuestion(question, "Ja;Nej;Avbryt", 1, 3)) {
    case 1:
      dialog.CloseOK();
      return;
    case 2:
      dialog.EndDialog(IDCANCEL);
      return;
    default:
      return;
  }
}
