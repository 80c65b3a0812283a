// Lays the release notes' text out into the PDF that "Läs om årets nyheter" opens: a title, headings, points and
// paragraphs, each wrapped to the page's width, on as many A4 pages as they take. Run by the build:
//   makereleasenotes <notes.txt> <version> <out.pdf>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.0;  // A4 in points
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 60.0;
constexpr double kPointIndent = 14.0;
constexpr char kFont[] = "Liberation Sans";

struct Look {
  double size;
  bool bold;
  double spaceBefore;
};
constexpr Look kTitle{20.0, true, 0.0};
constexpr Look kHeading{13.0, true, 14.0};
constexpr Look kText{10.5, false, 6.0};

class NotesPage {
 public:
  explicit NotesPage(cairo_t* cr) : cr_(cr) {}

  void Paragraph(const std::string& text, const Look& look, bool point) {
    Select(look);
    const double indent = point ? kPointIndent : 0.0;
    const std::vector<std::string> lines = Wrap(text, kPageWidth - 2 * kMargin - indent);
    y_ += look.spaceBefore;
    for (size_t i = 0; i < lines.size(); ++i) {
      NextLine(look.size * 1.35);
      if (point && i == 0) Show(kMargin, "\xE2\x80\xA2");  // a bullet, in UTF-8 whatever the compiler's own character set
      Show(kMargin + indent, lines[i]);
    }
  }

 private:
  void Select(const Look& look) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, look.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, look.size);
  }

  double Width(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }

  // Breaks at blanks; a word wider than the line stands on a line of its own.
  std::vector<std::string> Wrap(const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t blank = text.find(' ', pos);
      const std::string word = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
      pos = blank == std::string::npos ? text.size() : blank + 1;
      if (word.empty()) continue;
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && Width(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  void NextLine(double height) {
    if (y_ + height > kPageHeight - kMargin) {
      cairo_show_page(cr_);
      y_ = kMargin;
    }
    y_ += height;
  }

  void Show(double x, const std::string& text) {
    cairo_move_to(cr_, x, y_);
    cairo_show_text(cr_, text.c_str());
  }

  cairo_t* cr_;
  double y_ = kMargin;
};

std::string WithVersion(std::string line, const std::string& version) {
  const std::string mark = "@VERSION@";
  for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + version.size()))
    line.replace(at, mark.size(), version);
  return line;
}

void LayOut(std::ifstream& notes, const std::string& version, NotesPage& page) {
  std::string line;
  while (std::getline(notes, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    line = WithVersion(line, version);
    if (line.rfind("== ", 0) == 0) page.Paragraph(line.substr(3), kHeading, false);
    else if (line.rfind("= ", 0) == 0) page.Paragraph(line.substr(2), kTitle, false);
    else if (line.rfind("- ", 0) == 0) page.Paragraph(line.substr(2), kText, true);
    else page.Paragraph(line, kText, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: makereleasenotes <notes.txt> <version> <out.pdf>\n");
    return 2;
  }
  std::ifstream notes(argv[1]);
  if (!notes) {
    std::fprintf(stderr, "makereleasenotes: cannot read %s\n", argv[1]);
    return 1;
  }
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[3], kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  NotesPage page(cr);
  LayOut(notes, argv[2], page);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) std::fprintf(stderr, "makereleasenotes: cannot write %s\n", argv[3]);
  return written ? 0 : 1;
}
