#pragma once
// CPXMLWriter: builds an XML document as text, one call per tag, attribute or element, in the order of the calls.
// It keeps no tree and checks no nesting: the caller opens and closes elements in order and takes the text. Lines
// end in CR LF; attribute values are delimited by apostrophes.

#include "platform/base/cstring.h"

class CNum;
class CPDate;
class CPTime;
class CPDateTime;

class CPXMLWriter : public CString {
 public:
  CPXMLWriter() { Init(); }
  // Starts with "<" + declaration + ">" (by default "?xml version='1.0'?"), without a line end.
  explicit CPXMLWriter(const char* declaration);
  using CString::operator=;

  // Options; change them right after construction, before writing.
  bool EscapeAll = true;   // false: a value wrapped in apostrophes keeps them
  bool AsciiOnly = false;  // characters above 127 become character references
  bool WriteNil = false;   // an absent, empty value is written with xsi:nil='true'

  void Append(const char* text);
  void AppendChar(char ch);
  // Makes room for length more characters, with a reserve so that appends rarely copy the text.
  void Reserve(int length);

  void StartElement(const char* name);
  void EndStartTag();
  void EndChildren() {}
  // Closes the element: "/>" when its start tag is still open, else the end tag.
  void EndElement(const char* name);

  void WriteElement(const char* name, const char* value, bool absent = false);
  void WriteIntElement(const char* name, int value);
  void WriteNumElement(const char* name, const CNum& amount);
  void WriteDateElement(const char* name, const CPDate& date);
  void WriteObjectElement(const char* name, const CPDateTime& timestamp);
  void WriteElementWithAttribute(const char* element, const char* name, const char* value, const char* text);
  void WriteElementWith2Attributes(const char* element, const char* name1, const char* name2, const char* value1,
                                   const char* value2, const char* text);
  void WriteElementWith3Attributes(const char* element, const char* name1, const char* name2, const char* name3,
                                   const char* value1, const char* value2, const char* value3, const char* text);
  // Up to four name and value pairs; a pair is written only when both are present and the value is not empty.
  void WriteElementWithAttributes(const char* element, const char* text, const char* name1 = nullptr,
                                  const char* value1 = nullptr, const char* name2 = nullptr,
                                  const char* value2 = nullptr, const char* name3 = nullptr,
                                  const char* value3 = nullptr, const char* name4 = nullptr,
                                  const char* value4 = nullptr);
  // The CDATA text is written unchanged.
  void WriteCDataElement(const char* element, const char* name, const char* value, const char* text);
  void WriteCDataText(const char* element, const char* text);

  void WriteAttribute(const char* name, const char* value);
  void WriteAttributeRaw(const char* name, const char* value);
  void WriteAttributeText(const char* name, const CString& value) { WriteAttributeRaw(name, value); }
  void WriteCharAttribute(const char* name, char value);
  void WriteIntAttribute(const char* name, int value);
  void WriteBoolAttribute(const char* name, bool value);
  void WriteBoolAttribute(const char* name, int value) { WriteBoolAttribute(name, value != 0); }
  void WriteDateAttribute(const char* name, const CPDate& date);
  void WriteTimeAttribute(const char* name, const CPTime& time);
  void WriteDateTimeAttribute(const char* name, const CPDate& date, const CPTime& time);
  void WriteNumAttribute(const char* name, const CNum& amount);

 private:
  void Init();
  void AppendText(const char* text, int length);
  void AppendEndTag(const char* name);
  void WriteTextElement(const char* name, const CString& value, bool absent);
  void WriteElementStart(const char* element, const char* const* names, const char* const* values, int count);
};
