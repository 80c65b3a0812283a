#pragma once
// The main window's exchange commands, registered with its command table: the imports and exports of the "Arkiv"
// menu (balances and vouchers to SIE and the accounting program, the statement and annual-report templates, the
// action lists, the annual report as text, the export to the tax-return, group-accounts and analysis programs),
// sending and receiving a closing, and the shared files fetched over the Internet.

class CFrameCommandTable;

void RegisterExchangeCommands(CFrameCommandTable& table);
