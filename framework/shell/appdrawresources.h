#pragma once
// CAppDrawResources: the brush, the 3D pens and the fonts that the shell's own painting shares (the page tab strip,
// the page frames, the page views and the navigation panel). One object lives for the whole program; the main
// frame renews its colours when the system colours change.

#include "platform/appfw/gdiobj.h"

class CAppDrawResources {
 public:
  // Reads the system colours, makes the brush and the pens, and the two fonts for the screen.
  CAppDrawResources();
  CAppDrawResources(const CAppDrawResources&) = delete;
  CAppDrawResources& operator=(const CAppDrawResources&) = delete;

  // Makes the brush and the pens anew from the system colours as they are now.
  void RefreshColors();

  CBrush faceBrush;
  COLORREF faceColor = 0;
  COLORREF shadowColor = 0;
  COLORREF highlightColor = 0;
  COLORREF textColor = 0;
  CPen highlightPen;  // 3D lines above and left
  CPen shadowPen;     // inner 3D lines below and right
  CPen darkPen;       // outer 3D lines below and right
  CFont labelFont;    // the page views' own texts
  CFont dialogFont;   // controls that views create themselves
};

// The program's one set, made on first use.
CAppDrawResources& GetAppDrawResources();
