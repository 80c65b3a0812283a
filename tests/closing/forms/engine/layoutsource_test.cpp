// The layout language: the footer compiles to its exact resource bytes, every compiled layout dumps to a text that
// compiles back to the same bytes, and faulty sources name their line.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/engine/layoutsource.h"
#include "platform/base/resourcedata.h"

namespace {

std::string Hex(std::string_view bytes) {
  std::string out;
  char hex[4];
  for (char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02X ", unsigned(uint8_t(c)));
    out += hex;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::string_view CompiledLayout(int id) {
  const std::string name = "#" + std::to_string(id);
  for (const CustomResource& resource : GetLayoutResources())
    if (name == resource.name) return resource.bytes;
  return {};
}

TEST(LayoutSource, TheFooterCompilesToItsResourceBytes) {
  const std::string_view footer = CompiledLayout(156);
  ASSERT_EQ(footer.size(), 129u);
  EXPECT_EQ(Hex(footer.substr(0, 14)), "00 00 01 00 00 00 00 00 00 00 00 00 1D 00");
  EXPECT_EQ(footer.substr(14, 29), std::string_view("Upprättad av\0\0\0\0Datum\0\0\0\0\0\0\0\0", 29));
  EXPECT_EQ(Hex(footer.substr(43, 2)), "04 00");
  EXPECT_EQ(Hex(footer.substr(45, 21)), "29 12 05 3B B2 17 3C 3C 7F 41 48 00 00 00 80 84 01 00 00 0D 00");

  const auto layout = ParseLayoutResource(footer);
  ASSERT_TRUE(layout);
  struct CRow {
    int32_t x1, x2, subKind, fieldId;
    uint16_t frame, style;
    const char* label;
  };
  const CRow rows[] = {{4649, 6066, kSubLabel, 0, 0x8000, 0x0184, "Upprättad av"},
                       {6293, 8334, kSubEntry, 30000, 0x8200, 0x0181, ""},
                       {8334, 9751, kSubLabel, 0, 0x8000, 0x0184, "Datum"},
                       {9978, 11169, kSubEntry, 30010, 0x8200, 0x0181, ""}};
  ASSERT_EQ(layout->items.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const BlkLayoutItem& item = layout->items[i];
    EXPECT_EQ(item.x1, rows[i].x1);
    EXPECT_EQ(item.x2, rows[i].x2);
    EXPECT_EQ(item.y1, 15109);
    EXPECT_EQ(item.y2, 15420);
    EXPECT_EQ(item.band, 127);
    EXPECT_EQ(item.font, 18);
    EXPECT_EQ(item.subKind, rows[i].subKind);
    EXPECT_EQ(item.fieldId, rows[i].fieldId);
    EXPECT_EQ(item.frame, rows[i].frame);
    EXPECT_EQ(item.style, rows[i].style);
  }
}

TEST(LayoutSource, EveryCompiledLayoutDumpsToATextThatCompilesBack) {
  ASSERT_GE(GetLayoutResources().size(), 3u);
  for (const CustomResource& resource : GetLayoutResources()) {
    const int id = std::stoi(resource.name + 1);
    const std::string text = DumpLayoutResource(id, resource.bytes);
    ASSERT_FALSE(text.empty()) << resource.name;
    const CLayoutCompileResult again = CompileLayoutSource(text);
    ASSERT_TRUE(again.Ok()) << again.error << "\n" << text;
    EXPECT_EQ(again.id, id);
    EXPECT_EQ(Hex(again.bytes), Hex(resource.bytes)) << text;
  }
}

// A caption of several lines takes a caption height for each, and a repeat block's captions share the tallest.
TEST(LayoutSource, ThePlacerGivesACaptionOfSeveralLinesItsHeight) {
  const CLayoutCompileResult compiled = CompileLayoutSource(
      "layout 200\nflow 100\nplace field 1 id 4 \"Konto\\nnummer\"\nplace rows 2 height 300\n"
      "place field 1 id 5 amount \"Enligt\\nkontobesked\"\nplace field 1 id 6 \"Text\"\nplace endrows");
  ASSERT_TRUE(compiled.Ok()) << compiled.error;
  const auto layout = ParseLayoutResource(compiled.bytes);
  ASSERT_TRUE(layout);
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (const BlkLayoutItem& item : layout->items)
    if (item.kind == kItemText) spans.emplace_back(item.y1, item.y2);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {100, 540}, {540, 840},               // the cell's caption of two lines and its box
      {960, 1400}, {960, 1400},             // the repeat block's captions, as high as the taller
      {1400, 1700}, {1400, 1700}};          // its row
  EXPECT_EQ(spans, expected);
}

TEST(LayoutSource, FaultySourcesNameTheirLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"label 0 0 10 10", "line 1: the first statement must be layout"},
      {"layout 200\nfield 0 0 10", "line 2: an item needs x1 y1 x2 y2"},
      {"layout 200\nfield 0 0 10 10 font 27", "line 2: font outside 0-26"},
      {"layout 200\nfield 0 0 10 10 \"open", "line 2: unclosed text"},
      {"layout 200\nfield 0 0 10 10 lines lx", "line 2: sides are l, t, r and b"},
      {"layout 200\nlabels 2\nlabel 0 0 10 10 \"Datum\"", "line 2: labels 2 is shorter than the texts"},
      {"layout 200\nplace rows 3\nplace field 1 id 5 \"A\"", "line 2: place rows without place endrows"},
      {"layout 200\nwidget 0 0 1 1", "line 2: unknown statement widget"},
  };
  for (const auto& c : cases) {
    const CLayoutCompileResult result = CompileLayoutSource(c.source);
    EXPECT_TRUE(result.bytes.empty()) << c.source;
    EXPECT_EQ(result.error, c.error) << c.source;
  }
}

