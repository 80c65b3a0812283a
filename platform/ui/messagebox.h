#pragma once
// The plain message box: a text, a caption and one of the standard button sets, shown modally over its owner.
// It beeps with the icon's sound; the answer is the id of the button chosen (IDOK, IDYES ...). Escape chooses
// Cancel where the box has one, and OK in a box with only OK; other boxes ignore it.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// Box types: the button set in the low four bits, the icon in bits 0xF0, the default button in bits 0xF00.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

// Buttons of the continue set.
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// The caption of a box given none.
constexpr const char* kMessageBoxCaptionDefault = "Fel";

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
