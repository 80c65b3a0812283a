#include "platform/gdi/fontrecord.h"

#include "platform/base/codepage.h"

namespace {

// Everything but the face name is the same field by field.
template <class To, class From>
To CopyMetrics(const From& from) {
  To to;
  to.lfHeight = from.lfHeight;
  to.lfWidth = from.lfWidth;
  to.lfEscapement = from.lfEscapement;
  to.lfOrientation = from.lfOrientation;
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
  to.lfStrikeOut = from.lfStrikeOut;
  to.lfCharSet = from.lfCharSet;
  to.lfOutPrecision = from.lfOutPrecision;
  to.lfClipPrecision = from.lfClipPrecision;
  to.lfQuality = from.lfQuality;
  to.lfPitchAndFamily = from.lfPitchAndFamily;
  return to;
}

}  // namespace

LOGFONTW WideLogFont(const LOGFONTA& font) {
  LOGFONTW wide = CopyMetrics<LOGFONTW>(font);
  for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i]; ++i)
    wide.lfFaceName[i] = char16_t(Cp1252ToUnicode(static_cast<unsigned char>(font.lfFaceName[i])));
  return wide;
}

LOGFONTA AnsiLogFont(const LOGFONTW& font) {
  LOGFONTA ansi = CopyMetrics<LOGFONTA>(font);
  for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i]; ++i) {
    const int c = UnicodeToCp1252(font.lfFaceName[i]);
    ansi.lfFaceName[i] = c < 0 ? '?' : char(c);
  }
  return ansi;
}
