#include "platform/automation/variant.h"

#include <gtest/gtest.h>

#include "platform/automation/dispatch.h"
#include "platform/automation/safearray.h"

namespace {

// An object that only counts its references.
class CCounted final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  ULONG references = 1;
};

CVariant Flag(VARIANT_BOOL value) {
  CVariant flag;
  flag.vt = VT_BOOL;
  flag.boolVal = value;
  return flag;
}

CVariant Short(SHORT value) {
  CVariant number;
  number.vt = VT_I2;
  number.iVal = value;
  return number;
}

TEST(VariantTest, ChangeTypeConvertsBetweenNumbersFlagsAndTexts) {
  struct Case {
    CVariant source;
    VARTYPE type;
    HRESULT result;
    LONG number;        // the converted value as a number, for numeric types
    const char* text;   // the converted value, for VT_BSTR
  };
  const Case cases[] = {
      {CVariant(" 42 "), VT_I4, S_OK, 42, nullptr},
      {CVariant("-7"), VT_I2, S_OK, -7, nullptr},
      {CVariant("true"), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {CVariant("två"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {CVariant("4x"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {CVariant(""), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {CVariant("99999999999"), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {CVariant(70000), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {CVariant(256), VT_UI1, DISP_E_OVERFLOW, 0, nullptr},
      {CVariant(2), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {Flag(VARIANT_TRUE), VT_I4, S_OK, -1, nullptr},
      {Short(-5), VT_I4, S_OK, -5, nullptr},
      {CVariant(-12), VT_BSTR, S_OK, 0, "-12"},
      {Flag(VARIANT_FALSE), VT_BSTR, S_OK, 0, "False"},
      {CVariant(), VT_BSTR, S_OK, 0, ""},
  };
  for (const Case& c : cases) {
    CVariant target;
    ASSERT_EQ(VariantChangeType(&target, &c.source, 0, c.type), c.result) << c.type << " " << c.number;
    if (FAILED(c.result)) {
      EXPECT_EQ(target.vt, VT_EMPTY);
      continue;
    }
    ASSERT_EQ(target.vt, c.type);
    if (c.text) {
      EXPECT_STREQ(AnsiFromBstr(target.bstrVal).c_str(), c.text);
      continue;
    }
    CVariant asNumber;
    ASSERT_EQ(VariantChangeType(&asNumber, &target, 0, VT_I4), S_OK);
    EXPECT_EQ(asNumber.lVal, c.number);
  }
}

TEST(VariantTest, ByReferenceValuesAreReadThrough) {
  BSTR text = SysAllocString(u"17");
  CVariant reference;
  reference.vt = VT_BSTR | VT_BYREF;
  reference.pbstrVal = &text;
  CVariant number;
  ASSERT_EQ(VariantChangeType(&number, &reference, 0, VT_I4), S_OK);
  EXPECT_EQ(number.lVal, 17);
  CVariant copy;
  ASSERT_EQ(VariantCopyInd(&copy, &reference), S_OK);
  ASSERT_EQ(copy.vt, VT_BSTR);
  EXPECT_NE(copy.bstrVal, text);  // its own string
  VariantClear(&reference);  // a reference owns nothing
  SysFreeString(text);
}

TEST(VariantTest, ChangeTypeInPlaceReplacesTheValue) {
  CVariant value("123");
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_I4), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 123);
}

TEST(VariantTest, CopiesOwnTheirStringsArraysAndReferences) {
  CCounted object;
  {
    CVariant holder;
    holder.vt = VT_UNKNOWN;
    holder.punkVal = &object;
    object.AddRef();
    CVariant copy = holder;
    EXPECT_EQ(object.references, 3u);
    CVariant list;
    list.vt = VT_ARRAY | VT_VARIANT;
    list.parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    LONG index = 1;
    ASSERT_EQ(SafeArrayPutElement(list.parray, &index, &holder), S_OK);
    CVariant listCopy = list;
    EXPECT_NE(listCopy.parray, list.parray);
    EXPECT_EQ(object.references, 5u);
  }
  EXPECT_EQ(object.references, 1u);
}

}  // namespace
