// The closing check's proposals: the text that the check's page shows in "Åtgärdsförslag för markerad rad" for a
// finding, by the finding's help-text id in the program's string table.

#include "closing/checks/ccheck.h"
#include "platform/base/resources.h"

namespace {

const StringResource kCheckHelpTexts[] = {
    {59742, "Normalt finns det endast behov av en version av denna bilaga i ett fjolmar. Kontrollera att alla "
           "bilagorna ska användas för fjolmaret."},
    {59743, "Du använder bilagan Löneskatt-/avkastningsskatt, brutet år. Fjolmaret har kalenderår som räkenskapsår "
           "och då ska du använda dig av bilagan Löneskatt-/avkastningsskatt, kalenderår istället."},
    {59744, "Du använder bilagan Löneskatt-/avkastningsskatt, kalenderår. Fjolmaret har brutet räkenskapsår och då "
           "ska du använda dig av bilagan Löneskatt-/avkastningsskatt, brutet räkenskapsår istället."},
    {60238, "Gå till balans- och resultaträkningsmallen och välj Urval Alla så att alla mappar i mallen visas. "
           "Kontrollera så att det inte finns flera rubriker på olika nivåer med samma baskonto. På rubrikrader kan "
           "man inte ange baskonto. Kontrollera att inga baskonton finns angivna på rubrikrader."},
    {61137, "Alla resultaträkningsrader med saldo bör ha en huvudbilaga. För att skapa huvudbilagan trycker du på Ny "
           "när du står i bilageträdet. Välj huvudbilaga resultaträkning och kyssa för den huvudbilaga du vill skapa."},
    {61150, "Kontrollera att alla uppgifter är rätt på bilagan. Om bilagan har rätt innehåll kan skillnaden bokas på "
           "en fjolmarstransaktion. Detta gör du genom att trycka på knappen Föreslå transaktion."},
    {61151, "Kontonummer bör alltid anges på bilagan. Komplettera därför bilagan med rätt kontonummer."},
    {61152, "Alla konton med saldon måste vara kopplade till ett baskonto. Kopplingarna gör du i kopplingstabellen "
           "genom att du trycker på Gå till nästa okopplade och kopplar alla använda konton."},
    {61153, "Alla balansräkningsrader med saldo bör ha en huvudbilaga. För att skapa huvudbilagan trycker du på Ny "
           "när du står i bilageträdet. Välj huvudbilaga balansräkning och kyssa för den huvudbilaga du vill skapa. "
           "Om bilagan finns men saknar konto markerar du bilagan och väljer Ändra och markerar i rätt bilaga i "
           "listan."},
    {61154, "En avrundningsdifferens bör alltid placeras på en balans-/resultaträkningsrad. Avrundningsdifferensen "
           "placeras i Balansräkningsmallen. Tryck på Avr.diff och välj de rader som avrundningsdifferensen ska "
           "placeras på."},
    {61155, "En avrundningsdifferens bör alltid placeras på en balans-/resultaträkningsrad. Avrundningsdifferensen "
           "placeras i Resultaträkningsmallen. Tryck på Avr.diff och välj de rader som avrundningsdifferensen ska "
           "placeras på."},
    {61156, "Du kan antingen klicka på ikonen Resultat och där välja att boka resultatet genom att klicka på knappen "
           "Boka resultat. Du kan också gå till fjolmarstransaktionerna och välja knappen Boka årets resultat där."},
    {61157, "Markera noten i trädet och tryck på Ändra dokument. Du väljer att koppla noten till en "
           "balans-/resultaträkningsrad genom att tryck på Koppla och markera rätt rad/rader i listan."},
    {61159, "Kontrollera de inlästa saldona i kontoplanen eller kontosammanställningen. Uppdatera vid behov saldon "
           "från en ny SIE-fil. Boka årets resultat om detta inte är uppbokat."},
    {61161, "För att beloppen på bilagan ska kunna hanteras rätt måste datumet som du anger i kolumnen Datum finnas "
           "inom det aktuella räkenskapsåret. Gå till bilagan och ändra datumet."},
    {61162, "Differensen kan uppstå av olika anledningar. Kontrollera att rätt värden är inlagda i noten. "
           "Kontrollera också de aktuella kontona på balans-/resultaträkningsraden är rätt kopplade i "
           "kopplingstabellen och därmed ligger rätt i balans- och resultaträkningen. Differens kan också uppstå "
           "beroende på hur en avrundningsdifferens är placeras i balans- och resultaträkningen."},
    {61164, "Ovanstående bilagor ingår ej i fjolmarskontrollen. Kontrollera därför uppgifterna på bilagan manuellt."},
    {61165, "Ett baskonto kan bara förekomma en gång i balans- och resultaträkningsmallen. Baskontot plockas bort "
           "från den felaktiga raden i baskontotintervallet genom att du markerar raden och väljer Ändra."},
    {61166, "Alla konton med saldon måste finnas på en rad i balans- och resultaträkningsmallen. Gå till den rad i "
           "balans- eller resultaträkningsmallen där baskontot ska placeras och markera Ändra. Ange i fältet det "
           "baskonto som ska tillhöra denna rad."},
    {61167, "Kontrollera de inlästa saldona i kontoplanen eller kontosammanställningen och gör nödvändiga ändringar."},
    {61171, "Ett baskonto kan bara förekomma en gång i balans- och resultaträkningsmallen. Baskontot plockas bort "
           "från den felaktiga raden i baskontotintervallet genom att du markerar raden och väljer Ändra."},
    {61177, "Alla belopp måste vara fördelade i resultaträkningsmallen för funktionsindelad resultaträkning. Gå till "
           "mallen och fördela alla belopp. Det finns en beloppskontroll i mallen där du kan kontrollera att allt är "
           "fördelat."},
    {61180, "Välj knappen Kontrollera i Kopplingstabellen. Välj Ändra och koppla kontot till rätt baskonto."},
    {61182, "Markera rad i balansräkningen ändra raden."},
    {61537, "Kontrollera att alla uppgifter är rätt på bilagan i kolumnen för föregående år."},
    {61554, "Bilagan kan skapas under huvudbilaga Skattefordringar, Skatteskulder och Periodiseringsfonder. Välj Ny "
           "och Underbilaga. Markera bilagan Skattepliktig schablonintäkt på periodiseringsfond och sedan OK."},
    {61557, "Välj gå till och se till att transaktionen balanserar"},
    {61558, "Du använder bilagan Övriga skattemässiga justeringar handelsbolag (dekl). Företaget är ett aktiebolag "
           "och då ska du använda dig av bilagan Övriga skattemässiga justeringar aktiebolag (dekl) istället."},
    {61559, "Du använder bilagan Övriga skattemässiga justeringar aktiebolag (dekl). Företaget är ett handelsbolag "
           "och då ska du använda dig av bilagan Övriga skattemässiga justeringar handelsbolag (dekl) istället."},
    {61562, "Saldot på kontot i huvudboken avviker mot beräknat saldo för deklarationspost på bilagan, kontrollera "
           "att rätt belopp förs över till inkomstdeklarationen."},
    {61563, "Använd konto 8811 Avsättning till periodiseringsfond och konto 8819 Återföring från periodiseringsfond."},
    {61564, "Gå igenom listan med kontroller och välj de kontroller som ska göras i fjolmaret. Stöd för dig som ska "
           "följa Reko i ditt fjolmarsarbete. Om du inte använder åtgärder/kontroller kan du bortse från varningen "
           "eller klarmarkera den."},
    {61565, "Gå igenom listan med kontroller och välj de kontroller som ska göras i fjolmaret. Stöd för dig som ska "
           "följa Reko i ditt fjolmarsarbete. Om du inte använder åtgärder/kontroller kan du bortse från varningen "
           "eller klarmarkera den."},
    {61566, "Välj de kontroller som utförts på den aktuella balansposten och skriv kommentarer till balansposten. Om "
           "du inte använder åtgärder/kontroller kan du bortse från varningen eller klarmarkera den."},
    {61567, "Kontrollera bilagorna för Skatteskuld/Skattefordran"},
    {61577, "Stäm av att saldo som överförs från beräkningsbilgan Fora stämmer med överförda saldo på "
           "beräkningsbilagan för särskild löneskatt.\r\nTryck på knappen \"Föreslå\" på beräkningsbilagan för "
           "särskild löneskatt för att kontrollera att senaste ändring på Fora bilagan har förts över till bilagan."},
    {61578, "Kontrollera värdet på tidigare års outnyttjade underskott på bilagorna."},
    {61579, "Saldot på kontot i huvudboken avviker mot beräknat saldo för saldot på bilagan."},
    {61580, "Årets avsättning till periodiseringsfond är större än maximal avsättning"},
    {61800, "Fyll i obligatoriska uppgifter för samordnare, påskrivande revisor och styrelseledamot som signerar "
           "årsredovisningen. Elektronisk inlämning kan inte göras utan fullständiga uppgifter."},
    {61810, "Ort, datum och datum (för revisionsberättelsens inlämnade) måste alltid fyllas i för att du ska kunna "
           "lämna årsredovisningen elektroniskt till Bolagsverket."},
    {61811, "Ett kreditsaldo på ett fordringskonto är en skuld till motparten och ska inte redovisas som en negativ "
           "tillgång. Kontrollera bokföringen av kontot. Är saldot rätt kopplar du kontot till en skuldrad, till "
           "exempel Övriga skulder eller Upplupna kostnader och förutbetalda intäkter, i kopplingstabellen."},
    {61812, "Resultatet från ett tidigare år står kvar på kontot för årets resultat. Balansräkningen visar det som "
           "balanserat resultat, men i bokföringen ska det föras till balanserat resultat enligt årsstämmans beslut "
           "om resultatdisposition. Boka omföringen och läs in saldona på nytt."},
};
const CStringTableRegistration kCheckHelpTextRegistration("Fjolmar2012", kCheckHelpTexts);

}  // namespace

CString CCheck::GetHelpText() const {
  const char* text = helpTextId > 0 ? FindStringResource(GetResourceModule(), UINT(helpTextId)) : nullptr;
  return text ? CString(text) : CString();
}
