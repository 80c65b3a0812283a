/*
 * Pins down the exact text that CPXMLWriter builds. The writer is compared, assigned and appended
 * to as a string, so the tests hold it directly against the expected XML. StartElement leaves the
 * start tag open for attributes. EndStartTag closes it, and EndElement then writes an end tag, or
 * "/>" if the start tag was still open. The flags EscapeAll, AsciiOnly and WriteNil are set before
 * the writing calls whose output they decide.
 */
#include "framework/values/xmlwriter.h"

#include <gtest/gtest.h>

#include "framework/values/datetime.h"
#include "framework/values/num.h"

TEST(XmlWriter, BuildsElementsInCallOrder) {
  CPXMLWriter writer;
  writer.StartElement("Svar");
  writer.WriteAttribute("Status", "OK");
  writer.EndStartTag();
  writer.WriteElement("Namn", "Kassa & bank", false);
  writer.WriteIntElement("Antal", 3);
  writer.StartElement("Tom");
  // No EndStartTag came before, so the tag is still open: EndChildren adds no text, and EndElement
  // gives the short form ending in "/>".
  writer.EndChildren();
  writer.EndElement("Tom");
  writer.EndChildren();
  writer.EndElement("Svar");
  EXPECT_EQ(writer, "<Svar Status='OK'>\r\n<Namn>Kassa &amp; bank</Namn>\r\n<Antal>3</Antal>\r\n<Tom/>\r\n</Svar>\r\n");
}

