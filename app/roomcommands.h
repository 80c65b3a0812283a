#pragma once
// The main window's commands that the window rooms own, gathered at start-up into the table the main window runs
// them by: each room registers its own with their rules and handlers.

class CFrameCommandTable;

// Every room's commands, in the rooms' order.
CFrameCommandTable MakeRoomCommandTable();
// Installs them for the main window; start-up calls it before the window handles its first command.
void InstallRoomCommands();
