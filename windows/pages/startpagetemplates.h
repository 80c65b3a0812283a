#pragma once
// Shared pieces of the start pages' dialog templates.

#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"

constexpr DWORD kStartPageStyle = WS_CHILD | 0x40;
constexpr DWORD kStartText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kStartHiddenTitle = WS_DISABLED | SS_LEFT;
constexpr DWORD kStartPicture = WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON | 0x8000;
constexpr DWORD kStartPictureButton = WS_VISIBLE | BS_PUSHBUTTON | 0x8000;
constexpr int kStartPageWidth = 514, kStartPageHeight = 352;
// The picture ids and the status line the pages share.
constexpr int IDC_START_PICTURE = 2738, IDC_START_LOGO = 2739;
