#pragma once
// The panes of the main window's status bar as the application shows its customer number, version and more: a
// pane fitted to its text, and a pane emptied to nothing.

// Sets the pane's text and fits its width to the text in the bar's font (2 pixels more than the text); an empty
// or missing text clears the pane and keeps its width. Nothing without a main window or its status bar.
void SetStatusPaneText(int pane, const char* text);
// The pane keeps its id and gets no borders and width 0.
void ResetStatusPane(int pane);
