#pragma once
// The field values of a form: each field a form shows is a member of the form's class, of one of these types. A
// field value is a framework value (amount, integer, date) or a text or a check-box state that, once bound with
// Bind, is known to its form's field registry under a field id, and whose setters redraw that field in the open
// form window. Binding never touches the content; the E variants start empty instead of 0.

#include <cstdint>

#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData;

// The link of a field value to its form: form and field id, both set by Bind and cleared when the form removes
// the field. A value that goes before its form takes its registry entry with it.
class CBlkFieldLink {
 public:
  CBlkFieldLink() = default;
  CBlkFieldLink(const CBlkFieldLink&) {}  // a copy is unbound
  CBlkFieldLink& operator=(const CBlkFieldLink&) { return *this; }  // the binding stays
  virtual ~CBlkFieldLink();

  CBlkData* GetForm() const { return form_; }
  int32_t GetFieldId() const { return fieldId_; }
  bool IsBound() const { return fieldId_ != -1; }

 protected:
  // Registers the value under the field id, replacing that id's entry, and remembers form and id.
  void BindValue(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum,
                 CPTypeInfo* value);
  // The form redraws the field when the value is bound.
  void Redraw() const;

 private:
  friend class CBlkData;
  void Unbind() {
    form_ = nullptr;
    fieldId_ = -1;
  }

  CBlkData* form_ = nullptr;
  int32_t fieldId_ = -1;
};

// An amount field: every change, through CNum::OnChanged, redraws the field.
template <class Num>
class CBlkNumField : public Num, public CBlkFieldLink {
 public:
  CBlkNumField() = default;
  CBlkNumField(const CBlkNumField& other) : Num(other), CBlkFieldLink() {}
  CBlkNumField& operator=(const CBlkNumField& other) {
    CNum::Assign(other);
    return *this;
  }
  CBlkNumField& operator=(const CNum& other) {
    CNum::Assign(other);
    return *this;
  }
  void OnChanged() override { Redraw(); }
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }
};

#define FJ_BLK_NUM(Name, Base)                    \
  class Name : public CBlkNumField<Base> {        \
   public:                                        \
    Name() = default;                             \
    Name(const Name&) = default;                  \
    using CBlkNumField<Base>::operator=;          \
    Name& operator=(const Name& other) {          \
      CNum::Assign(other);                        \
      return *this;                               \
    }                                             \
  };                                              \
  class Name##E : public Name {                   \
   public:                                        \
    Name##E() { CNum::SetNull(); }                \
    Name##E(const Name##E&) = default;            \
    using Name::operator=;                        \
    Name##E& operator=(const Name##E& other) {    \
      CNum::Assign(other);                        \
      return *this;                               \
    }                                             \
  };

FJ_BLK_NUM(CBlkNum0, CNum0)
FJ_BLK_NUM(CBlkNum2, CNum2)
FJ_BLK_NUM(CBlkNum3, CNum3)
FJ_BLK_NUM(CBlkNum4, CNum4)
FJ_BLK_NUM(CBlkNum6, CNum6)
#undef FJ_BLK_NUM

// An integer field: SetValue and SetNull redraw; SetState and SetInvalid do not.
class CBlkInt : public CInt, public CBlkFieldLink {
 public:
  CBlkInt() = default;
  CBlkInt(const CBlkInt& other) : CInt(other), CBlkFieldLink() {}
  CBlkInt& operator=(const CBlkInt& other) {
    CInt::operator=(other);
    return *this;
  }
  CBlkInt& operator=(int value) {
    SetValue(value);
    return *this;
  }
  void SetNull() override;
  void SetValue(int value) override;
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }
};

class CBlkIntE : public CBlkInt {
 public:
  CBlkIntE() { CBlkInt::SetNull(); }
  CBlkIntE(const CBlkIntE&) = default;
  using CBlkInt::operator=;
  CBlkIntE& operator=(const CBlkIntE& other) {
    CBlkInt::operator=(other);
    return *this;
  }
};

// A long field: SetValue and SetNull redraw; assignment from a CLong keeps an empty source empty.
class CBlkLong : public CLong, public CBlkFieldLink {
 public:
  CBlkLong() = default;
  CBlkLong(const CBlkLong& other) : CLong(other), CBlkFieldLink() {}
  CBlkLong& operator=(const CLong& other);
  CBlkLong& operator=(const CBlkLong& other) { return *this = static_cast<const CLong&>(other); }
  CBlkLong& operator=(int value) {
    SetValue(value);
    return *this;
  }
  void SetNull() override;
  void SetValue(int32_t value) override;
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }
};

class CBlkLongE : public CBlkLong {
 public:
  CBlkLongE() { CBlkLong::SetNull(); }
  CBlkLongE(const CBlkLongE&) = default;
  using CBlkLong::operator=;
  CBlkLongE& operator=(const CBlkLongE& other) {
    CBlkLong::operator=(other);
    return *this;
  }
};

// A date field: starts not valid; only SetText redraws.
class CBlkDate : public CPDate, public CBlkFieldLink {
 public:
  CBlkDate() = default;
  CBlkDate(const CBlkDate& other) : CPDate(other), CBlkFieldLink() {}
  CBlkDate& operator=(const CBlkDate& other) {
    CPDate::operator=(other);
    return *this;
  }
  // Parses the whole text in the program's default order of the parts; the field is redrawn either way.
  bool SetText(const char* text);
  CBlkDate& operator=(const char* text) {
    SetText(text);
    return *this;
  }
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }
};

// A text field: every text assignment goes through SetTextAndNotify, which redraws.
class CBlkString : public CPTypeInfo, public CBlkFieldLink {
 public:
  CBlkString() = default;
  CBlkString(const CBlkString& other) : CPTypeInfo(), CBlkFieldLink(), text_(other.text_) {}
  CBlkString& operator=(const CBlkString& other) {
    AssignFrom(other);
    return *this;
  }
  int GetTypeId() const override { return kTypeText; }
  virtual void SetTextAndNotify(const char* text);

  void AssignText(const char* text) { SetTextAndNotify(text); }
  void AssignString(const CString& text) { SetTextAndNotify(text); }
  void AssignFrom(const CBlkString& other) { SetTextAndNotify(other.text_); }
  CBlkString& operator=(const char* text) {
    SetTextAndNotify(text);
    return *this;
  }
  void Empty();
  const CString& GetString() const { return text_; }
  operator const char*() const { return text_; }  // NOLINT: implicit, as the text
  bool IsEmpty() const { return text_.IsEmpty(); }
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }

 private:
  CString text_;
};

// A check-box state: 0 not ticked, any other value ticked; every assignment redraws.
class CBlkBool : public CPTypeInfo, public CBlkFieldLink {
 public:
  int GetTypeId() const override { return kTypeBool; }
  CBlkBool& operator=(int value);
  CBlkBool& operator=(const CBlkBool& other) { return *this = other.value_; }
  int GetValue() const { return value_; }
  void Bind(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum) {
    BindValue(form, fieldId, group, typeCode, maximum, this);
  }

 protected:
  CBlkBool() = default;
  CBlkBool(const CBlkBool& other) : CPTypeInfo(), CBlkFieldLink(), value_(other.value_) {}

 private:
  int value_ = 0;
};

// The check box that forms declare.
class CBlkBoolF : public CBlkBool {
 public:
  CBlkBoolF() = default;
  CBlkBoolF(const CBlkBoolF&) = default;
  using CBlkBool::operator=;
  CBlkBoolF& operator=(const CBlkBoolF& other) {
    CBlkBool::operator=(other);
    return *this;
  }
};
