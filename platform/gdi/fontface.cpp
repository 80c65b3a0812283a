#include "platform/gdi/fontface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/base/codepage.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/faceresolve.h"

namespace {

enum class CharMap { Ansi, Symbol, Marlett };

struct FaceMapping {
  const char* name;
  const char* family;
  BYTE pitchAndFamily;  // reported in the text metrics
  CharMap charMap;
};

// The faces the program asks for and the installed fonts that stand in for them with the same metrics.
constexpr FaceMapping kFaceMappings[] = {
    {"Arial", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"Helvetica", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"MS Sans Serif", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"MS Shell Dlg", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"MS Shell Dlg 2", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"Microsoft Sans Serif", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"System", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"Tahoma", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"Times New Roman", "Liberation Serif", FF_ROMAN | VARIABLE_PITCH, CharMap::Ansi},
    {"Times", "Liberation Serif", FF_ROMAN | VARIABLE_PITCH, CharMap::Ansi},
    {"Courier New", "Liberation Mono", FF_MODERN | FIXED_PITCH, CharMap::Ansi},
    {"Courier", "Liberation Mono", FF_MODERN | FIXED_PITCH, CharMap::Ansi},
    {"Verdana", "DejaVu Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi},
    {"Symbol", "DejaVu Sans", FF_DECORATIVE | VARIABLE_PITCH, CharMap::Symbol},
    {"Marlett", "DejaVu Sans", FF_DECORATIVE | VARIABLE_PITCH, CharMap::Marlett},
};

// The font files of each family, by style: regular, bold, italic, bold italic. The program draws with these four
// families alone, so the files are named here and opened when first drawn with: asking a font configuration to
// scan every installed file first cost a quarter of a second at each start.
struct FamilyFiles {
  const char* family;
  const char* folder;
  const char* styles[4];
};

constexpr FamilyFiles kFamilyFiles[] = {
    {"Liberation Sans", "/usr/share/fonts/truetype/liberation2/",
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {"Liberation Serif", "/usr/share/fonts/truetype/liberation2/",
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
    {"Liberation Mono", "/usr/share/fonts/truetype/liberation2/",
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
};

constexpr int kStyleBold = 1, kStyleItalic = 2;

FaceMapping MapFace(const LOGFONTA& font) {
  for (const FaceMapping& mapping : kFaceMappings)
    if (strcasecmp(mapping.name, font.lfFaceName) == 0) return mapping;
  // An unknown face (or none) goes by its family, as the platform's font mapper would choose, and stands for the
  // program face of that family.
  const BYTE family = font.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return {"Times New Roman", "Liberation Serif", FF_ROMAN | VARIABLE_PITCH, CharMap::Ansi};
  if (family == FF_MODERN || (font.lfPitchAndFamily & 0x03) == FIXED_PITCH)
    return {"Courier New", "Liberation Mono", FF_MODERN | FIXED_PITCH, CharMap::Ansi};
  return {"Arial", "Liberation Sans", FF_SWISS | VARIABLE_PITCH, CharMap::Ansi};
}

// The Symbol face places Greek letters on the Latin ones.
char32_t SymbolCodePoint(unsigned char c) {
  static constexpr char32_t kUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                          0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                          0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
  static constexpr char32_t kLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                          0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                          0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
  if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
  if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
  return c < 0x80 ? char32_t(c) : 0;
}

// The glyphs of window decorations the program takes from Marlett.
char32_t MarlettCodePoint(unsigned char c) {
  switch (c) {
    case '0': return 0x2581;  // minimise
    case '1': return 0x25A1;  // maximise
    case '2': return 0x25A3;  // restore
    case '3': return 0x25C0;  // left-pointing triangle
    case '4': return 0x25B6;  // right-pointing triangle
    case '5': return 0x25B2;  // up-pointing triangle
    case '6': return 0x25BC;  // down-pointing triangle
    case 'a': return 0x2713;  // check mark
    case 'h': return 0x25CF;  // radio bullet
    case 'r': return 0x2715;  // close
    case 'u': return 0x25BC;
    default: return 0;
  }
}

char32_t CodePointOf(CharMap map, unsigned char c) {
  switch (map) {
    case CharMap::Symbol: return SymbolCodePoint(c);
    case CharMap::Marlett: return MarlettCodePoint(c);
    default: return Cp1252ToUnicode(c);
  }
}

class FontLibrary {
 public:
  FontLibrary() { FT_Init_FreeType(&library_); }
  ~FontLibrary() {
    realized_.clear();
    for (auto& [path, file] : files_) cairo_font_face_destroy(file.face);
    files_.clear();
  }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  struct File {
    FT_Face ft = nullptr;
    cairo_font_face_t* face = nullptr;
    bool bold = false;  // the file itself is bold
  };

  // A style whose file is missing falls back to the family's file of the other weight, then to its regular one;
  // the bold flag of the file opened tells whether boldness is still to be drawn.
  const File* Find(const char* family, bool bold, bool italic) {
    const std::string key = std::string(family) + (bold ? "|b" : "|") + (italic ? "i" : "");
    const auto known = matches_.find(key);
    if (known != matches_.end()) return known->second;
    return matches_[key] = Match(family, bold, italic);
  }

  std::map<std::string, std::unique_ptr<RealizedFont>>& Realized() { return realized_; }

 private:
  const File* Match(const char* family, bool bold, bool italic) {
    const FamilyFiles* files = nullptr;
    for (const FamilyFiles& known : kFamilyFiles)
      if (strcmp(known.family, family) == 0) files = &known;
    if (!files) return nullptr;
    const int wanted = (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0);
    for (const int style : {wanted, wanted ^ kStyleBold, 0}) {
      const std::string path = std::string(files->folder) + files->styles[style];
      if (const File* file = Open(path, 0, (style & kStyleBold) != 0)) return file;
    }
    return nullptr;
  }

  const File* Open(const std::string& path, int index, bool bold) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &ft) != 0) return nullptr;
    File file{ft, cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING), bold};
    // cairo may hold the face past our cache: the FreeType face goes when cairo lets go of it.
    static cairo_user_data_key_t key;
    cairo_font_face_set_user_data(file.face, &key, ft, [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
    return &files_.emplace(path, file).first->second;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, File> files_;
  std::map<std::string, const File*> matches_;  // by family, weight and slant; null when nothing matched
  std::map<std::string, std::unique_ptr<RealizedFont>> realized_;
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

LONG Scaled(double designUnits, double scale) { return LONG(std::floor(designUnits * scale + 0.5)); }

void ComputeMetrics(RealizedFont& realized, FT_Face ft, const LOGFONTA& font, const FaceMapping& mapping) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
  const double upem = ft->units_per_EM;
  const double scale = realized.pixelSize / upem;
  const double winAscent = os2 ? os2->usWinAscent : ft->ascender;
  const double winDescent = os2 ? os2->usWinDescent : -ft->descender;
  TEXTMETRICA& tm = realized.metrics;
  // The cell takes every pixel the outlines can touch, so that the ink of descenders and of the ring of an "Å" stays
  // inside the line its text is measured to.
  tm.tmAscent = LONG(std::ceil(winAscent * scale - 0.01));
  tm.tmDescent = LONG(std::ceil(winDescent * scale - 0.01));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = tm.tmHeight - LONG(realized.pixelSize);
  if (hhea) {
    const double gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max<LONG>(0, Scaled(gap, scale));
    tm.tmMaxCharWidth = Scaled(hhea->advance_Width_Max, scale * realized.xScale);
  }
  tm.tmAveCharWidth = Scaled(os2 ? os2->xAvgCharWidth : upem / 2, scale * realized.xScale);
  tm.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = font.lfItalic ? 1 : 0;
  tm.tmUnderlined = font.lfUnderline ? 1 : 0;
  tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
  const bool fixedPitch = (mapping.pitchAndFamily & 0x03) == FIXED_PITCH;
  tm.tmPitchAndFamily = BYTE((mapping.pitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE |
                             (fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = mapping.charMap == CharMap::Ansi ? ANSI_CHARSET : SYMBOL_CHARSET;
  realized.underlinePosition = post ? std::max<LONG>(1, Scaled(-post->underlinePosition, scale)) : 1;
  realized.underlineThickness = post ? std::max<LONG>(1, Scaled(post->underlineThickness, scale)) : 1;
  realized.strikeoutPosition = os2 ? Scaled(os2->yStrikeoutPosition, scale) : tm.tmAscent / 3;
}

}  // namespace

const char* ResolvedFaceName(const LOGFONTA& font) {
  for (const FaceMapping& mapping : kFaceMappings)
    if (strcasecmp(mapping.name, font.lfFaceName) == 0) return mapping.name;
  return MapFace(font).name;
}

bool IsMappedFace(const char* faceName) {
  for (const FaceMapping& mapping : kFaceMappings)
    if (faceName && strcasecmp(mapping.name, faceName) == 0) return true;
  return false;
}

int EnumFontFamiliesA(HDC, const char* family, FONTENUMPROCA proc, LPARAM lParam) {
  int answer = 1;
  for (const FaceMapping& mapping : kFaceMappings) {
    if (!proc || (family && strcasecmp(mapping.name, family) != 0)) continue;
    LOGFONTA font{};
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", mapping.name);
    font.lfCharSet = mapping.charMap == CharMap::Ansi ? ANSI_CHARSET : SYMBOL_CHARSET;
    font.lfPitchAndFamily = mapping.pitchAndFamily;
    TEXTMETRICA metrics{};
    metrics.tmPitchAndFamily = mapping.pitchAndFamily;
    metrics.tmCharSet = font.lfCharSet;
    answer = proc(&font, &metrics, TRUETYPE_FONTTYPE, lParam);
    if (answer == 0) break;
  }
  return answer;
}

namespace {

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

const RealizedFont& RealizeNewRequest(const LOGFONTA& font, double scaleX, double scaleY) {
  scaleX = std::abs(scaleX) > 0 ? std::abs(scaleX) : 1;
  scaleY = std::abs(scaleY) > 0 ? std::abs(scaleY) : 1;
  const FaceMapping mapping = MapFace(font);
  const bool bold = font.lfWeight >= 600;
  const bool italic = font.lfItalic != 0;
  FontLibrary& library = Library();
  const FontLibrary::File* file = library.Find(mapping.family, bold, italic);
  static RealizedFont missing;
  if (!file) return missing;

  // The em size: a negative height is the character height, a positive one the cell height.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file->ft, FT_SFNT_OS2));
  const double cellUnits = os2 ? double(os2->usWinAscent) + os2->usWinDescent : file->ft->height;
  const double upem = file->ft->units_per_EM;
  double pixels = 0;
  if (font.lfHeight < 0) pixels = std::floor(-font.lfHeight * scaleY + 0.5);
  else if (font.lfHeight > 0) pixels = std::floor(std::floor(font.lfHeight * scaleY + 0.5) * upem / cellUnits + 0.5);
  else pixels = std::floor(16 * upem / cellUnits + 0.5);
  pixels = std::max(1.0, pixels);
  const double aspect = scaleX / scaleY;
  double xScale = aspect;
  if (font.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0)
    xScale = font.lfWidth * scaleX / (os2->xAvgCharWidth * pixels / upem);

  char key[160];
  std::snprintf(key, sizeof key, "%s|%d|%d|%.0f|%.4f|%d|%d|%ld", mapping.family, bold, italic, pixels, xScale,
                font.lfUnderline, font.lfStrikeOut, long(font.lfWeight));
  auto& cache = library.Realized();
  auto it = cache.find(std::string(key) + "|" + std::to_string(int(mapping.charMap)));
  if (it != cache.end()) return *it->second;

  auto realized = std::make_unique<RealizedFont>();
  realized->face = file->face;
  realized->pixelSize = pixels;
  realized->xScale = xScale;
  realized->synthesizeBold = bold && !file->bold;
  ComputeMetrics(*realized, file->ft, font, mapping);
  for (int c = 0; c < 256; ++c) {
    const char32_t codePoint = CodePointOf(mapping.charMap, static_cast<unsigned char>(c));
    const FT_UInt glyph = codePoint ? FT_Get_Char_Index(file->ft, codePoint) : 0;
    FT_Fixed advance = 0;
    FT_Get_Advance(file->ft, glyph, FT_LOAD_NO_SCALE, &advance);
    realized->glyphs[size_t(c)] = glyph;
    realized->advances[size_t(c)] = int(Scaled(double(advance), pixels / upem * xScale));
  }
  const RealizedFont& result = *realized;
  cache.emplace(std::string(key) + "|" + std::to_string(int(mapping.charMap)), std::move(realized));
  return result;
}

}  // namespace

// Text is measured and drawn in runs of one font, and working out a request's key costs more than measuring a
// text: the last request is answered again without it. Realised fonts live as long as the library.
const RealizedFont& RealizeFont(const LOGFONTA& font, double scaleX, double scaleY) {
  static LOGFONTA lastFont;
  static double lastScaleX = 0, lastScaleY = 0;
  static const RealizedFont* lastAnswer = nullptr;
  if (lastAnswer && scaleX == lastScaleX && scaleY == lastScaleY && SameFont(font, lastFont)) return *lastAnswer;
  lastAnswer = &RealizeNewRequest(font, scaleX, scaleY);
  lastFont = font;
  lastScaleX = scaleX;
  lastScaleY = scaleY;
  return *lastAnswer;
}

void ApplyTextOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}
