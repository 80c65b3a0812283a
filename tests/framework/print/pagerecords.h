#pragma once
// The drawing of a replayed page as its metafile records it: texts with their reference points, lines with
// their pens, brush fills with their colours. Pages are laid out on the reference printer in a page context and
// replayed into a new page context, as the print job records them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/print/lineprint.h"
#include "framework/print/pagedc.h"
#include "framework/print/printdata.h"
#include "framework/print/printmargins.h"
#include "platform/appfw/dc.h"
#include "platform/base/codepage.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/units.h"

namespace printtest {

struct TextRecord {
  std::string text;  // Windows-1252
  POINT at;
};

struct LineRecord {
  POINT from, to;
  COLORREF color;
  UINT style;  // the pen's style
};

struct FillRecord {
  RECT rect;
  COLORREF color;
};

struct PageRecords {
  std::vector<TextRecord> texts;
  std::vector<LineRecord> lines;  // a polyline gives one for each of its segments
  int strokes = 0;                // line records and polylines: each is one stroke on paper and in a PDF file
  std::vector<FillRecord> fills;
  std::vector<DWORD> types;
  std::string AllText() const {
    std::string all;
    for (const TextRecord& t : texts) all += (all.empty() ? "" : " ") + t.text;
    return all;
  }
  const TextRecord* Find(const std::string& text) const {
    for (const TextRecord& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
};

class RecordReader {
 public:
  static int Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    reinterpret_cast<RecordReader*>(data)->Read(record);
    return 1;
  }

  PageRecords page;

 private:
  void Read(const ENHMETARECORD* record) {
    page.types.push_back(record->iType);
    const auto* bytes = reinterpret_cast<const uint8_t*>(record);
    switch (record->iType) {
      case EMR_CREATEPEN: {
        const auto* r = reinterpret_cast<const EMRCREATEPEN*>(bytes);
        colors_[r->ihPen] = r->lopn.lopnColor;
        styles_[r->ihPen] = r->lopn.lopnStyle;
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        const auto* r = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(bytes);
        colors_[r->ihBrush] = r->lb.lbColor;
        break;
      }
      case EMR_SELECTOBJECT: {
        const DWORD index = reinterpret_cast<const EMRVALUE*>(bytes)->value;
        if (!colors_.count(index)) break;
        (kinds_[index] ? brush_ : pen_) = colors_[index];
        if (!kinds_[index]) penStyle_ = styles_[index];
        break;
      }
      case EMR_MOVETOEX: position_ = reinterpret_cast<const EMRPOINT*>(bytes)->ptl; break;
      case EMR_LINETO: {
        const POINT to = reinterpret_cast<const EMRPOINT*>(bytes)->ptl;
        page.lines.push_back(LineRecord{position_, to, pen_, penStyle_});
        position_ = to;
        ++page.strokes;
        break;
      }
      case EMR_POLYLINE16:
      case EMR_POLYLINE: {
        const bool wide = record->iType == EMR_POLYLINE;
        const auto* r = reinterpret_cast<const EMRPOLY16*>(bytes);  // the count stands alike in both
        const size_t first = wide ? offsetof(EMRPOLY, aptl) : offsetof(EMRPOLY16, apts);
        POINT previous{};
        for (DWORD i = 0; i < r->cpts; ++i) {
          POINT point{};
          if (wide) {
            std::memcpy(&point, bytes + first + i * sizeof(POINT), sizeof point);
          } else {
            POINTS small{};
            std::memcpy(&small, bytes + first + i * sizeof(POINTS), sizeof small);
            point = POINT{small.x, small.y};
          }
          if (i) page.lines.push_back(LineRecord{previous, point, pen_, penStyle_});
          previous = point;
        }
        ++page.strokes;
        break;
      }
      case EMR_BITBLT: {
        const auto* r = reinterpret_cast<const EMRBITBLT*>(bytes);
        page.fills.push_back(FillRecord{RECT{r->xDest, r->yDest, r->xDest + r->cxDest, r->yDest + r->cyDest}, brush_});
        break;
      }
      case EMR_EXTTEXTOUTW: {
        const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(bytes);
        std::string text;
        for (DWORD i = 0; i < r->emrtext.nChars; ++i) {
          char16_t c;
          std::memcpy(&c, bytes + r->emrtext.offString + i * 2, 2);
          text.push_back(char(UnicodeToCp1252(c)));
        }
        page.texts.push_back(TextRecord{text, r->emrtext.ptlReference});
        break;
      }
      default:
        break;
    }
    if (record->iType == EMR_CREATEPEN) kinds_[reinterpret_cast<const EMRCREATEPEN*>(bytes)->ihPen] = false;
    if (record->iType == EMR_CREATEBRUSHINDIRECT)
      kinds_[reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(bytes)->ihBrush] = true;
  }

  std::map<DWORD, COLORREF> colors_;
  std::map<DWORD, bool> kinds_;  // true: a brush
  std::map<DWORD, UINT> styles_;
  COLORREF pen_ = 0;
  UINT penStyle_ = PS_SOLID;
  COLORREF brush_ = 0xFFFFFF;
  POINT position_{0, 0};
};

inline PageRecords RecordsOf(HENHMETAFILE metafile) {
  RecordReader reader;
  EnumEnhMetaFile(nullptr, metafile, &RecordReader::Collect, LPARAM(reinterpret_cast<intptr_t>(&reader)), nullptr);
  return reader.page;
}

// A line printer laying out on a page context of the reference printer.
class LayoutFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearDefaultPrintMargins();
    ASSERT_TRUE(CreateReferencePrinterDC(reference));
    ASSERT_TRUE(CreatePageMetaFileDC(layout, &reference, nullptr));
    lineprint.Begin(&layout);
    document.SetLinePrint(&lineprint);
  }
  void TearDown() override {
    FinishLayout();
    lineprint.ClearPages();
  }

  // Gives the layout context its own font back, as the job does before it records the pages.
  void FinishLayout() {
    if (!layout.m_hDC) return;
    RestoreEarlierFont(layout.m_hDC);
    DeleteEnhMetaFile(layout.CloseEnhanced());
  }

  // Replays a page (1-based) into a page metafile and reads its records.
  PageRecords Replay(int page) {
    FinishLayout();
    CMetaFileDC dc;
    EXPECT_TRUE(CreatePageMetaFileDC(dc, &reference, nullptr));
    lineprint.PlayPage(&dc, page, 0);
    const HENHMETAFILE metafile = dc.CloseEnhanced();
    PageRecords records = RecordsOf(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }

  int LineFeedHeight(int spacing = 120) {
    TEXTMETRICA metrics;
    layout.GetTextMetrics(&metrics);
    return MulDiv(metrics.tmHeight - metrics.tmInternalLeading, spacing, 100);
  }

  CDC reference;
  CMetaFileDC layout;
  CLinePrint lineprint;
  CPrintData document;
};

}  // namespace printtest
