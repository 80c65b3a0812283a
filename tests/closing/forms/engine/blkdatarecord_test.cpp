// A block's record in the closing file, as bytes written by hand: the head, every field type's value, the end
// marker and the form's own part; old layouts, stored-type conversions and damaged records.

#include "closing/forms/engine/blkdata.h"

#include "tests/closing/forms/engine/formtestkit.h"
#include "tests/support/boxscript.h"

namespace {

// Builds records with RecordHead and CRecordBytes, passes them to a form's Load or compares them
// with what Save writes, and then checks fields, result and warnings. An entry is an id, a type
// code and the value's bytes, and the stored type code decides how those bytes are read before the
// value reaches the field. The version given to LoadRecord must match the one the record was built
// for, because it decides how wide the ids are. Load returns 1 for a record read to its end and 0
// for a damaged one.
class BlkDataRecordTest : public FormEngineTest {
 protected:
  // A form's record read as a file of the version holds it: the load's result.
  int LoadRecord(CFieldForm& form, const std::string& bytes, int version) {
    // Load gives 0 or 1 in these tests, so -1 would show that the lambda did not run.
    int result = -1;
    ReadBytes(bytes, version, [&](CPCacheFile& file) { result = form.Load(file); });
    return result;
  }
  // A record with a count of 1, its single entry and the end marker. The ids are 32 bits wide, so
  // it must be loaded as version 119.
  static CRecordBytes OneField(int id, int type, const std::string& value) {
    CRecordBytes record = RecordHead(119, 5);
    record.I16(1).I32(id).I16(type).Raw(value).I32(-1);
    return record;
  }
  static std::string Shown(CFieldForm& form, int id) {
    // Starts empty, so a field that writes nothing gives "" and not stray bytes.
    char text[40] = "";
    form.GetFieldText(id, nullptr, nullptr, text, sizeof text, nullptr);
    return text;
  }
};

TEST_F(BlkDataRecordTest, AnIntegerFieldNeverTakesOrWritesANumberPastItsSixteenBits) {
  CFieldForm& form = AddFieldForm();
  const struct {
    int value;
    bool refused;
  } cases[] = {{70000, true}, {-32769, true}, {32767, false}, {-32768, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Set anew for each case, so that a refused value can be told from one that was taken: after a
    // refusal the field must still hold 7.
    form.integer = 7;
    CBoxScript script;
    // An answer is queued just for the refused values. That none is left afterwards proves the
    // message box was really shown.
    if (c.refused) script.Answer(1);
    form.integer.SetValue(c.value);
    EXPECT_FALSE(script.AnswersLeft());
    ASSERT_EQ(script.Asked().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(script.Asked()[0], "Talet " + std::to_string(c.value) +
                                       " ryms inte i fältet (högst 32767). Fältet behåller sitt tidigare värde.");
    }
    EXPECT_EQ(int(form.integer), c.refused ? 7 : c.value);
  }
  // A long bound as an integer field passes the integer's setter: its record is written at the nearest end.
  form.account.Bind(&form, kIntId + 1, 0, kBlkInt, 100);
  form.account = 70000;
  const std::string written = WrittenBytes([&](CPCacheFile& file) { EXPECT_EQ(form.Save(file), 1); });
  // FF 7F is 32767 with the low byte first, and the 00 after it says the value is not null. 70000
  // lies above the range, so it is written as 32767. The length 3 is given because the bytes
  // include a zero, which would otherwise end the string.
  EXPECT_NE(written.find(CRecordBytes().I32(kIntId + 1).I16(2).Raw(std::string("\xFF\x7F\x00", 3)).str()),
            std::string::npos);
}

TEST_F(BlkDataRecordTest, EveryTypeCodeWrittenAsTheFileHoldsIt) {
  CFieldForm& form = AddFieldForm();
  form.text.AssignText("Ab");
  form.integer = -2;
  // A null long is written as four zero bytes and a 1, where a field with a value has 0 in that
  // last byte.
  form.account.SetNull();
  form.whole.SetText("1234", ',', 0);
  // Amounts are stored with a decimal point and the field's own number of decimals, so "-1,5"
  // becomes "-1.500" in a field with three.
  form.rate3.SetText("-1,5", ',', 0);
  // "x" is no number, which leaves the field invalid. It is stored as "#", so that it reads back
  // invalid and not as zero or empty.
  form.rate4.SetText("x", ',', 0);
  form.check = 1;
  form.SetFieldStored(kCheck2Id, false);
  form.extra = "XY";

  // The count 11 includes the field that is not stored, which still takes up an entry with id 0
  // and type 0. A text's length counts its closing zero, so "Ab" has 3. The literal is split
  // before "Ab" because A and b are hex digits and would be read as part of the \x00 escape.
  const CRecordBytes expected = RecordHead(119, form.GetFormUid())
                              .I16(11)
                              .I32(kTextId).I16(1).Raw(std::string("\x03\x00" "Ab\x00", 5))
                              .I32(kIntId).I16(2).Raw(std::string("\xFE\xFF\x00", 3))
                              .I32(kLongId).I16(4).Raw(std::string("\x00\x00\x00\x00\x01", 5))
                              .I32(kDateId).I16(6).Text("")
                              .I32(kNum0Id).I16(8).Text("1234")
                              .I32(kNum2Id).I16(10).Text("")  // a CBlkNum2E never set
                              .I32(kNum3Id).I16(11).Text("-1.500")
                              .I32(kNum4Id).I16(12).Text("#")
                              .I32(kNum6Id).I16(14).Text("0.000000")
                              .I32(kCheckId).I16(15).Raw(std::string("\x01\x00", 2))
                              .I32(0).I16(0)  // not stored
                              .I32(-1)
                              .Raw("XY");
  EXPECT_EQ(WrittenBytes([&](CPCacheFile& file) { EXPECT_EQ(form.Save(file), 1); }), expected.str());

  CFieldForm& back = AddFieldForm();
  // The form's own part follows the end marker without a length, so the reading form is told to
  // expect the two bytes of "XY".
  back.extraLength = 2;
  back.SetFieldStored(kCheck2Id, false);
  // Differs from the 0 that form has, so a load that touched the field would be seen.
  back.check2 = 1;
  EXPECT_EQ(LoadRecord(back, expected.str(), 119), 1);
  EXPECT_EQ(back.text.GetString(), "Ab");
  EXPECT_EQ(int(back.integer), -2);
  EXPECT_TRUE(back.account.IsNull());
  EXPECT_TRUE(back.amount.IsNull()) << "an empty amount reads back empty";
  EXPECT_EQ(Shown(back, kNum0Id), "1 234");
  EXPECT_EQ(Shown(back, kNum3Id), "-1,50");
  EXPECT_FALSE(back.rate4.IsValid());
  EXPECT_EQ(back.check.GetValue(), 1);
  EXPECT_EQ(back.check2.GetValue(), 1) << "a field that is not stored keeps its value";
  EXPECT_EQ(back.GetFormUid(), form.GetFormUid());
  EXPECT_EQ(back.extra, "XY");
}

TEST_F(BlkDataRecordTest, AVersion22RecordHasNarrowIdsAndNoPageCount) {
  CFieldForm& form = AddFieldForm();
  // The head's last four numbers are the form's uid 9, then the parent's type 3, index 1 and uid
  // 4, as the checks below read them back. Ids and the end marker are 16 bits here, so loading
  // this as version 119 would take an id and its type code for one number.
  const CRecordBytes old = RecordHead(22, 9, 3, 1, 4)
                         .I16(2)
                         .I16(kTextId).I16(1).Text("Gammal")
                         .I16(kIntId).I16(2).Raw(std::string("\x05\x00\x00", 3))
                         .I16(-1);
  EXPECT_EQ(LoadRecord(form, old.str(), 22), 1);
  EXPECT_EQ(form.text.GetString(), "Gammal");
  EXPECT_EQ(int(form.integer), 5);
  EXPECT_EQ(form.GetFormUid(), 9);
  EXPECT_EQ(std::make_pair(form.GetParentType(), form.GetParentIndex()), std::make_pair(3, 1));
  EXPECT_EQ(form.GetParentUid(), 4);
  EXPECT_EQ(Warnings(), "");
}

TEST_F(BlkDataRecordTest, StoredValuesOfAnotherTypeAreConverted) {
  struct Case {
    int id;
    // The type code in the file, which differs from that of the field. It decides how many bytes
    // the value has, so it must be followed even when the field is of another type.
    int storedType;
    std::string value;
    const char* shown;
  };
  // A stored amount "12" gets the two decimals of its new field, "12,00". A long's 42 takes four
  // bytes and a null byte, and reaches the integer field as "42". A date turns a check box round:
  // a valid one gives "N", an empty one "J".
  const Case cases[] = {
      {kNum2Id, 8, CRecordBytes().Text("12").str(), "12,00"},
      {kCheckId, 1, CRecordBytes().Text("x").str(), "J"},
      {kCheckId, 6, CRecordBytes().Text("2011-12-31").str(), "N"},  // a valid date unticks
      {kCheckId, 6, CRecordBytes().Text("").str(), "J"},
      {kTextId, 15, CRecordBytes().I16(1).str(), "J"},
      {kIntId, 4, CRecordBytes().I32(42).Raw(std::string(1, '\0')).str(), "42"},
      {kLongId, 5, CRecordBytes().I32(7).Raw(std::string(1, '\0')).str(), "7"},
      {kNum0Id, 2, CRecordBytes().I16(-3).Raw(std::string(1, '\0')).str(), "-3"},
      {kDateId, 1, CRecordBytes().Text("2012-01-31").str(), "2012-01-31"},
      {kTextId, 3, "", "unchanged"},  // a code without a value of its own is dropped
  };
  for (const Case& c : cases) {
    // A new form for each case, so no value from an earlier conversion can pass for the expected
    // one.
    CFieldForm& form = AddFieldForm();
    form.text.AssignText("unchanged");
    // The result is 1 even for type 3, whose entry is dropped: it has no value bytes, so the end
    // marker follows straight after the code.
    EXPECT_EQ(LoadRecord(form, OneField(c.id, c.storedType, c.value).str(), 119), 1) << c.shown;
    EXPECT_EQ(Shown(form, c.id), c.shown) << c.storedType << " into " << c.id;
  }
}

TEST_F(BlkDataRecordTest, DamagedRecordsKeepTheFieldsReadBefore) {
  CFieldForm& form = AddFieldForm();
  // A 5 stands where the end marker -1 belongs. Load returns 0, but the text read before it stays
  // in the field.
  const CRecordBytes missingMarker = RecordHead(119, 5).I16(1).I32(kTextId).I16(1).Text("Ab").I32(5);
  EXPECT_EQ(LoadRecord(form, missingMarker.str(), 119), 0);
  EXPECT_EQ(form.text.GetString(), "Ab");
  EXPECT_EQ(Warnings(), "Datafel på blankett i 'blkdata.bin'.\n");

  CRecordBytes tooLong = RecordHead(119, 5);
  // All 5001 bytes and the end marker are there, so it is the length itself that makes the load
  // fail.
  tooLong.I16(1).I32(kTextId).I16(1).I16(5001).Zeros(5001).I32(-1);
  EXPECT_EQ(LoadRecord(form, tooLong.str(), 119), 0);
  EXPECT_EQ(Warnings(), "Kan ej läsa blankettdata från fil.\n");

  // The count promises more entries than the file holds: the bytes after its end are not taken for values.
  CFieldForm& cut = AddFieldForm();
  const CRecordBytes endsEarly = RecordHead(119, 5).I16(3).I32(kIntId).I16(2).Raw(std::string("\x07\x00\x00", 3));
  // One entry of the promised three is there. The integer keeps its 7 and the result is 0. A new
  // form is needed, because the first one still holds "Ab" and the text must be seen to stay
  // empty.
  EXPECT_EQ(LoadRecord(cut, endsEarly.str(), 119), 0);
  EXPECT_EQ(int(cut.integer), 7);
  EXPECT_EQ(cut.text.GetString(), "");
}

}  // namespace
