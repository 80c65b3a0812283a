/*
 * Writes XML by adding to the end of the string that the writer itself is; the appends here all
 * pass through AppendText, which makes room first. An element is built either in one call, with
 * start tag, content and end tag, or in steps: StartElement, the attributes, EndStartTag, the
 * children, EndElement. Attributes go wherever the text ends, so they must be written before the
 * start tag gets its '>'. The typed calls turn numbers, dates and times into text and hand them to
 * the common element and attribute writers.
 */
#include "framework/values/xmlwriter.h"

#include <cstring>

#include "framework/values/datetime.h"
#include "framework/values/format.h"
#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "framework/text/xmlescape.h"

namespace {

constexpr int kGrowthReserve = 8196;
constexpr const char* kLineEnd = "\r\n";

bool IsWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Dates year-month-day with '-', times hour:minute:second.
CString DateText(const CPDate& date) { return date.GetText(3, '-'); }
CString TimeText(const CPTime& time) { return time.GetText(2, ':'); }

// The machine form of an amount: all its decimals, '.' and no grouping.
CString AmountText(const CNum& amount) { return amount.GetText(kStylePlain, '.', 0); }

}  // namespace

CPXMLWriter::CPXMLWriter(const char* declaration) {
  Init();
  AppendChar('<');
  Append(declaration ? declaration : "?xml version='1.0'?");
  AppendChar('>');
}

void CPXMLWriter::Init() {
  Empty();
  Preallocate(kGrowthReserve);
  EscapeAll = true;
  AsciiOnly = false;
  WriteNil = false;
}

void CPXMLWriter::Reserve(int length) {
  // Growing adds the reserve to what is needed: with 8196 characters allocated and 8190 used, 10
  // more ask for 8190 + 10 + 8196 = 16396, and the following short appends find room.
  if (GetAllocLength() < GetLength() + length) Preallocate(GetLength() + length + kGrowthReserve);
}

void CPXMLWriter::AppendText(const char* text, int length) {
  Reserve(length);
  // The text is copied by length because it need not end in a zero: AppendChar passes the address
  // of a single character.
  CString::operator+=(CString(text, length));
}

void CPXMLWriter::Append(const char* text) {
  // A null text adds nothing, so callers can pass an optional text without a test.
  if (text) AppendText(text, int(std::strlen(text)));
}

void CPXMLWriter::AppendChar(char ch) { AppendText(&ch, 1); }

void CPXMLWriter::StartElement(const char* name) {
  AppendChar('<');
  Append(name);
}

void CPXMLWriter::EndStartTag() {
  AppendChar('>');
  Append(kLineEnd);
}

void CPXMLWriter::AppendEndTag(const char* name) {
  Append("</");
  Append(name);
  AppendChar('>');
  Append(kLineEnd);
}

void CPXMLWriter::EndElement(const char* name) {
  // The last character that is not white space tells whether the start tag was closed.
  int at = GetLength() - 1;
  while (at > 0 && IsWhiteSpace(GetAt(at))) --at;
  // Nothing, or no more than a first character, has been written, so there is no element to close.
  if (at <= 0) return;
  // After StartElement("a") the text ends in 'a', and after an attribute in an apostrophe: both
  // give "/>". After EndStartTag, or after a child element, the last character before the line end
  // is '>', so the end tag is written.
  if (GetAt(at) == '>') {
    AppendEndTag(name);
  } else {
    Append("/>");
    Append(kLineEnd);
  }
}

void CPXMLWriter::WriteTextElement(const char* name, const CString& value, bool absent) {
  StartElement(name);
  // All three must hold: an absent value that still has a text is written with that text, and a
  // present but empty one becomes an element with empty content.
  const bool nil = WriteNil && absent && value.IsEmpty();
  if (nil) WriteAttribute("xsi:nil", "true");
  AppendChar('>');
  if (!nil) Append(EscapeXmlText(value, value.GetLength(), EscapeAll, AsciiOnly));
  AppendEndTag(name);
}

void CPXMLWriter::WriteElement(const char* name, const char* value, bool absent) {
  WriteTextElement(name, value ? value : "", absent);
}

// A number is never absent, so zero is written as "0" even with WriteNil.
void CPXMLWriter::WriteIntElement(const char* name, int value) { WriteTextElement(name, ::Format("%d", value), false); }

void CPXMLWriter::WriteNumElement(const char* name, const CNum& amount) {
  // The text is asked for even when the amount has no value; WriteTextElement writes nil only if
  // that text is empty.
  WriteTextElement(name, AmountText(amount), !amount.HasValue());
}

void CPXMLWriter::WriteDateElement(const char* name, const CPDate& date) {
  const bool hasValue = date.HasValue();
  WriteTextElement(name, hasValue ? DateText(date) : CString(), !hasValue);
}

void CPXMLWriter::WriteObjectElement(const char* name, const CPDateTime& timestamp) {
  // The timestamp counts as absent when either its date or its time is missing, but it becomes nil
  // only if the formatted text is empty too.
  WriteTextElement(name, ::Format("%mT", timestamp),
                   !(timestamp.GetDate().HasValue() && timestamp.GetTime().HasValue()));
}

