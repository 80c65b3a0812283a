#pragma once
// Test support for bound values: a stand-in for a framework edit control and a record that keeps its columns as
// texts.

#include <map>
#include <string>

#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"
#include "framework/values/numtext.h"

// Shows what its bound value gives and types entries into it, as the framework's edit control does.
class CStandInEdit : public CPCtrlLink {
 public:
  void LoadFromConnector() override {
    shown = GetConnectorText(typeFlags).str();
    ++loads;
  }
  // The user types text and leaves the control: the entry goes to the value, the control keeps the typed text.
  bool Type(const char* text) {
    shown = text;
    SetConnectorText(text);
    return IsConnectorValid();
  }

  int typeFlags = 0;
  std::string shown;
  int loads = 0;
};

// A record whose columns hold texts, read and written in each value's text form.
class CTextRecord : public CPDBConnector {
 public:
  bool ReadText(const char* column, CString& text) override {
    const auto it = columns.find(column);
    if (it == columns.end()) return false;
    text = it->second.c_str();
    return true;
  }
  bool WriteText(const char* column, const char* text) override {
    columns[column] = text;
    return true;
  }
  bool ReadInt(const char* column, CDInt& value) override {
    CString text;
    return ReadText(column, text) && value.CInt::SetText(text);
  }
  bool ReadNum2(const char* column, CDNum2& value) override {
    CString text;
    return ReadText(column, text) && value.CNum::SetText(text, '.', 0);
  }
  bool ReadDate(const char* column, CDDate& value) override {
    CString text;
    return ReadText(column, text) && value.Parse(text);
  }
  bool WriteInt(const char* column, const CDInt& value) override {
    return value.HasValue() && WriteText(column, value.CInt::GetText());
  }
  bool WriteNum2(const char* column, const CDNum2& value) override {
    return value.HasValue() && WriteText(column, value.CNum::GetText(kStylePlain, '.', 0));
  }
  bool WriteDate(const char* column, const CDDate& value) override {
    return value.HasValue() && WriteText(column, value.CPDateEx::GetText(2, '-'));
  }

  std::map<std::string, std::string> columns;
};
