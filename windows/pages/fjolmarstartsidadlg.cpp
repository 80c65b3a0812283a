#include "windows/pages/fjolmarstartsidadlg.h"

#include "closing/document/file/bokfdata.h"
#include "windows/pages/startpagetemplates.h"

namespace {

const DialogItemTemplate kFjolmarstartsidadlgItems[] = {
    {WC_STATIC, "Förstasida", IDC_TITLETEXT, 82, 7, 33, 8, kStartHiddenTitle},
    {WC_STATIC, "{fss20b:Fjolmar}", -1, 7, 7, 218, 22, kStartText},
    {WC_BUTTON, "s_CC_FJOLMAR:", IDC_START_PICTURE, 378, 7, 47, 44, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Fjolmarsbilagor}", 1764, 7, 60, 218, 8, kStartText},
    {WC_STATIC, "Att göra ett fjolmar handlar främst om att avstämma och värdera posterna i balansräkningen och "
                "resultaträkningen. Detta gör du med", -1, 7, 74, 418, 8, kStartText},
    {WC_STATIC, "hjälp av de fjolmarsbilagor som finns inlagda i Zelko Fjolmar. Programmet lägger automatiskt upp en "
                "huvudbilaga i bilageträdet för", -1, 7, 82, 407, 8, kStartText},
    {WC_STATIC, "varje balans- och resultaträkningsrad. Klicka på Ny för att skapa en ny bilaga.", -1, 7, 90, 418, 8,
     kStartText},
    {WC_STATIC, "{fss14bUcAB:Generella åtgärder, Reko}", 8073, 7, 114, 218, 8, kStartText},
    {WC_STATIC, "Till arbetet med fjolmaret och årsredovisningen finns det i programmet möjlighet att ange vilka "
                "typer av generella kontroller och ", -1, 7, 129, 418, 8, kStartText},
    {WC_STATIC, "avstämningar som bör göras. Det underlättar även för den kontrollerande revisorn att på ett enkelt "
                "sätt se att den som upprättat", -1, 7, 138, 398, 8, kStartText},
    {WC_STATIC, "fjolmaret har gjort det man anser vara lämpliga kontroller för de olika posterna.", -1, 7, 146, 418,
     8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Fjolmarstransaktioner}", 8095, 7, 169, 218, 8, kStartText},
    {WC_STATIC, "Du har möjlighet att göra fjolmarstransaktioner när du arbetar i Zelko Fjolmar. De påverkar endast "
                "saldona i fjolmarsprogrammet, så du måste göra en överföring av transaktionerna till ditt "
                "ekonomiprogram när arbetet med dessa är klart.", -1, 7, 185, 418, 16, kStartText},
    {WC_STATIC, "{b:Status:}", -1, 7, 206, 34, 8, kStartText},
    {WC_STATIC, "#", IDC_START_STATUS, 45, 206, 289, 8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Kontosammanställning}", 1691, 7, 231, 218, 8, kStartText},
    {WC_STATIC, "Kontosammanställningen visar statusen för varje konto i kontoplanen. Du ser saldobalansen, bokförda "
                "belopp i debet och kredit genom fjolmarstransaktioner, utgående saldo, utgående saldo föregående "
                "år, samt om kontot är avstämt/värderat genom klarmarkering.", -1, 7, 246, 418, 24, kStartText},
    {WC_BUTTON, "s_CC_KAXOLOGO:", IDC_START_LOGO, 378, 320, 129, 25, kStartPicture},
};
const DialogTemplate kFjolmarstartsidadlgTemplate{int(IDD_FJOLMAR_START), kStartPageStyle, 0, 0, 0, kStartPageWidth, kStartPageHeight,
                               "", "MS Sans Serif", 8, kFjolmarstartsidadlgItems, nullptr};
const CDialogTemplateRegistration kFjolmarstartsidadlgRegistration("Fjolmar2012", kFjolmarstartsidadlgTemplate);

const StartPageLink kFjolmarstartsidadlgLinks[] = {{1691, 12006}, {1764, 12002}, {8073, 12004}, {8095, 12003}, {-1, 0}};

}  // namespace

CString ClosingTransactionExportText(const CString& sieDate, const CString& sieUser, const CString& directDate,
                                     const CString& directUser) {
  CString text;
  if (sieUser.IsEmpty() && directUser.IsEmpty())
    text = "Ingen export av fjolmarstransaktioner har gjorts.";
  else if (!directUser.IsEmpty())
    text.Format("Export av fjolmarstransaktioner gjordes %s av %s direkt till bokföring.", directDate.c_str(),
                directUser.c_str());
  else
    text.Format("Export av fjolmarstransaktioner gjordes %s av %s till SIE-fil.", sieDate.c_str(), sieUser.c_str());
  return text;
}

IMPLEMENT_DYNAMIC(CFjolmarStartSidaDlg, CStartPageBase)

CFjolmarStartSidaDlg::CFjolmarStartSidaDlg() : CStartPageBase(IDD_FJOLMAR_START, kFjolmarstartsidadlgLinks, nullptr, true) {}

void CFjolmarStartSidaDlg::Refresh() {
  CBokfData* document = GetBokfData();
  if (!document) return;
  auto stamp = [document](int index) { return CString(static_cast<const char*>(document->statusTexts[index])); };
  SetText(IDC_START_STATUS, ClosingTransactionExportText(stamp(kStatusSieExportDate), stamp(kStatusSieExportDate + 1),
                                                         stamp(kStatusVoucherExportDate),
                                                         stamp(kStatusVoucherExportDate + 1))
                                .c_str());
}
