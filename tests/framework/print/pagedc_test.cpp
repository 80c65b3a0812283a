// The page's recording context: greyed text and laid-out text go into the page's metafile, the greyed one in the
// system's grey at its place and the context's own colour back afterwards.

#include "framework/print/pagedc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/appfw/dc.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"

namespace {

struct ColouredText {
  std::string text;  // Windows-1252
  POINT at;
  COLORREF color;
};

// The texts of a metafile with the text colour each was drawn in, following saves and restores of the state.
class ColouredTextReader {
 public:
  static int Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    reinterpret_cast<ColouredTextReader*>(data)->Read(record);
    return 1;
  }
  std::vector<ColouredText> texts;

 private:
  void Read(const ENHMETARECORD* record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(record);
    const auto value = [&] { return reinterpret_cast<const EMRVALUE*>(bytes)->value; };
    switch (record->iType) {
      case EMR_SETTEXTCOLOR: colors_.back() = COLORREF(value()); break;
      case EMR_SAVEDC: colors_.push_back(colors_.back()); break;
      case EMR_RESTOREDC:
        for (int32_t level = int32_t(value()); level < 0 && colors_.size() > 1; ++level) colors_.pop_back();
        break;
      case EMR_EXTTEXTOUTW: {
        const auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(bytes);
        std::string text;
        for (DWORD i = 0; i < r->emrtext.nChars; ++i) {
          char16_t c;
          std::memcpy(&c, bytes + r->emrtext.offString + i * 2, 2);
          text.push_back(char(UnicodeToCp1252(c)));
        }
        texts.push_back(ColouredText{text, r->emrtext.ptlReference, colors_.back()});
        break;
      }
      default: break;
    }
  }
  std::vector<COLORREF> colors_{0};
};

TEST(PageContext, GreyedAndLaidOutTextGoIntoThePagesMetafile) {
  CDC reference;
  ASSERT_TRUE(CreateReferencePrinterDC(reference));
  CPMetaFileDC dc;
  ASSERT_TRUE(CreatePageMetaFileDC(dc, &reference, nullptr));
  CDC* asCdc = &dc;  // through the base, as the print commands draw
  EXPECT_TRUE(asCdc->GrayString(nullptr, nullptr, LPARAM("Ej tillgänglig"), 0, 1440, 720, 0, 0));
  RECT box{1440, 2880, 8000, 3600};
  EXPECT_GT(asCdc->DrawText("Rubrik", -1, &box, DT_LEFT | DT_SINGLELINE), 0);
  HENHMETAFILE page = dc.CloseEnhanced();
  ASSERT_NE(page, nullptr);
  ColouredTextReader reader;
  EnumEnhMetaFile(nullptr, page, &ColouredTextReader::Collect, LPARAM(reinterpret_cast<intptr_t>(&reader)), nullptr);
  DeleteEnhMetaFile(page);
  ASSERT_EQ(reader.texts.size(), 2u);
  EXPECT_EQ(reader.texts[0].text, "Ej tillgänglig");
  EXPECT_EQ(reader.texts[0].color, GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(reader.texts[0].at.x, 1440);
  EXPECT_EQ(reader.texts[0].at.y, 720);
  EXPECT_EQ(reader.texts[1].text, "Rubrik");
  EXPECT_EQ(reader.texts[1].color, COLORREF(0)) << "the grey stayed after the greyed text";
  EXPECT_EQ(reader.texts[1].at.x, 1440);
}

}  // namespace