void CPXMLWriter::WriteElementStart(const char* element, const char* const* names, const char* const* values,
                                    int count) {
  StartElement(element);
  for (int i = 0; i < count; ++i) WriteAttribute(names[i], values[i]);
  // EndStartTag is not used here: its line end would become part of the element's text.
  AppendChar('>');
}

void CPXMLWriter::WriteElementWithAttribute(const char* element, const char* name, const char* value,
                                            const char* text) {
  // The null names tell WriteElementWith3Attributes how many attributes to write.
  WriteElementWith3Attributes(element, name, nullptr, nullptr, value, nullptr, nullptr, text);
}

void CPXMLWriter::WriteElementWith2Attributes(const char* element, const char* name1, const char* name2,
                                              const char* value1, const char* value2, const char* text) {
  WriteElementWith3Attributes(element, name1, name2, nullptr, value1, value2, nullptr, text);
}

void CPXMLWriter::WriteElementWith3Attributes(const char* element, const char* name1, const char* name2,
                                              const char* name3, const char* value1, const char* value2,
                                              const char* value3, const char* text) {
  const char* names[] = {name1, name2, name3};
  const char* values[] = {value1, value2, value3};
  // The names decide the count, not the values: a name with a null value gives an empty attribute.
  // Names must be filled from the first on, since a third name makes all three be written.
  const int count = name3 ? 3 : name2 ? 2 : 1;
  WriteElementStart(element, names, values, count);
  const CString content = text ? text : "";
  Append(EscapeXmlText(content, content.GetLength(), EscapeAll, AsciiOnly));
  AppendEndTag(element);
}

void CPXMLWriter::WriteElementWithAttributes(const char* element, const char* text, const char* name1,
                                             const char* value1, const char* name2, const char* value2,
                                             const char* name3, const char* value3, const char* name4,
                                             const char* value4) {
  const char* pairs[4][2] = {{name1, value1}, {name2, value2}, {name3, value3}, {name4, value4}};
  const char* names[4];
  const char* values[4];
  int count = 0;
  for (const auto& [name, value] : pairs) {
    // Pairs that are left out leave no gap: if only the first and third are complete, they land at
    // 0 and 1 and count is 2.
    if (!name || !value || !*value) continue;
    names[count] = name;
    values[count++] = value;
  }
  WriteElementStart(element, names, values, count);
  const CString content = text ? text : "";
  Append(EscapeXmlText(content, content.GetLength(), EscapeAll, AsciiOnly));
  AppendEndTag(element);
}

void CPXMLWriter::WriteCDataElement(const char* element, const char* name, const char* value, const char* text) {
  const char* names[] = {name};
  const char* values[] = {value};
  WriteElementStart(element, names, values, 1);
  Append("<![CDATA[");
  Append(text);
  Append("]]>");
  AppendEndTag(element);
}

// Unlike WriteCDataElement, this takes no attribute and adds no line end after the end tag.
void CPXMLWriter::WriteCDataText(const char* element, const char* text) {
  Append(::Format("<%s><![CDATA[", element));
  Append(text);
  Append(::Format("]]></%s>", element));
}

// The value goes in as it stands, which suits digits, dates and texts already escaped; other text
// goes through WriteAttribute.
void CPXMLWriter::WriteAttributeRaw(const char* name, const char* value) {
  AppendChar(' ');
  Append(name);
  Append("='");
  Append(value);
  AppendChar('\'');
}

void CPXMLWriter::WriteAttribute(const char* name, const char* value) {
  // Escapes fully whatever EscapeAll says: an apostrophe kept in the value would end the
  // attribute, which is delimited by apostrophes.
  WriteAttributeRaw(name, EscapeXmlText(value ? value : "", -1, true, AsciiOnly));
}

void CPXMLWriter::WriteCharAttribute(const char* name, char value) {
  // The length 1 is needed because a lone character has no terminating zero.
  WriteAttributeRaw(name, EscapeXmlText(&value, 1, true, AsciiOnly));
}

void CPXMLWriter::WriteIntAttribute(const char* name, int value) { WriteAttributeRaw(name, ::Format("%d", value)); }

void CPXMLWriter::WriteBoolAttribute(const char* name, bool value) { WriteAttributeRaw(name, value ? "1" : "0"); }

void CPXMLWriter::WriteNumAttribute(const char* name, const CNum& amount) {
  WriteAttributeRaw(name, AmountText(amount));
}

void CPXMLWriter::WriteDateAttribute(const char* name, const CPDate& date) {
  // An invalid date still gives the attribute, with an empty value.
  WriteAttributeRaw(name, date.IsValid() ? DateText(date) : CString());
}

void CPXMLWriter::WriteTimeAttribute(const char* name, const CPTime& time) {
  WriteAttributeRaw(name, time.IsValid() ? TimeText(time) : CString());
}

void CPXMLWriter::WriteDateTimeAttribute(const char* name, const CPDate& date, const CPTime& time) {
  CString text;
  // The time depends on the date: both valid give for example "2024-03-01T08:30:00", an invalid
  // time leaves the date alone, and an invalid date leaves the value empty even if the time is
  // valid.
  if (date.IsValid()) {
    text = DateText(date);
    if (time.IsValid()) text += "T" + TimeText(time);
  }
  WriteAttributeRaw(name, text);
}
