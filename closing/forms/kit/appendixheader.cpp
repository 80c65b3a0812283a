/*
 * Ties each header field id to its member, type code and maximum in one constant table, from which
 * both lookup and binding are answered. A table entry carries two small functions that take the
 * header as an argument, so the same table serves any number of header sets. A new field needs an
 * entry here, or it is neither found nor bound.
 */
#include "closing/forms/kit/appendixheader.h"

#include "closing/forms/engine/blkdata.h"

namespace {

struct CHeaderField {
  int32_t id;
  int32_t typeCode;
  int32_t maximum;
  // The members have different classes, so the table stores functions instead of member pointers,
  // which would need one common type.
  CPTypeInfo* (*member)(CAppendixHeader& header);
  void (*bind)(CAppendixHeader& header, CBlkData* form, int32_t bindId, int32_t typeCode, int32_t maximum);
};

// Member is a template argument, so the lambdas capture nothing and can convert to the plain
// function pointers of the entry.
template <auto Member>
constexpr CHeaderField Field(int32_t id, int32_t typeCode, int32_t maximum) {
  return {id, typeCode, maximum, [](CAppendixHeader& header) -> CPTypeInfo* { return &(header.*Member); },
          [](CAppendixHeader& header, CBlkData* form, int32_t bindId, int32_t code, int32_t most) {
            (header.*Member).Bind(form, bindId, 0, code, most);
          }};
}

// In the order the form's own header binds them.
constexpr CHeaderField kHeaderFields[] = {
    Field<&CAppendixHeader::company>(kFieldCompany, kBlkText, 80),
    Field<&CAppendixHeader::statusText>(kFieldStatus, kBlkText, 10),
    Field<&CAppendixHeader::closingDate>(kFieldClosingDate, kBlkDate, 20991231),
    Field<&CAppendixHeader::appendixNumber>(kFieldAppendixNumber, kBlkText, 20),
    Field<&CAppendixHeader::page>(kFieldPage, kBlkInt, 1000),
    Field<&CAppendixHeader::account>(kFieldAccount, kBlkLong, 9999),
    Field<&CAppendixHeader::title>(kFieldTitle, kBlkText, 80),
    Field<&CAppendixHeader::balance>(kFieldBalance, kBlkNum2, 20),
    Field<&CAppendixHeader::prevBalance>(kFieldPrevBalance, kBlkNum2, 20),
    Field<&CAppendixHeader::prevBalanceCaption>(kFieldPrevBalanceCaption, kBlkText, 20),
    Field<&CAppendixHeader::balanceCaption>(kFieldBalanceCaption, kBlkText, 20),
    Field<&CAppendixHeader::preparedBy>(kFieldPreparedBy, kBlkText, 80),
    Field<&CAppendixHeader::preparedOn>(kFieldPreparedOn, kBlkDate, 20991231),
};

const CHeaderField* FindHeaderField(int32_t id) {
  for (const CHeaderField& field : kHeaderFields)
    if (field.id == id) return &field;
  return nullptr;
}

}  // namespace

bool IsAppendixHeaderId(int32_t id) { return FindHeaderField(id) != nullptr; }

CPTypeInfo* CAppendixHeader::Find(int32_t id) {
  const CHeaderField* field = FindHeaderField(id);
  return field ? field->member(*this) : nullptr;
}

// The entry is chosen by id but registered under bindId: id 50 with bindId 1050 binds page as
// field 1050, still with kBlkInt and maximum 1000.
bool CAppendixHeader::Bind(CBlkData* form, int32_t id, int32_t bindId) {
  const CHeaderField* field = FindHeaderField(id);
  if (!field) return false;
  field->bind(*this, form, bindId, field->typeCode, field->maximum);
  return true;
}

// Table order is binding order, so moving an entry changes the order of registration.
void CAppendixHeader::BindAll(CBlkData* form) {
  for (const CHeaderField& field : kHeaderFields) field.bind(*this, form, field.id, field.typeCode, field.maximum);
}