TEST(XmlWriter, EndElementAfterEndStartTagWritesTheEndTag) {
  CPXMLWriter writer;
  writer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";  // callers assign their own declaration
  writer.StartElement("a");
  writer.EndStartTag();
  writer.EndElement("a");
  EXPECT_EQ(writer, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n</a>\r\n");
  // Null gives a ready declaration without a line break, whereas a writer made without arguments
  // starts empty.
  EXPECT_EQ(CPXMLWriter(nullptr), "<?xml version='1.0'?>");
  CPXMLWriter blank;
  blank.Append(" \r\n");
  blank.EndElement("x");  // nothing but white space: nothing to close
  EXPECT_EQ(blank, " \r\n");
}

TEST(XmlWriter, EscapesValuesAndAttributes) {
  // With escapeAll off, a pair of single quotes around the value is kept but one inside is still
  // escaped: 'a'b' becomes 'a&#x27;b'. Tab, CR and LF turn into references, while 0x07 is dropped.
  // With asciiOnly the byte 0xC5 becomes &#197;, and without it the byte passes unchanged.
  const struct {
    bool escapeAll;
    bool asciiOnly;
    const char* value;
    const char* element;
  } cases[] = {
      {true, false, "O'Brien \"x\"", "<v>O&#x27;Brien \"x\"</v>\r\n"},
      {true, false, "rad 1\r\nrad\x07 2\t<", "<v>rad 1&#xD;&#xA;rad 2&#x9;&lt;</v>\r\n"},
      {true, true, "\xC5rsredovisning 2023", "<v>&#197;rsredovisning 2023</v>\r\n"},
      {true, false, "\xC5rsredovisning 2023", "<v>\xC5rsredovisning 2023</v>\r\n"},
      // The 0x80 row: euro sign, curly quotes and dash as their Unicode code points; no-break space a blank.
      {true, true, "\x80 \x93x\x94 \x96\xA0", "<v>&#x20AC; &#x201C;x&#x201D; &#x2013; </v>\r\n"},
      {true, false, "\x80\x93", "<v>\x80\x93</v>\r\n"},
      // The whole 0x80 row: the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) are dropped.
      {true, true, "\x81\x82\x8C\x8D\x8E\x8F\x90\x91\x99\x9D\x9F",
       "<v>&#x201A;&#x152;&#x17D;&#x2018;&#x2122;&#x178;</v>\r\n"},
      {false, false, "'abc'", "<v>'abc'</v>\r\n"},
      {false, false, "'a'b'", "<v>'a&#x27;b'</v>\r\n"},
      {true, false, "'abc'", "<v>&#x27;abc&#x27;</v>\r\n"},
      {true, false, "'a'b'", "<v>&#x27;a&#x27;b&#x27;</v>\r\n"},
  };
  for (const auto& c : cases) {
    CPXMLWriter writer;
    writer.EscapeAll = c.escapeAll;
    writer.AsciiOnly = c.asciiOnly;
    writer.WriteElement("v", c.value);
    EXPECT_EQ(writer, c.element) << c.value;
  }
  CPXMLWriter attributes;
  attributes.EscapeAll = false;  // attributes always escape everything
  attributes.AsciiOnly = true;
  attributes.StartElement("a");
  attributes.WriteAttribute("n", "'\xE5'");
  attributes.WriteCharAttribute("c", '&');
  // The raw form writes the value as it stands, so escaping is left to the caller.
  attributes.WriteAttributeRaw("r", "<&>");
  attributes.WriteIntAttribute("i", -12);
  // A nonzero value is written as 1, so 7 gives b='1'.
  attributes.WriteBoolAttribute("b", 7);
  attributes.EndElement("a");
  EXPECT_EQ(attributes, "<a n='&#x27;&#229;&#x27;' c='&amp;' r='<&>' i='-12' b='1'/>\r\n");
}

TEST(XmlWriter, AbsentValuesAndNil) {
  CNum2 amount;
  amount.SetText("1234.5", '.', 0);
  CNum2 null;
  null.SetNull();
  CNum2 invalid;
  invalid.SetInvalid();
  CPXMLWriter writer;
  // WriteNil marks null numbers, and empty texts whose last argument is true, with xsi:nil. An
  // invalid number still becomes "#", and 0 is an ordinary value.
  writer.WriteNil = true;
  writer.WriteNumElement("Belopp", amount);
  writer.WriteNumElement("Belopp", null);
  writer.WriteNumElement("Belopp", invalid);
  writer.WriteElement("Text", "", true);
  writer.WriteElement("Text", "", false);
  writer.WriteIntElement("Antal", 0);
  EXPECT_EQ(writer,
            "<Belopp>1234.50</Belopp>\r\n<Belopp xsi:nil='true'></Belopp>\r\n<Belopp>#</Belopp>\r\n"
            "<Text xsi:nil='true'></Text>\r\n<Text></Text>\r\n<Antal>0</Antal>\r\n");
  CPXMLWriter plain;
  plain.WriteNumElement("Belopp", null);
  EXPECT_EQ(plain, "<Belopp></Belopp>\r\n");
}

TEST(XmlWriter, ElementsWithAttributesAndCData) {
  CPXMLWriter writer;
  writer.WriteElementWith2Attributes("e", "a", "b", "1", "x&y", "t<");
  // Name and value pairs follow the text. A pair with an empty or null value or a null name is
  // left out; the empty a doesn't stop b from being written.
  writer.WriteElementWithAttributes("f", "t", "a", "", "b", "2", nullptr, "3", "d", nullptr);
  // The "]]" may stand inside the CDATA section because it takes "]]>" to end one.
  writer.WriteCDataElement("g", "id", "7", "<b>]]</b>");
  writer.WriteCDataText("h", "a&b");
  EXPECT_EQ(writer,
            "<e a='1' b='x&amp;y'>t&lt;</e>\r\n<f b='2'>t</f>\r\n<g id='7'><![CDATA[<b>]]</b>]]></g>\r\n"
            "<h><![CDATA[a&b]]></h>");
}

TEST(XmlWriter, GrowsWithAReserve) {
  CPXMLWriter writer;
  EXPECT_GE(writer.GetAllocLength(), 8196);
  const CString chunk('x', 9000);
  writer.Append(chunk);
  // The reserve comes on top of the 9000 characters rather than being used up by them.
  EXPECT_GE(writer.GetAllocLength(), 9000 + 8196);
}

TEST(XmlWriter, DatesTimesAndTimestamps) {
  const CPDate date(2023, 12, 31);
  // 30 February doesn't exist. With WriteNil the element for it gets xsi:nil, while the attribute
  // x is written empty.
  const CPDate invalid(2023, 2, 30);
  const CPTime time(9, 5, 7);
  CPTime noTime;
  noTime.SetInvalid();
  CPDateTime stamp;
  stamp.Set(2024, 3, 15, 14, 30, 0);
  CPXMLWriter writer;
  writer.WriteNil = true;
  writer.WriteDateElement("Datum", date);
  writer.WriteDateElement("Datum", invalid);
  writer.WriteObjectElement("Tid", stamp);
  writer.StartElement("a");
  writer.WriteDateAttribute("d", date);
  writer.WriteDateAttribute("x", invalid);
  writer.WriteTimeAttribute("t", time);
  writer.WriteDateTimeAttribute("dt", date, time);
  // Without a valid time the "T" and what follows are left out, and the date stands alone.
  writer.WriteDateTimeAttribute("do", date, noTime);
  writer.EndElement("a");
  EXPECT_EQ(writer,
            "<Datum>2023-12-31</Datum>\r\n<Datum xsi:nil='true'></Datum>\r\n<Tid>2024-03-15T14:30:00</Tid>\r\n"
            "<a d='2023-12-31' x='' t='09:05:07' dt='2023-12-31T09:05:07' do='2023-12-31'/>\r\n");
}
