#pragma once
// CDC: the class library's device context. It holds two handles: the output context, which everything drawn
// goes to, and the attribute context, which answers questions (text extents and metrics, device capabilities,
// the current colours, objects and mapping). Usually both are the same handle; a metafile or preview context
// draws on one and measures on another. Settings (colours, modes, mapping, selected objects) go to both.

#include "platform/appfw/geometry.h"
#include "platform/appfw/object.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdidefs.h"

class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
struct DOCINFOA;
struct DEVMODEA;

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  // Deletes the context when the object still holds one.
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;        // output
  HDC m_hAttribDC = nullptr;  // attributes and measuring
  BOOL m_bPrinting = FALSE;

  operator HDC() const { return m_hDC; }  // NOLINT: implicit, as the class library's
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL IsPrinting() const { return m_bPrinting; }

  // The object that holds the context as its output, or a temporary one that lives until DeleteTempMap.
  static CDC* FromHandle(HDC hdc);
  static void DeleteTempMap();

  // Attach takes hdc as both output and attribute context.
  BOOL Attach(HDC hdc);
  HDC Detach();
  virtual void SetAttribDC(HDC hdc);
  virtual void SetOutputDC(HDC hdc);
  virtual void ReleaseAttribDC();
  virtual void ReleaseOutputDC();

  BOOL CreateDC(const char* driver, const char* device, const char* output, const void* initData);
  BOOL CreateIC(const char* driver, const char* device, const char* output, const void* initData);
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  // State.
  virtual int SaveDC();
  virtual BOOL RestoreDC(int savedDC);
  int GetDeviceCaps(int index) const;

  // Selection. Each answers the object selected before (a temporary wrapper when nobody owns it).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  virtual CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  int SelectObject(CRgn* region);  // the region kind, as SelectClipRgn
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  virtual CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // Colours and modes.
  virtual COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  virtual COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  int SetROP2(int mode);
  int GetROP2() const;
  int SetPolyFillMode(int mode);
  int SetStretchBltMode(int mode);
  CPoint SetBrushOrg(int x, int y);

  // Mapping.
  virtual int SetMapMode(int mode);
  int GetMapMode() const;
  virtual CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int dx, int dy);
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CPoint GetViewportOrg() const;
  CSize GetViewportExt() const;
  CPoint GetWindowOrg() const;
  CSize GetWindowExt() const;
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void LPtoDP(SIZE* size) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT* rect) const;
  void DPtoLP(SIZE* size) const;

  // Clipping.
  virtual int SelectClipRgn(CRgn* region);
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* rect);
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(const RECT* rect);
  int GetClipBox(RECT* rect) const;
  BOOL PtVisible(int x, int y) const;
  BOOL RectVisible(const RECT* rect) const;

  // Lines and shapes.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const POINT* points, int count);
  BOOL Polygon(const POINT* points, int count);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(const RECT* rect);
  BOOL RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(const RECT* rect);
  BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  BOOL Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  void FillRect(const RECT* rect, CBrush* brush);
  void FrameRect(const RECT* rect, CBrush* brush);
  void InvertRect(const RECT* rect);
  void DrawFocusRect(const RECT* rect);
  BOOL FillRgn(CRgn* region, CBrush* brush);
  BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
  BOOL PaintRgn(CRgn* region);
  // A solid fill through the background colour, which stays set.
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  // A frame of one pixel: top and left edges in one colour, bottom and right in the other.
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
  BOOL DrawFrameControl(RECT* rect, UINT type, UINT state);
  COLORREF SetPixel(int x, int y, COLORREF color);
  BOOL SetPixelV(int x, int y, COLORREF color);
  COLORREF GetPixel(int x, int y) const;

  // Bitmaps.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                  int heightSource, DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

  // Text. Drawing goes to the output context; extents and metrics come from the attribute context, the
  // GetOutput... forms from the output context.
  virtual BOOL TextOut(int x, int y, const char* text, int count);
  BOOL TextOut(int x, int y, const CString& text);
  virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                          const int* dx);
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx);
  virtual int DrawText(const char* text, int count, RECT* rect, UINT format);
  int DrawText(const CString& text, RECT* rect, UINT format);
  // Greyed text, or what the procedure draws, at x, y (platform/gdi/graystring.h); a null brush greys with the
  // system's grey-text colour.
  virtual BOOL GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y,
                          int width, int height);
  CSize GetTextExtent(const char* text, int count) const;
  CSize GetTextExtent(const CString& text) const;
  CSize GetOutputTextExtent(const char* text, int count) const;
  CSize GetOutputTextExtent(const CString& text) const;
  BOOL GetTextExtentExPoint(const char* text, int count, int maxExtent, int* fit, int* extents, SIZE* size) const;
  BOOL GetTextMetrics(TEXTMETRICA* metrics) const;
  BOOL GetOutputTextMetrics(TEXTMETRICA* metrics) const;
  int GetTextFace(CString& faceName) const;
  BOOL GetCharWidth(UINT first, UINT last, int* widths) const;

  // Metafiles.
  BOOL PlayMetaFile(HENHMETAFILE metafile, const RECT* bounds);

  // Printing (printer contexts only; see platform/printer/spooler.h).
  int StartDoc(const DOCINFOA* info);
  int StartDoc(const char* documentName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  BOOL ResetDC(const DEVMODEA* mode);

 private:
  // The context that answers questions: the attribute context, or the output one when there is none.
  HDC Asked() const { return m_hAttribDC ? m_hAttribDC : m_hDC; }
  // Applies a setting to the output context (when it is another one) and to the attribute context, and answers
  // what the attribute context had (the output's when there is no attribute context).
  template <class Result, class Apply>
  Result ToBoth(Apply apply);
};
