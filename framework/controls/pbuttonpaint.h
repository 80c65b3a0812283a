#pragma once
// Painting the face of a picture button into a device context: background, frame, picture, text and focus
// rectangle, from the face its caption describes and the state its window is in. The window decides the state
// (default look, hot, focus); this room only draws.

#include "framework/controls/pbuttonface.h"
#include "platform/base/resources.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

struct CPButtonPaintState {
  UINT action = 0;          // ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS
  int frameStyle = 0;       // 0 hot-tracked 3D, 1 system push button, 2 flat, other: none
  DWORD buttonStyle = 0;    // the window style (BS_FLAT, BS_MULTILINE)
  bool pressed = false;     // selected by the mouse or highlighted
  bool isDefault = false;   // drawn as the dialog's default button
  bool hot = false;         // cursor inside, flat with focus, or pressed
  bool enabled = true;
  bool hasFocus = false;
  bool spaceDown = false;   // the space bar is held down
  bool noFocusRect = false;
  HBRUSH background = nullptr;      // the dialog's answer to WM_CTLCOLORBTN
  HINSTANCE pictureModule = nullptr;  // where the pictures are found; null: the resource module
  HWND owner = nullptr;               // the button window, for the frame's own check
};

// The picture button's own answer to WM_CTLCOLORBTN, which it gives in place of its dialog's: the scheme's button
// text colour on the program-wide default background, drawn transparently. Answers the brush, shared by all
// picture buttons.
HBRUSH AnswerButtonColors(HDC dc);

// Draws the face into the item rectangle with the context's font and text colour, and restores the context's
// background mode and text colour. Answers false when the picture is named but cannot be loaded (the face then
// keeps only its background and frame).
bool PaintButtonFace(HDC dc, const RECT& item, const CPButtonFace& face, const CPButtonPaintState& state);
