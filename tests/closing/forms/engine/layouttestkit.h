/*
 * Gives a layout test its form values, its layouts and a way to check what was painted.
 * CLayoutForm holds the values under fixed field numbers, AddTestLayouts makes compiled layouts
 * available as resources, and CPaintedPageReader::Read turns a finished metafile into a
 * CPaintedPage. The reader carries the selected font, background colour and current position from
 * record to record, because text and line records do not hold them, so the records have to be
 * taken in the order they were recorded.
 */
#pragma once
// What the layout tests share: a form with the header and footer fields of every appendix and a few body fields,
// test layouts compiled from sources into the program's resources, and a reader of recorded page metafiles that
// lists the texts, fills and lines drawn.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/engine/layoutsource.h"
#include "platform/base/codepage.h"
#include "platform/base/resourcedata.h"
#include "platform/gdi/metafile.h"

// Body fields of the test layouts.
enum : int {
  // These numbers stay clear of the header's 10 to 110 and the footer's 30000 and 30010, which
  // CLayoutForm binds in the same form.
  kBodyText = 1300,
  kBodyAmount = 1310,
  kBodyDisabled = 1320,
  kBodyCheck = 1330,
  kBodyComputed = 1340,
};

class CLayoutForm : public CBlkData {
 public:
  CLayoutForm() {
    company.Bind(this, 10, 0, kBlkText, 80);
    closingDate.Bind(this, 20, 0, kBlkDate, 20991231);
    appendix.Bind(this, 30, 0, kBlkText, 20);
    title.Bind(this, 40, 0, kBlkText, 80);
    page.Bind(this, 50, 0, kBlkInt, 1000);
    account.Bind(this, 60, 0, kBlkLong, 9999);
    balance.Bind(this, 71, 0, kBlkNum2, 20);
    previous.Bind(this, 81, 0, kBlkNum2, 20);
    balanceCaption.Bind(this, 90, 0, kBlkText, 20);
    previousCaption.Bind(this, 100, 0, kBlkText, 20);
    status.Bind(this, 110, 0, kBlkText, 10);
    preparedBy.Bind(this, 30000, 0, kBlkText, 80);
    preparedOn.Bind(this, 30010, 0, kBlkDate, 20991231);
    text.Bind(this, kBodyText, 0, kBlkText, 80);
    amount.Bind(this, kBodyAmount, 0, kBlkNum2, 99999999);
    disabled.Bind(this, kBodyDisabled, 0, kBlkText, 80);
    check.Bind(this, kBodyCheck, 0, kBlkCheck, 1);
    computed.Bind(this, kBodyComputed, 0, kBlkNum2, 99999999);
    // This field is bound just like the body text field, so apart from its number the two differ
    // only in being enabled.
    EnableField(kBodyDisabled, false);
  }
  // Fills every field with a typical value.
  void FillIn() {
    // Only header and footer numbers are set here; the body fields keep what the test gives them.
    SetFieldText(10, "Fjolmar Test AB", 0);
    SetFieldText(20, "2012-12-31", 0);
    SetFieldText(30, "1.2", 0);
    SetFieldText(40, "Kundfordringar", 0);
    SetFieldText(50, "1", 0);
    SetFieldText(60, "1510", 0);
    SetFieldText(71, "123456,50", 0);
    SetFieldText(81, "98000", 0);
    SetFieldText(90, "Saldo 2012-12-31", 0);
    SetFieldText(100, "Saldo 2011-12-31", 0);
    SetFieldText(110, "Klar", 0);
    SetFieldText(30000, "Anna Svensson", 0);
    SetFieldText(30010, "2013-02-15", 0);
  }

  CBlkString company, appendix, title, balanceCaption, previousCaption, status, preparedBy, text, disabled;
  CBlkDate closingDate, preparedOn;
  CBlkInt page;
  CBlkLong account;
  CBlkNum2E balance, previous, amount, computed;
  CBlkBoolF check;
};

// Compiles the sources and adds them to the program's resources, after the program's own layouts.
inline void AddTestLayouts(std::initializer_list<const char*> sources) {
  // A deque does not move its elements on push_back, so the name pointers and the span taken below
  // stay valid as more layouts are added; static storage keeps them until the program ends.
  static std::deque<std::string> bytes, names;
  static std::deque<CustomResource> table;
  RegisterLayoutResources();
  for (const char* source : sources) {
    const CLayoutCompileResult result = CompileLayoutSource(source);
    // A failed assertion leaves only this function: the caller runs on, and the sources before the
    // bad one are already registered.
    ASSERT_TRUE(result.Ok()) << result.error;
    bytes.push_back(result.bytes);
    // The id is written in decimal after a #, so id 900 becomes "#900", the way Windows spells an
    // integer resource id as text.
    names.push_back("#" + std::to_string(result.id));
    table.push_back(CustomResource{names.back().c_str(), "#257", bytes.back()});
    AddCustomResources(GetProgramModule(), std::span<const CustomResource>(&table.back(), 1));
  }
}

