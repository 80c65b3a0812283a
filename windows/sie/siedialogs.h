#pragma once
// Puts the account dialogs to the SIE import: the changed-accounts dialog for a balance update, and the
// account-creation dialog for the accounts a copied chart lacks. Start-up installs them once.

void InstallSieDialogs();
// Nothing when they are not installed.
void RemoveSieDialogs();
