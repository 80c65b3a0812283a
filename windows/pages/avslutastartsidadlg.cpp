#include "windows/pages/avslutastartsidadlg.h"

#include "windows/pages/pageservices.h"
#include "windows/pages/startpagetemplates.h"

namespace {

const DialogItemTemplate kAvslutastartsidadlgItems[] = {
    {WC_STATIC, "Förstasida", IDC_TITLETEXT, 0, 0, 33, 8, kStartHiddenTitle},
    {WC_STATIC, "{fss20b:Färdigställ}", -1, 7, 7, 218, 22, kStartText},
    {WC_STATIC, "{fss14bUcAB:Fjolmarskontroll}", 1842, 7, 60, 218, 11, kStartText},
    {WC_STATIC, "När arbetet med fjolmar och årsredovisning börjar bli klart rekommenderar vi att du kör "
                "fjolmarskontrollen och rättar eventuella fel. Du", -1, 7, 75, 418, 8, kStartText},
    {WC_STATIC, "kan alltid när som helst köra kontrollen genom att använda knappen Fjolmarskontroll. Varningarna "
                "kan klarmarkeras men alla Fel", -1, 7, 83, 403, 8, kStartText},
    {WC_STATIC, "måste åtgärdas för att fjolmaret och årsredovisningen ska bli klart.", -1, 7, 91, 418, 8,
     kStartText},
    {WC_BUTTON, "s_CC_KONTROLL:", 2740, 7, 102, 17, 16, kStartPictureButton},
    {WC_STATIC, "####", IDC_START_CHECK, 37, 106, 259, 8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Lås && Exportera   }", 8096, 7, 130, 432, 15, kStartText},
    {WC_STATIC, "I detta val kan du på ett samlat och effektivt sätt utföra alla kommandon för att färdigställa "
                "ditt fjolmar.", -1, 7, 145, 418, 8, kStartText},
    {WC_STATIC, "När du låst ditt fjolmar och årsredovisning kan inga ändringar göras.", -1, 7, 153, 418, 8,
     kStartText},
    {WC_STATIC, "Det finns olika exporter som behöver göras bl. a export av bokföringstransaktioner till ditt "
                "ekonomiprogram, export av deklarationsuppgifter till Zelko Ferdal. Dessa exporter görs i "
                "Exportera.", -1, 7, 165, 418, 16, kStartText},
    {WC_STATIC, "Du har också möjlighet att skicka ditt fjolmar till din revisor/redovisningskonsult genom att "
                "använda dig av valet Skicka fjolmar.", -1, 7, 185, 418, 8, kStartText},
    {WC_BUTTON, "s_CC_AVSLUTA:", IDC_START_PICTURE, 378, 7, 47, 44, kStartPicture},
    {WC_BUTTON, "s_CC_KAXOLOGO:", IDC_START_LOGO, 378, 320, 129, 25, kStartPicture},
};
const DialogTemplate kAvslutastartsidadlgTemplate{int(IDD_AVSLUTA_START), kStartPageStyle, 0, 0, 0, kStartPageWidth, kStartPageHeight,
                               "", "MS Sans Serif", 8, kAvslutastartsidadlgItems, nullptr};
const CDialogTemplateRegistration kAvslutastartsidadlgRegistration("Fjolmar2012", kAvslutastartsidadlgTemplate);

const StartPageLink kAvslutastartsidadlgLinks[] = {{1842, 14002}, {8096, 14003}, {-1, 0}};
const StartPageLink kPictures[] = {{2740, 14002}, {-1, 0}};

}  // namespace

IMPLEMENT_DYNAMIC(CAvslutaStartSidaDlg, CStartPageBase)

CAvslutaStartSidaDlg::CAvslutaStartSidaDlg() : CStartPageBase(IDD_AVSLUTA_START, kAvslutastartsidadlgLinks, kPictures, true) {}

void CAvslutaStartSidaDlg::Refresh() { SetText(IDC_START_CHECK, ClosingCheckCountText().c_str()); }
