#pragma once
// The main window's commands of the links to the other programs, registered with its command table: the balances
// from the closing's accounting program, and the bureau product's three commands, offered only after a start
// from that product.

class CFrameCommandTable;

void RegisterProgramLinkCommands(CFrameCommandTable& table);
