#include "closing/appendices/sheets/blk071.h"

IMPLEMENT_DYNAMIC(CStockCertificate, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk071, CStockCertificate)
IMPLEMENT_DYNCREATE(CBlk076, CStockCertificate)

namespace {

constexpr int kHeaderAccount = 60;
constexpr char kSignatureLine[] = "________________________________________";
constexpr char kNamePlaceholder[] = "/Namn/";

constexpr char kValuationNumbering[] = "1.\r\n\r\n\r\n2.\r\n\r\n3.\r\n\r\n\r\n4.\r\n\r\n\r\n\r\n5.";
constexpr char kValuationDeclaration[] =
    "att varje varupost upptagits till det lägsta av följande värden:\r\n"
    "anskaffnings- eller verkligt värde,\r\n"
    "\r\n"
    "att de i lagret ingående varorna ansetts vara de senast anskaffade eller tillverkade "
    "(\"först-in-först-ut\"),\r\n"
    "\r\n"
    "att för varor, som åsatts försäljningspris eller som värderats efter annan än under punkt 1 angiven metod,\r\n"
    "grunderna för omräkning till anskaffningspris angivits i lagerspecifikationen,\r\n"
    "\r\n"
    "att de varor, som av oss framställts eller bearbetats, upptagits till de direkta tillverkningskostnaderna\r\n"
    "(materialkostnader och arbetslöner) ökade med de indirekta kostnaderna och att för sistnämnda\r\n"
    "kostnader grunderna för beräkning angivits i lagerspecifikationen,\r\n"
    "\r\n"
    "att när varorna har värderats enligt alternativregeln värdet inte understiger 97% av det samlade\r\n"
    "anskaffningsvärdet.";

constexpr char kCountNumbering[] = "3.\r\n\r\n4.\r\n\r\n5.\r\n\r\n6.\r\n\r\n7.";
constexpr char kCountDeclaration[] =
    "att de inventerade varorna är avsedda för omsättning eller förbrukning i rörelsen,\r\n"
    "\r\n"
    "att vid inventeringen icke någon lagertillgång uppsåtligen undantagits,\r\n"
    "\r\n"
    "att de i lagerspecifikationerna angivna kvantiteterna är riktigt upptagna,\r\n"
    "\r\n"
    "att vederbörliga inventeringsintyg anskaffats för på annan ort lagrade varor samt\r\n"
    "\r\n"
    "att hänsyn tagits till ankommande och utgående varor.";

const char* const kInitialHeads[9] = {"Inventerat", "lagervärde", "", "Avdrag för", "verklig",
                                      "inkurans",   "Bokfört",    "lagervärde", ""};
// A total stays empty until a cell of its column holds a value.
void AddIfNotNull(CBlkNum2E& total, const CNum2& value) {
  if (!value.IsNull()) total = static_cast<const CNum2&>(total) + value;
}

const char* const kInitialKinds[3] = {"Råvaror och förnödenheter", "Varor under tillverkning",
                                      "Färdiga varor och handelsvaror"};

}  // namespace

void CStockCertificate::BindSignatures(int firstLine, int secondLine, int firstName, int secondName) {
  numbering_.Bind(this, kNumbering, 0, kBlkText, 99999999);
  declaration_.Bind(this, kDeclaration, 0, kBlkText, 99999999);
  twoSignatures_.Bind(this, kTwoSignatures, 0, kBlkCheck, 50);
  firstLine_.Bind(this, firstLine, 0, kBlkText, 50);
  secondLine_.Bind(this, secondLine, 0, kBlkText, 50);
  firstName_.Bind(this, firstName, 0, kBlkText, 50);
  secondName_.Bind(this, secondName, 0, kBlkText, 50);
  firstName_.AssignText(kNamePlaceholder);
  firstLine_.AssignText(kSignatureLine);
  twoSignatures_ = 0;
}

void CStockCertificate::UpdateSecondSignature() {
  const bool two = twoSignatures_.GetValue() != 0;
  if (two) {
    secondLine_.AssignText(kSignatureLine);
    if (secondName_.IsEmpty()) secondName_.AssignText(kNamePlaceholder);
  } else {
    secondLine_.Empty();
    secondName_.Empty();
  }
  EnableField(secondName_.GetFieldId(), two);
  EnableField(secondLine_.GetFieldId(), two);
}

