#include "windows/pages/arsredostartsidadlg.h"

#include "framework/services/shellhelpers.h"
#include "windows/pages/startpagetemplates.h"

namespace {

const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Förstasida", IDC_TITLETEXT, 7, 7, 33, 8, kStartHiddenTitle},
    {WC_STATIC, "{fss20b:Årsredovisning}", -1, 7, 7, 285, 22, kStartText},
    {WC_BUTTON, "s_CC_ARSREDO:", IDC_START_PICTURE, 378, 7, 47, 44, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Årsredovisning}", 8132, 7, 60, 218, 8, kStartText},
    {WC_STATIC, "När du är klar med ditt fjolmar upprättar du årsredovisningen enligt någon av programmets mallar "
                "eller din egen mall.\nDu kan också skapa en årsredovisning som kan skickas in elektroniskt till "
                "Bolagsverket.", -1, 7, 76, 418, 16, kStartText},
    {WC_STATIC, "När du ska göra årsfjolmar för nästa år kan du välja att basera fjolmaret på föregående år, så att "
                "alla mallar du valt detta år överförs till det nya fjolmaret. ", -1, 7, 97, 418, 16, kStartText},
    {WC_STATIC, "{fss14bUcAB:Åtgärder för årsredovisning, Reko}", 8133, 7, 127, 218, 8, kStartText},
    {WC_STATIC, "Här kan du välja in relevanta åtgärdspunkter som stöd för ditt arbete med årsredovisningen.", -1, 7,
     142, 418, 8, kStartText},
    {WC_STATIC, "Åtgärdspunkterna är anpassade till Reko.", -1, 8, 151, 418, 8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Snabblänk till fjolmarsrapport, FAR}", 8134, 7, 173, 260, 8, kStartText},
    {WC_STATIC, "Du som är medlem i FAR kan logga in på hemsidan där mall för fjolmarsrapport finns.", -1, 7, 188,
     418, 8, kStartText},
    {WC_STATIC, "Du behöver ha tillgång till inloggningsuppgifter för att få tillgång till mallarna.", -1, 7, 201,
     418, 8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Snabblänk till fjolmarsrapport, SRF}", 8136, 7, 223, 270, 8, kStartText},
    {WC_STATIC, "Du som är medlem i SRF kan logga in på hemsidan där mall för fjolmarsrapport finns.", -1, 7, 238,
     418, 8, kStartText},
    {WC_STATIC, "Du behöver ha tillgång till inloggningsuppgifter för att få tillgång till mallarna.", -1, 7, 251,
     418, 8, kStartText},
    {WC_BUTTON, "s_CC_KAXOLOGO:", IDC_START_LOGO, 378, 320, 129, 25, kStartPicture},
};
const DialogTemplate kTemplate{int(IDD_ARSREDO_START), kStartPageStyle, 0, 0, 0, kStartPageWidth, kStartPageHeight,
                               "", "MS Sans Serif", 8, kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

const StartPageLink kLinks[] = {{8132, 13002}, {8133, 13003}, {-1, 0}};

struct Site {
  int controlId;
  const char* address;
};
constexpr Site kSites[] = {{8134, "https://www.far.se/"}, {8136, "https://www.srfkonsult.se/"}};

}  // namespace

IMPLEMENT_DYNAMIC(CArsredoStartSidaDlg, CStartPageBase)

CArsredoStartSidaDlg::CArsredoStartSidaDlg() : CStartPageBase(IDD_ARSREDO_START, kLinks, nullptr, false) {}

bool CArsredoStartSidaDlg::OnOwnLink(int controlId) {
  for (const Site& site : kSites)
    if (site.controlId == controlId) {
      OpenUrl(site.address);
      return true;
    }
  return false;
}
