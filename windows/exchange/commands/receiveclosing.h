#pragma once
// "Ta emot fjolmar...": a closing unpacked from a transfer file by the data-exchange component. The open closing
// is saved and closed first. In a standalone start the received company gets its company keyword file, or the
// user decides whether its company type changes to the received one, and the received closing is marked as saved
// by a standalone start; then it is opened. The names the component answers become folder names only when each is
// one plain folder name, so that a transfer file cannot have the program write outside the data folder.

#include "windows/exchange/audit/closingexchange.h"

class CWnd;

void OnReceiveClosing(CWnd* parent);

// The standalone part after the exchange: the company keyword file and the start-mode mark of the received
// closing in the data folder (folder form). False when it stopped (the user was told).
bool TakeReceivedClosing(const CString& dataFolder, const CReceivedClosing& received);
