#pragma once
// The question of an editor dialog cancelled after changes: "Ja" closes it as OK would, "Nej" closes it without
// storing, "Avbryt" (the answer to Escape) keeps it open.

class CPDialog;

void CancelWithSaveQuestion(CPDialog& dialog, const char* question);
