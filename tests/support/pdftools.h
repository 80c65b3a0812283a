#pragma once
// Reading PDF files in tests with the poppler tools: pdfinfo's fields, pdftotext's text, pdffonts' table, and a
// page rendered at 72 dots per inch (one pixel a point) whose pixels can be probed.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pdftools {

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

inline std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

// A field of pdfinfo ("Pages", "Page size"), without its label; empty when missing.
inline std::string Info(const std::string& path, const std::string& field) {
  std::istringstream lines(Run("pdfinfo " + Quote(path)));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    const size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

inline int PageCount(const std::string& path) {
  const std::string pages = Info(path, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

// The first page's width and height in points; zeros when missing.
inline std::pair<double, double> PageSize(const std::string& path) {
  double width = 0, height = 0;
  std::sscanf(Info(path, "Page size").c_str(), "%lf x %lf", &width, &height);
  return {width, height};
}

inline std::string Text(const std::string& path) { return Run("pdftotext -layout " + Quote(path) + " -"); }

// Each page's text, trimmed of the blanks around it (pdftotext ends every page with a form feed).
inline std::vector<std::string> PageTexts(const std::string& path) {
  const std::string all = Run("pdftotext -layout " + Quote(path) + " -");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed; (feed = all.find('\f', start)) != std::string::npos; start = feed + 1) {
    const std::string page = all.substr(start, feed - start);
    const size_t first = page.find_first_not_of(" \n");
    const size_t last = page.find_last_not_of(" \n");
    pages.push_back(first == std::string::npos ? "" : page.substr(first, last - first + 1));
  }
  return pages;
}

// The font rows of pdffonts (after its two heading lines).
inline std::vector<std::string> Fonts(const std::string& path) {
  std::istringstream lines(Run("pdffonts " + Quote(path)));
  std::vector<std::string> rows;
  int n = 0;
  for (std::string line; std::getline(lines, line);)
    if (++n > 2 && !line.empty()) rows.push_back(line);
  return rows;
}

// A word of a page as pdftotext -bbox places it, in points from the page's top left; the text in UTF-8 with
// pdftotext's HTML escapes undone.
struct Word {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};

inline std::string UnescapeHtml(std::string text) {
  const std::pair<const char*, const char*> escapes[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                        {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : escapes)
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, std::string(from).size(), to);
  return text;
}

inline std::vector<Word> Words(const std::string& path) {
  const std::string html = Run("pdftotext -bbox " + Quote(path) + " -");
  std::vector<Word> words;
  int page = 0;
  for (size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
    if (html.compare(at, 6, "<page ") == 0) ++page;
    if (html.compare(at, 6, "<word ") != 0) continue;
    Word word;
    word.page = page;
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &word.left,
                    &word.top, &word.right, &word.bottom) != 4)
      continue;
    const size_t open = html.find('>', at), close = html.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    word.text = UnescapeHtml(html.substr(open + 1, close - open - 1));
    words.push_back(word);
  }
  return words;
}

// Two words of one page whose boxes share more than a sliver (a glyph's side bearing may touch the next word).
inline bool Overlap(const Word& a, const Word& b, double tolerance = 0.5) {
  return a.page == b.page && a.left + tolerance < b.right && b.left + tolerance < a.right &&
         a.top + tolerance < b.bottom && b.top + tolerance < a.bottom;
}

// Every pair of words that lie over each other, as "page n: a / b".
inline std::vector<std::string> OverlappingWords(const std::vector<Word>& words) {
  std::vector<std::string> pairs;
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j)
      if (Overlap(words[i], words[j]))
        pairs.push_back("page " + std::to_string(words[i].page) + ": " + words[i].text + " / " + words[j].text);
  return pairs;
}

// A page rendered as RGB pixels at 72 dots per inch.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  // 0xRRGGBB, or -1 outside.
  long At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const unsigned char* p = rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return (long(p[0]) << 16) | (long(p[1]) << 8) | p[2];
  }
};

inline Picture Render(const std::string& path, int page, const std::string& pngCopy = "") {
  const std::string base = path + ".page";
  Run("pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " + Quote(path) +
      " " + Quote(base));
  if (!pngCopy.empty())
    Run("pdftoppm -r 72 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " +
        Quote(path) + " " + Quote(pngCopy));
  Picture picture;
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  in.get();
  if (magic != "P6") return Picture{};
  picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
  std::remove((base + ".ppm").c_str());
  return picture;
}

}  // namespace pdftools
