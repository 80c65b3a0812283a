#pragma once
// What the company pages ask of rooms built after them: the accounting-program integrations, the closing
// transactions and the main frame's title. Each has a harmless answer until its room installs it (not installed,
// nothing being edited, nothing done).

#include <functional>

class CDialogView2;

struct CCompanyPageServices {
  std::function<bool()> isMivoxInstalled;
  std::function<bool()> isPellorInstalled;
  // The closing's balances came from the Pellor program.
  std::function<bool()> isFromPellor;
  // The closing-transaction store renumbers its transactions; with sortFirst it first rebuilds its sorted index.
  std::function<void(bool sortFirst)> renumberTransactions;
  std::function<void()> updateMainFrameTitle;
  // The report's share texts of the closing are derived anew from the company's share counts.
  std::function<void()> deriveShareTexts;
};

// Installs the services and answers the previous ones.
CCompanyPageServices SetCompanyPageServices(CCompanyPageServices services);
const CCompanyPageServices& GetCompanyPageServices();

// The open closing-transactions page view, or null.
CDialogView2* GetTransDialogView();
// Whether the closing-transactions view has a transaction in change or new mode (record state bits 0x1E).
bool IsTransactionBeingEdited();
// Closes the page view of the index (its child frame) when it is open.
void ClosePageView(int index);
// Tells every page view that the closing changed (framework message 0x948).
void BroadcastClosingChanged();
// The closing is marked changed, its form blocks update their headers and the main frame rebuilds its title.
void NoteClosingChanged();
