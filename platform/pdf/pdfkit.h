#pragma once
// The PDF kit that the metafile-to-PDF converter drives: one document written to one file, pages of a given size
// in points, paths with separate fill and stroke colours, fonts of the drawing layer's face table (embedded as
// subsets), text with character spacing, and images (raw RGB rows, PNG and TIFF files). The coordinate system of
// a page has its origin in the lower-left corner with y running upward, as PDF has it. Texts are Windows-1252.
//
// Errors go to the handler given at creation: a warning (PDF_NonfatalError) lets the call go on; after any
// other error the call returns at once and the document takes no further part, so a handler may delete the
// document and leave by throwing. Without a handler errors are written to the standard error stream.

struct PDF;

constexpr int PDF_MemoryError = 1;
constexpr int PDF_IOError = 2;
constexpr int PDF_RuntimeError = 3;
constexpr int PDF_IndexError = 4;
constexpr int PDF_ValueError = 9;
constexpr int PDF_NonfatalError = 11;

using PdfErrorHandler = void (*)(PDF* p, int type, const char* message);

// A new document; opaque is the caller's, answered by PDF_get_opaque.
PDF* PDF_new2(PdfErrorHandler handler, void* opaque);
void PDF_delete(PDF* p);
void* PDF_get_opaque(PDF* p);

// Opens the output (a Windows path); -1 when the file cannot be created for writing, 1 otherwise.
int PDF_open_file(PDF* p, const char* fileName);
// Finishes the document and closes the file.
void PDF_close(PDF* p);
void PDF_set_parameter(PDF* p, const char* key, const char* value);
const char* PDF_get_parameter(PDF* p, const char* key, double modifier);
// "charspacing" in points.
void PDF_set_value(PDF* p, const char* key, double value);
// "imagewidth" and "imageheight" of an image, "ascender" and "descender" of a font (in units of the font size,
// the descender negative), "font" (-1 without one) and "fontsize" of the text state, "charspacing".
double PDF_get_value(PDF* p, const char* key, double modifier);

void PDF_begin_page(PDF* p, double width, double height);
void PDF_end_page(PDF* p);

// Graphics state: the current transformation, line width and colours; PDF_save and PDF_restore nest.
void PDF_save(PDF* p);
void PDF_restore(PDF* p);
void PDF_translate(PDF* p, double x, double y);
void PDF_scale(PDF* p, double sx, double sy);
void PDF_setlinewidth(PDF* p, double width);
// Strokes that follow are dashed: on b points, off w points; both 0 makes them solid again.
void PDF_setdash(PDF* p, double b, double w);
// type "fill", "stroke" or "both"; colour space "rgb" with components from 0 to 1.
void PDF_setcolor(PDF* p, const char* type, const char* colorSpace, double c1, double c2, double c3, double c4);

// Paths. Angles in degrees, counter-clockwise for PDF_arc and clockwise for PDF_arcn; an arc starts with a line
// from the current point when there is one.
void PDF_moveto(PDF* p, double x, double y);
void PDF_lineto(PDF* p, double x, double y);
void PDF_arc(PDF* p, double x, double y, double r, double alpha, double beta);
void PDF_arcn(PDF* p, double x, double y, double r, double alpha, double beta);
void PDF_circle(PDF* p, double x, double y, double r);
void PDF_rect(PDF* p, double x, double y, double width, double height);
void PDF_endpath(PDF* p);
void PDF_stroke(PDF* p);
void PDF_fill(PDF* p);
void PDF_fill_stroke(PDF* p);

// Fonts by face name with optional style suffixes ("Arial-Bold", "Times New Roman Bold Italic"); encoding
// "host" (Windows-1252). -1 for a face the drawing layer does not know (an error unless the parameter
// "fontwarning" is "false"). Fonts are always embedded.
int PDF_findfont(PDF* p, const char* fontName, const char* encoding, int embed);
void PDF_setfont(PDF* p, int font, double size);
double PDF_stringwidth(PDF* p, const char* text, int font, double size);
void PDF_set_text_pos(PDF* p, double x, double y);
// Draws the text on the baseline at the text position in the fill colour and moves the position past it.
void PDF_show(PDF* p, const char* text);

// Images. "raw" from "memory": rows of width x height pixels of components 8-bit values (1 grey or 3 RGB);
// "png" and "tiff" from a file (Windows path). -1 when the data is not such an image.
int PDF_open_image(PDF* p, const char* type, const char* source, const char* data, long length, int width,
                   int height, int components, int bitsPerComponent, const char* params);
int PDF_open_image_file(PDF* p, const char* type, const char* fileName, const char* stringParam, int intParam);
// Places the image with its lower-left corner at (x, y), one pixel scale units wide.
void PDF_place_image(PDF* p, int image, double x, double y, double scale);
void PDF_close_image(PDF* p, int image);
