#include <cmath>
#include <cstring>
#include <string>

#include "platform/pdf/pdfstate.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180; }

void SetSource(cairo_t* cr, const PdfColour& colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

double Component(double value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

}  // namespace

void PDF_save(PDF* p) {
  cairo_t* cr = PageContext(p, "PDF_save");
  if (!cr) return;
  cairo_save(cr);
  p->saved.push_back(p->state);
}

void PDF_restore(PDF* p) {
  cairo_t* cr = PageContext(p, "PDF_restore");
  if (!cr) return;
  if (p->saved.empty()) return (void)Fail(p, PDF_RuntimeError, "PDF_restore without PDF_save");
  cairo_restore(cr);
  p->state = p->saved.back();
  p->saved.pop_back();
}

void PDF_translate(PDF* p, double x, double y) {
  if (cairo_t* cr = PageContext(p, "PDF_translate")) cairo_translate(cr, x, y);
}

void PDF_scale(PDF* p, double sx, double sy) {
  cairo_t* cr = PageContext(p, "PDF_scale");
  if (!cr) return;
  if (sx == 0 || sy == 0) return (void)Fail(p, PDF_ValueError, "scale by 0");
  cairo_scale(cr, sx, sy);
}

void PDF_setlinewidth(PDF* p, double width) {
  cairo_t* cr = PageContext(p, "PDF_setlinewidth");
  if (!cr) return;
  if (width < 0) return (void)Fail(p, PDF_ValueError, "negative line width");
  cairo_set_line_width(cr, width);
}

void PDF_setdash(PDF* p, double b, double w) {
  cairo_t* cr = PageContext(p, "PDF_setdash");
  if (!cr) return;
  if (b < 0 || w < 0) return (void)Fail(p, PDF_ValueError, "negative dash length");
  if (b == 0 && w == 0) return cairo_set_dash(cr, nullptr, 0, 0);
  const double dashes[] = {b, w};
  cairo_set_dash(cr, dashes, 2, 0);
}

void PDF_setcolor(PDF* p, const char* type, const char* colorSpace, double c1, double c2, double c3, double) {
  if (!PageContext(p, "PDF_setcolor")) return;
  if (!type || !colorSpace || std::strcmp(colorSpace, "rgb") != 0)
    return (void)Fail(p, PDF_ValueError, "colour space must be rgb");
  const PdfColour colour{Component(c1), Component(c2), Component(c3)};
  const bool fill = std::strcmp(type, "fill") == 0, stroke = std::strcmp(type, "stroke") == 0;
  const bool both = std::strcmp(type, "both") == 0 || std::strcmp(type, "fillstroke") == 0;
  if (!fill && !stroke && !both) return (void)Fail(p, PDF_ValueError, std::string("colour type ") + type);
  if (fill || both) p->state.fill = colour;
  if (stroke || both) p->state.stroke = colour;
}

void PDF_moveto(PDF* p, double x, double y) {
  if (cairo_t* cr = PageContext(p, "PDF_moveto")) cairo_move_to(cr, x, y);
}

void PDF_lineto(PDF* p, double x, double y) {
  if (cairo_t* cr = PageContext(p, "PDF_lineto")) cairo_line_to(cr, x, y);
}

// y runs upward, so cairo's direction of growing angles is counter-clockwise here.
void PDF_arc(PDF* p, double x, double y, double r, double alpha, double beta) {
  cairo_t* cr = PageContext(p, "PDF_arc");
  if (!cr) return;
  if (r < 0) return (void)Fail(p, PDF_ValueError, "negative radius");
  cairo_arc(cr, x, y, r, Radians(alpha), Radians(beta));
}

void PDF_arcn(PDF* p, double x, double y, double r, double alpha, double beta) {
  cairo_t* cr = PageContext(p, "PDF_arcn");
  if (!cr) return;
  if (r < 0) return (void)Fail(p, PDF_ValueError, "negative radius");
  cairo_arc_negative(cr, x, y, r, Radians(alpha), Radians(beta));
}

void PDF_circle(PDF* p, double x, double y, double r) {
  cairo_t* cr = PageContext(p, "PDF_circle");
  if (!cr) return;
  if (r < 0) return (void)Fail(p, PDF_ValueError, "negative radius");
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void PDF_rect(PDF* p, double x, double y, double width, double height) {
  if (cairo_t* cr = PageContext(p, "PDF_rect")) cairo_rectangle(cr, x, y, width, height);
}

void PDF_endpath(PDF* p) {
  if (cairo_t* cr = PageContext(p, "PDF_endpath")) cairo_new_path(cr);
}

void PDF_stroke(PDF* p) {
  cairo_t* cr = PageContext(p, "PDF_stroke");
  if (!cr) return;
  SetSource(cr, p->state.stroke);
  cairo_stroke(cr);
}

void PDF_fill(PDF* p) {
  cairo_t* cr = PageContext(p, "PDF_fill");
  if (!cr) return;
  SetSource(cr, p->state.fill);
  cairo_fill(cr);
}

void PDF_fill_stroke(PDF* p) {
  cairo_t* cr = PageContext(p, "PDF_fill_stroke");
  if (!cr) return;
  SetSource(cr, p->state.fill);
  cairo_fill_preserve(cr);
  SetSource(cr, p->state.stroke);
  cairo_stroke(cr);
}