void CStockCertificate::CheckHeaderAccount(int group, int fieldId) {
  const bool full = group == 0 && fieldId == 0 && GetHeaderAccountNumber() != 0;
  if (full || fieldId == kHeaderAccount) CheckAccountField(kHeaderAccount);
}

CBlk071::CBlk071() {
  SetFormType(kBlk071Type);
  stockDate_.Bind(this, 99, 0, kBlkDate, 99999999);
  for (int i = 0; i < 9; ++i) heads_[size_t(i)].Bind(this, 101 + i, 0, kBlkText, 50);
  for (int i = 0; i < kRows; ++i) {
    const size_t r = size_t(i);
    kinds_[r].Bind(this, kKind + i, 0, kBlkText, 50);
    counted_[r].Bind(this, kCounted + i, 0, kBlkNum2, 99999999);
    deduction_[r].Bind(this, kDeduction + i, 0, kBlkNum2, 99999999);
    booked_[r].Bind(this, kBooked + i, 0, kBlkNum2, 99999999);
  }
  countedTotal_.Bind(this, kTotals[0], 0, kBlkNum2, 99999999);
  deductionTotal_.Bind(this, kTotals[1], 0, kBlkNum2, 99999999);
  bookedTotal_.Bind(this, kTotals[2], 0, kBlkNum2, 99999999);
  certifiedDate_.Bind(this, 117, 0, kBlkDate, 99999999);
  place_.Bind(this, 119, 0, kBlkText, 50);
  signedDate_.Bind(this, 118, 0, kBlkDate, 99999999);
  BindSignatures(1501, 1502, 120, 121);
  for (int i = 0; i < 4; ++i) unshown_[size_t(i)].Bind(this, 2001 + i, 0, kBlkText, 99999999);
  for (int i = 0; i < 9; ++i) heads_[size_t(i)].AssignText(kInitialHeads[i]);
  for (int i = 0; i < 3; ++i) kinds_[size_t(i)].AssignText(kInitialKinds[i]);
  SetDeclarationTexts();
  UpdateSecondSignature();
}

void CBlk071::SetDeclarationTexts() {
  numbering_.AssignText(kValuationNumbering);
  declaration_.AssignText(kValuationDeclaration);
}

void CBlk071::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  for (CBlkNum2E* total : {&countedTotal_, &deductionTotal_, &bookedTotal_}) total->SetNull();
  for (size_t r = 0; r < size_t(kRows); ++r) {
    // A booked value of exactly 0 shows empty and is not counted.
    booked_[r] = counted_[r] - deduction_[r];
    if (booked_[r] == CNum2()) booked_[r].SetNull();
    AddIfNotNull(countedTotal_, counted_[r]);
    AddIfNotNull(deductionTotal_, deduction_[r]);
    AddIfNotNull(bookedTotal_, booked_[r]);
  }
  UpdateSecondSignature();
}

void CBlk071::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkDate* date : {&stockDate_, &certifiedDate_, &signedDate_}) *date = "";
  for (size_t r = 0; r < size_t(kRows); ++r)
    for (CBlkNum2E* amount : {&counted_[r], &deduction_[r], &booked_[r]}) amount->SetNull();
  for (CBlkNum2E* total : {&countedTotal_, &deductionTotal_, &bookedTotal_}) total->SetNull();
  SetDeclarationTexts();
  place_.Empty();
  firstName_.Empty();
  secondName_.Empty();
}

CBlk076::CBlk076() {
  SetFormType(kBlk076Type);
  stockDate_.Bind(this, 120, 0, kBlkDate, 50);
  countBegun_.Bind(this, 130, 0, kBlkDate, 50);
  countEnded_.Bind(this, 140, 0, kBlkDate, 50);
  place_.Bind(this, 150, 0, kBlkText, 50);
  signedDate_.Bind(this, 160, 0, kBlkDate, 99999999);
  BindSignatures(170, 180, 190, 200);
  SetDeclarationTexts();
  UpdateSecondSignature();
}

void CBlk076::SetDeclarationTexts() {
  numbering_.AssignText(kCountNumbering);
  declaration_.AssignText(kCountDeclaration);
}

void CBlk076::Calculate(int group, int fieldId) {
  CheckHeaderAccount(group, fieldId);
  UpdateSecondSignature();
}

void CBlk076::ClearValues() {
  CBlkData2::ClearValues();
  place_.Empty();
  firstName_.Empty();
  secondName_.Empty();
  for (CBlkDate* date : {&signedDate_, &stockDate_, &countBegun_, &countEnded_}) *date = "";
  SetDeclarationTexts();
}
