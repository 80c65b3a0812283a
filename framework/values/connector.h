#pragma once
// The two links of a bound value. CPCtrlConnector is the value's side toward one dialog control: the control
// shows the value's text, hands the user's entry back and asks whether it was accepted. CPDBFieldConnector is the
// value's side toward a column of a database record (CPDBConnector). CPCtrlLink is the control's side of the
// first link; the framework's controls derive from it. The link is mutual and either side breaking it clears
// both, so neither ever points at the other after its destruction.

#include <vector>

#include "platform/base/cstring.h"

class CDDate;
class CDInt;
class CInt;
class CDNum2;
class CDOrgNo;
class CDString;
class CPCtrlConnector;
class CPDBConnector;

class CPCtrlLink {
 public:
  CPCtrlLink() = default;
  CPCtrlLink(const CPCtrlLink&) = delete;
  CPCtrlLink& operator=(const CPCtrlLink&) = delete;
  virtual ~CPCtrlLink();

  // Shows the bound value again; each control kind overrides it.
  virtual void LoadFromConnector() {}
  // Stores the control's content into the bound value; each control kind overrides it.
  virtual void SaveToConnector() {}

  // Called by the connector side when a value is bound to the control: releases the current connector first.
  void SetConnector(CPCtrlConnector* connector);
  // Forgets the connector and has it forget this control.
  void ReleaseConnector();
  CPCtrlConnector* GetConnector() const { return connector_; }

  // The connector's operations, with the answers of an unbound control.
  CString GetConnectorText(int typeFlags) const;  // empty text
  int GetConnectorInt(int typeFlags) const;  // -1
  void SetConnectorText(const char* text);
  void SetConnectorInt(int value);
  bool IsConnectorValid() const;  // false

 private:
  CPCtrlConnector* connector_ = nullptr;  // not owned
};

class CPCtrlConnector {
 public:
  CPCtrlConnector() = default;
  CPCtrlConnector(const CPCtrlConnector&) {}  // a copy is bound to no control
  CPCtrlConnector& operator=(const CPCtrlConnector&) { return *this; }
  virtual ~CPCtrlConnector();

  virtual int GetValueTypeId() const = 0;
  // The value's text for a control of the given type flags (the control's input type and mode word).
  virtual void GetText(CString& text, int typeFlags) const = 0;
  virtual int GetIntValue(int typeFlags) const = 0;
  virtual bool SetText(const char* text) = 0;
  virtual void SetIntValue(int value) = 0;
  virtual bool IsValid() const = 0;
  // The warning a control shows for an entry the value did not accept.
  virtual CString GetInvalidMessage() const;
  virtual int GetFieldIndex() const = 0;
  // The longest text the value takes, -1 for no limit; a control bound to it limits its input to that.
  virtual int GetMaxLength() const { return -1; }

  // Typed views of the value; null unless the value is of that type.
  virtual CDString* AsCDString() { return nullptr; }
  virtual CDNum2* AsNum() { return nullptr; }
  virtual CDInt* AsCInt() { return nullptr; }
  virtual CDOrgNo* AsOrgNo() { return nullptr; }

  // Attaching detaches the previous control, binds the new one and shows the value in it.
  void Attach(CPCtrlLink* control);
  void Detach();
  CPCtrlLink* GetControl() const { return control_; }
  // Has the attached control, if any, load and show the value again.
  void UpdateControl();

 private:
  friend class CPCtrlLink;
  CPCtrlLink* control_ = nullptr;  // not owned
};

class CPDBFieldConnector {
 public:
  CPDBFieldConnector() = default;
  CPDBFieldConnector(const CPDBFieldConnector&) {}  // a copy belongs to no record
  CPDBFieldConnector& operator=(const CPDBFieldConnector&) { return *this; }
  virtual ~CPDBFieldConnector();

  // Read and write the value under a column name through the owner's typed operations; false without owner.
  virtual bool LoadFromField(const char* column) = 0;
  virtual bool StoreToField(const char* column) = 0;
  // The owner's index of this field; -1 without owner.
  virtual int GetFieldIndex() const;
  virtual CPCtrlConnector* GetCtrlConnector() { return nullptr; }
  virtual void Attach(CPDBConnector* owner, int number);
  virtual void Detach();
  virtual bool QueryField() const { return false; }
  virtual int GetIntValue() const { return -1; }

  CPDBConnector* GetOwner() const { return owner_; }
  int GetNumber() const { return number_; }

 private:
  int number_ = 0;
  CPDBConnector* owner_ = nullptr;  // not owned
};

// The owner of data-field connectors: a record whose typed read and write operations bind the values to its
// columns. The program has no such record of its own; the typed operations are for one to implement.
class CPDBConnector {
 public:
  CPDBConnector() = default;
  CPDBConnector(const CPDBConnector&) = delete;
  CPDBConnector& operator=(const CPDBConnector&) = delete;
  virtual ~CPDBConnector();

  // Attaches the field under a name and loads it from its column: false for no field or an empty name, else
  // true when the load succeeded and otherwise the answer of OnFieldRejected. A nonzero number exempts the field
  // from StoreFields.
  bool AddField(CPDBFieldConnector* field, const char* name, int number);
  // Loads (stores) every field from (into) its column; true only when every field succeeded. Every field is
  // asked, also after a failure.
  bool LoadFields();
  bool StoreFields();
  // The integer of the first field named name (without regard to case); without one the integer is made invalid
  // and the answer is false.
  bool GetFieldInt(const char* name, CInt& value) const;
  // The name a field is mapped to; empty when it is not in the table.
  CString GetFieldName(const CPDBFieldConnector* field) const;
  int GetFieldCount() const { return int(fields_.size()); }
  // Removes the field from the table; true when it was there.
  bool RemoveField(CPDBFieldConnector* field);
  // The field's place in the table, -1 when it is not there.
  int GetFieldIndexOf(const CPDBFieldConnector* field) const;

  // The answer of AddField for a field whose column could not be loaded.
  virtual bool OnFieldRejected(const char* /*name*/) { return false; }

  virtual bool ReadInt(const char* column, CDInt& value) = 0;
  virtual bool ReadNum2(const char* column, CDNum2& value) = 0;
  virtual bool ReadDate(const char* column, CDDate& value) = 0;
  virtual bool ReadText(const char* column, CString& text) = 0;
  virtual bool WriteInt(const char* column, const CDInt& value) = 0;
  virtual bool WriteNum2(const char* column, const CDNum2& value) = 0;
  virtual bool WriteDate(const char* column, const CDDate& value) = 0;
  virtual bool WriteText(const char* column, const char* text) = 0;

 private:
  struct Field {
    CPDBFieldConnector* field;
    CString name;
  };
  std::vector<Field> fields_;
};
