#pragma once
// Screen units and lengths: layout numbers designed for 96 dots per inch scaled to the screen, and conversions
// between twips, points, hundredths of an inch, tenths of a millimetre and device pixels
// (1 inch = 1440 twips = 72 points = 100 hundredths of an inch = 254 tenths of a millimetre).

#include "platform/base/wintypes.h"

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// a * b / c rounded with halves away from zero, computed on the magnitude of a in unsigned 32-bit arithmetic
// (b and c are taken as positive), the sign of a put back afterwards.
int ScaleRound(int a, int b, int c);

// The screen's dots per inch, 96 until the application sets them from a display context.
void SetScreenDpi(int dpiX, int dpiY);
int GetScreenDpiX();
int GetScreenDpiY();
int DpiScaleX(int n);
int DpiScaleY(int n);

int TwipsToDevice(int n, int dpi);
int DeviceToTwips(int n, int dpi);
int PointsToTwips(int n);
int TwipsToPoints(int n);
int TwipsToHundredthsInch(int n);
int TwipsToTenthsMm(int n);
int HundredthsInchToTwips(int n);
int TenthsMmToTwips(int n);
int DeviceToPoints(int n, int dpi);
int DeviceToHundredthsInch(int n, int dpi);
int DeviceToTenthsMm(int n, int dpi);
int PointsToDevice(int n, int dpi);
int HundredthsInchToDevice(int n, int dpi);
int TenthsMmToDevice(int n, int dpi);
int PointsToHundredthsInch(int n);
int PointsToTenthsMm(int n);
int HundredthsInchToPoints(int n);
int TenthsMmToPoints(int n);
int HundredthsInchToTenthsMm(int n);
int TenthsMmToHundredthsInch(int n);