// What a page painted into a metafile: every text with its font and position, every solid fill, every line.
struct CPaintedText {
  // Windows-1252 bytes, also when the record held UTF-16.
  std::string text;
  std::string face;
  int height = 0;
  RECT box{};
  POINT at{};
  UINT options = 0;
};
struct CPaintedFill {
  RECT rect{};
  // The background colour in force when the fill was recorded.
  COLORREF colour = 0;
};
struct CPaintedLine {
  POINT from{}, to{};
};
struct CPaintedPage {
  std::vector<CPaintedText> texts;
  std::vector<CPaintedFill> fills;
  std::vector<CPaintedLine> lines;
  int rectangles = 0;

  // Compares the whole text and returns the first match, or null. The pointer goes into texts, so
  // the page must outlive it.
  const CPaintedText* Find(const std::string& text) const {
    for (const CPaintedText& painted : texts)
      if (painted.text == text) return &painted;
    return nullptr;
  }
  int FillsOf(COLORREF colour) const {
    int count = 0;
    for (const CPaintedFill& fill : fills) count += fill.colour == colour;
    return count;
  }
};

class CPaintedPageReader {
 public:
  static CPaintedPage Read(HENHMETAFILE metafile) {
    CPaintedPageReader reader;
    // With no device context nothing is played; the callback only looks at the records.
    EnumEnhMetaFile(nullptr, metafile, &Collect, LPARAM(&reader), nullptr);
    return reader.page_;
  }

 private:
  static int Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    reinterpret_cast<CPaintedPageReader*>(data)->Take(reinterpret_cast<const uint8_t*>(record), record->iType);
    // A zero here would end the enumeration at this record.
    return 1;
  }
  template <typename T>
  static T As(const uint8_t* bytes) {
    T value;
    // Copying avoids reading the record through a pointer of another type; the caller must have
    // checked that the record really is a T.
    std::memcpy(static_cast<void*>(&value), bytes, sizeof value);
    return value;
  }
  void Take(const uint8_t* bytes, DWORD type) {
    switch (type) {
      case EMR_EXTCREATEFONTINDIRECTW: {
        const auto record = As<EMREXTCREATEFONTINDIRECTW>(bytes);
        fonts_[record.ihFont] = record.elfLogFont;
        break;
      }
      case EMR_SELECTOBJECT: {
        const DWORD index = As<EMRVALUE>(bytes).value;
        // Pens and brushes are selected by the same record, so an index without a font record
        // leaves the current font alone.
        if (fonts_.count(index)) font_ = fonts_[index];
        break;
      }
      case EMR_SETBKCOLOR: background_ = As<EMRVALUE>(bytes).value; break;
      case EMR_MOVETOEX: position_ = As<EMRPOINT>(bytes).ptl; break;
      case EMR_LINETO: {
        const POINT to = As<EMRPOINT>(bytes).ptl;
        // The record holds only the end point. A move to (10,20) and lines to (50,20) and (50,40)
        // give two lines, the second starting at (50,20).
        page_.lines.push_back({position_, to});
        position_ = to;
        break;
      }
      case EMR_RECTANGLE:
      case EMR_ROUNDRECT: ++page_.rectangles; break;
      case EMR_EXTTEXTOUTW:
      case EMR_EXTTEXTOUTA: TakeText(bytes, type == EMR_EXTTEXTOUTW); break;
      default: break;
    }
  }
  void TakeText(const uint8_t* bytes, bool wide) {
    // The ANSI and the wide record share this layout; only the characters behind offString differ
    // in size.
    const auto record = As<EMREXTTEXTOUTW>(bytes);
    // ExtTextOut without characters but with ETO_OPAQUE is how GDI code fills a rectangle with the
    // background colour.
    if (record.emrtext.nChars == 0) {
      if (record.emrtext.fOptions & ETO_OPAQUE) page_.fills.push_back({record.emrtext.rcl, background_});
      return;
    }
    CPaintedText text;
    for (DWORD i = 0; i < record.emrtext.nChars; ++i) {
      if (wide) {
        char16_t c;
        // offString counts bytes from the start of the record, so wide character i lies 2 * i
        // bytes further on.
        std::memcpy(&c, bytes + record.emrtext.offString + i * 2, 2);
        text.text.push_back(char(UnicodeToCp1252(c)));
      } else {
        text.text.push_back(char(bytes[record.emrtext.offString + i]));
      }
    }
    for (const char16_t c : font_.lfFaceName) {
      if (!c) break;
      text.face.push_back(char(c));
    }
    text.height = font_.lfHeight;
    text.box = record.emrtext.rcl;
    text.at = record.emrtext.ptlReference;
    text.options = record.emrtext.fOptions;
    page_.texts.push_back(text);
  }

  CPaintedPage page_;
  std::map<DWORD, LOGFONTW> fonts_;
  LOGFONTW font_{};
  // White is the background colour of a fresh device context, valid until a record sets another.
  COLORREF background_ = 0xFFFFFF;
  POINT position_{};
};
