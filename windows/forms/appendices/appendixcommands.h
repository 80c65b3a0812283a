#pragma once
// The main window's command of the appendix list, registered with its command table: "Åtgärder balans- och
// resultatkonton, Reko..." (33053, Ctrl+Å), the actions of the main closing appendix that the list's current row
// belongs to, offered while the list or a form view shows an appendix that holds a form.

class CFrameCommandTable;

void RegisterAppendixCommands(CFrameCommandTable& table);