TEST(LayoutSource, NumbersOutsideTheirStoredWidthAndUnbalancedRepeatsAreRefusedWithTheirLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"layout 200\nfield 0 0 10 10 id 40000", "line 2: id outside -32768-32767"},
      {"layout 200\nfield 0 70000 10 70010", "line 2: y1 outside 0-65535"},
      {"layout 200\nfield 0 10 10 70010", "line 2: y2 outside 0-65535"},
      {"layout 200\nfield 40000 10 40010 20", "line 2: x1 outside -32768-32767"},
      {"layout 200\nlabel 0 0 10 10\nlabels 2000000000", "line 3: labels outside 0-65535"},
      {"layout 200\nlabels -1", "line 2: labels outside 0-65535"},
      {"layout 70000", "line 1: layout id outside 1-65535"},
      {"layout 200\nitem 16 0 0 0 10 10", "line 2: kind outside 0-15"},
      {"layout 200\nrepeat 2\nrepeat 3\nend\nend", "line 3: repeat inside the repeat of line 2"},
      {"layout 200\nend", "line 2: end without repeat"},
      {"layout 200\n\nrepeat 2\nfield 0 0 10 10 id 5\n", "line 3: repeat without end"},
      {"layout 200\nrepeat 0\nend", "line 2: repeat count outside 1-32767"},
      {"layout 200\nrepeat 2 0 70000 10 70010\nend", "line 2: y1 outside 0-65535"},
      {"layout 200\nplace field 5 id 7 \"A\"", "line 2: width class outside 1-4"},
      {"layout 200\nplace field 1 id 40000 \"A\"", "line 2: id outside -32768-32767"},
      {"layout 200\nflow 70000", "line 2: y outside 0-65535"},
      {"layout 200\nplace rows 2\nplace rows 3", "line 3: place rows inside the place rows of line 2"},
      {"", "line 1: no layout statement"},
      {"# only a comment\n", "line 1: no layout statement"},
  };
  for (const auto& c : cases) {
    const CLayoutCompileResult result = CompileLayoutSource(c.source);
    EXPECT_TRUE(result.bytes.empty()) << c.source;
    EXPECT_EQ(result.error, c.error) << c.source;
  }
}

TEST(LayoutSource, TextsPastTheSignedOffsetsAreRefusedAtTheItemThatReachesThem) {
  // Each item takes 102 bytes of the label block (its text, its zero and an empty second text): the second text of
  // item 321 would start past 32767, where the reader's signed offsets turn negative.
  std::string source = "layout 200\n";
  for (int k = 0; k < 400; ++k) source += "label 0 0 10 10 \"" + std::string(100, 'x') + "\"\n";
  const CLayoutCompileResult result = CompileLayoutSource(source);
  EXPECT_EQ(result.error, "line 323: the texts run past 32767 bytes");
  EXPECT_TRUE(result.bytes.empty());
  // Up to the limit every text comes back from the resource.
  source = "layout 200\n";
  for (int k = 0; k < 321; ++k) source += "label 0 0 10 10 \"" + std::string(100, 'x') + "\"\n";
  const CLayoutCompileResult fits = CompileLayoutSource(source);
  ASSERT_TRUE(fits.Ok()) << fits.error;
  const auto layout = ParseLayoutResource(fits.bytes);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->TextAt(layout->items.back().label), std::string(100, 'x'));
}

TEST(LayoutSource, TextsAreWindows1252InTheResourceAndQuotesDouble) {
  // Sources are UTF-8 files.
  const std::u8string_view source = u8"layout 201\nlabel 0 0 10 10 \"Å \"\"€\"\" \\f18x\" second \"ö\"";
  const CLayoutCompileResult result =
      CompileLayoutSource(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()));
  ASSERT_TRUE(result.Ok()) << result.error;
  const auto layout = ParseLayoutResource(result.bytes);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->TextAt(layout->items[0].label), "\xC5 \"\x80\" \\f18x");
  EXPECT_EQ(layout->TextAt(layout->items[0].second), "\xF6");
}

TEST(LayoutResource, BytesThatEndEarlyAreNoLayout) {
  const std::string_view footer = CompiledLayout(156);
  for (size_t length : {size_t(0), size_t(13), size_t(20), size_t(44), size_t(128)})
    EXPECT_FALSE(ParseLayoutResource(footer.substr(0, length))) << length;
  EXPECT_TRUE(ParseLayoutResource(footer));
}

}  // namespace
