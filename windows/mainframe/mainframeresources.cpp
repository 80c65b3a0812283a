/*
 * Holds the main window's menus, keys, status texts and tool bar pictures as tables and drawing
 * code, and registers them with the resource module so that they can be loaded by id like ordinary
 * resources. EnsureMainFrameResources does the registering and has to run before the first such
 * load. The tool bar strip has no picture file: DrawToolbarStrip paints it once through
 * CStripPainter, picture by picture. The key table is also handed out directly by MainFrameKeys.
 * Command ids link the tables to each other and to the window's message map, so a changed id must
 * be changed in all of them.
 */
#include "windows/mainframe/mainframeresources.h"

#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/ui/messages.h"
#include "platform/ui/pictures.h"

namespace {

constexpr WORD kF2 = 0x71, kF11 = 0x7A;
// FVIRTKEY is part of every combination, so the letter in a row means the key itself, whatever
// Caps Lock says. Without it the value would be compared as a typed character, and the Shift and
// Ctrl flags would not count.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL, kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT, kAlt = FVIRTKEY | FALT;
constexpr BYTE kKey = FVIRTKEY, kShift = FVIRTKEY | FSHIFT, kCtrlAlt = FVIRTKEY | FCONTROL | FALT;

// The modifiers must match exactly, which lets Ctrl+B give 33110 and Ctrl+Shift+B give 33145.
// Several keys may give one command, as the three F1 rows do, but one key with the same modifiers
// can give only one command. The key names after the tab in kMenuBar are display text and bind
// nothing, so moving a key means changing both tables.
constexpr ACCEL kKeys[] = {
    // The frame's commands.
    {kCtrl, 'A', 32852}, {kCtrl, 'B', 33110}, {kCtrlShift, 'B', 33145}, {kCtrl, 'D', 33018},
    {kCtrlShift, 'F', 33144}, {kCtrl, 'G', 33111}, {kCtrlShift, 'G', 33158}, {kCtrl, 'H', 33143},
    {kCtrl, 'I', 33105}, {kCtrlAlt, 'I', 33064}, {kCtrl, 'J', 33106}, {kCtrl, 'K', 45001},
    {kCtrlAlt, 'K', 33113}, {kCtrl, 'O', 45008}, {kCtrl, 'P', 33141}, {kCtrlShift, 'P', 33056},
    {kCtrl, 'Q', 32853}, {kCtrlShift, 'S', 33146}, {kCtrl, 'T', 33122}, {kCtrl, 'Y', 33032},
    {kKey, kF2, 32803}, {kKey, kF11, 33117}, {kCtrl, VK_F6, 33003}, {kCtrl, VK_TAB, 33003},
    {kCtrlShift, VK_F6, 33002}, {kCtrlShift, VK_TAB, 33002}, {kCtrl, kKeyARing, 33053},
    {kCtrlShift, kKeyARing, 33115},
    // The page views' commands.
    {kCtrl, 'C', 57634}, {kCtrl, 'E', 45011}, {kAlt, 'E', 45018}, {kAlt, 'G', 45018}, {kCtrl, 'F', 45010},
    {kCtrl, 'L', 32802}, {kCtrl, 'M', 45009}, {kCtrl, 'N', 40800}, {kCtrl, 'R', 40803}, {kCtrl, 'S', 40804},
    {kCtrl, 'U', 45016}, {kCtrl, 'V', 57637}, {kCtrl, 'X', 57635}, {kCtrl, 'Z', 57643}, {kAlt, VK_BACK, 57643},
    {kCtrl, VK_DELETE, 505}, {kShift, VK_DELETE, 505}, {kCtrl, VK_INSERT, 506}, {kShift, VK_INSERT, 506},
    {kCtrl, VK_HOME, 40806}, {kCtrl, VK_PRIOR, 40807}, {kCtrl, VK_NEXT, 40808}, {kCtrl, VK_END, 40809},
    {kKey, VK_F1, 57670}, {kAlt, VK_F1, 57670}, {kShift, VK_F1, 57670}, {kKey, VK_F4, 1412}, {kShift, VK_F4, 1412},
    {kKey, VK_F8, 40772}, {kCtrl, kKeyODiaeresis, 33033}, {kCtrl, kKeyADiaeresis, 40801}, {kAlt, VK_RETURN, 33063},
    {FVIRTKEY | FALT | FSHIFT, VK_RETURN, 45003}, {kCtrl, VK_RETURN, 45014}, {kKey, VK_TAB, 40784},
    {kShift, VK_TAB, 40785},
};

// The first number is the depth, and the order of the rows makes the tree: a row belongs to the
// nearest row above it that is one level higher. "&Ta bort" at depth 1 thus becomes a popup with
// the three rows of depth 2 below it. Popups have no command id, so a key shown on one, such as
// Ctrl+Skift+S on "S&tart", works through its own command in kKeys. The table holds the items of
// both start modes, 33067 and 33133 as well as 33090; ApplyStartModeToFileMenu sorts them out
// afterwards. "&&" shows a plain "&".
constexpr MenuTemplateItem kMenuBar[] = {
    {0, "&Arkiv"},
    {1, "&Nytt fjolmar...|BTNNEW", 33062},
    {1, "&Öppna fjolmar...|BTNOPEN", 33061},
    {1, "&Ta bort"},
    {2, "Ta bort &fjolmar...", 33083},
    {2, "Ta bort &årsredovisning", 33123},
    {2, "Ta bort &företag...", 33133},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Import"},
    {2, "Uppdatera saldo från Zelko &Vendra/Pellor/Mivox...", 33039},
    {2, "&Uppdatera saldo från SIE-fil...", 33040},
    {2, "Årsredovisningsmall &från fil...", 33036},
    {2, "&Importera från Zelko Tessmo...", 33076},
    {2, "&Balans-/Resultaträkningsmall från fil...", 33093},
    {2, "&Åtgärder från fil...", 33131},
    {2, "&Kund- && levreskontra från Zelko Vendra/Mivox...", 33153},
    {1, "&Export"},
    {2, "&Saldon till SIE 1...", 32886},
    {2, "", 0, MF_SEPARATOR},
    {2, "&Visa bevakningsaktivitet i Zelko Ombudsnav", 33088},
    {2, "Bokföringsorder till Zelko &Vendra/Pellor/Mivox...", 33041},
    {2, "Bokförings&order till SIE-fil...", 33042},
    {2, "Revisionsunderlag till Zelko &Kortemo...", 33044},
    {2, "&Export till Zelko Ferdal/Lunvik/Presko...", 33067},
    {2, "Export till Zelko Ferdal/&Lunvik/Presko...", 33090},
    {2, "", 0, MF_SEPARATOR},
    {2, "Lämna in Årsredovisning elektroniskt till Bolagsverket...", 33155},
    {2, "&Årsredovisning till textfil...", 33034},
    {2, "Årsredovisningsmall till &fil...", 33035},
    {2, "&Balans-/Resultaträkningsmall till fil...", 33092},
    {2, "Å&tgärder till fil...", 33124},
    {1, "S&kicka fjolmar...", 33084},
    {1, "Ta e&mot fjolmar...", 33085},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Utskriftscentral...\tCtrl+Skift+P|PRINTCENTRALBTN", 33056},
    {1, "&Skrivarinställningar...", 57606},
    {1, "S&äkerhetskopiering"},
    {2, "&Säkerhetskopiera...", 33086},
    {2, "&Återställ säkerhetskopia...", 33087},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Programinställningar...", 33057},
    {1, "Upp&datera"},
    {2, "&Procentsatser via internet", 33066},
    {2, "&Mallar (ÅR, BR och RR) via internet", 33096},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Avsluta", 57665},
    {0, "Ar&beta med"},
    {1, "&Startsida\tF2", 32803},
    {1, "S&tart\tCtrl+Skift+S"},
    {2, "&Förstasida", 33101},
    {2, "&Grunduppgifter", 33102},
    {2, "Grunduppgifter &årsredovisning", 33103},
    {2, "&Kontoplan och saldon\tCtrl+A", 33104},
    {2, "&Balansräkningsmall\tCtrl+I", 33105},
    {2, "&Resultaträkningsmall\tCtrl+J", 33106},
    {2, "Kopplings&tabell\tCtrl+Q", 32853},
    {1, "&Fjolmar\tCtrl+Skift+B"},
    {2, "&Förstasida", 33109},
    {2, "&Bilagor", 33110},
    {2, "&Generella åtgärder, Reko\tCtrl+G", 33111},
    {2, "Fjolmars&transaktioner\tCtrl+T", 33122},
    {2, "&Kontosammanställning\tCtrl+Alt+K", 33113},
    {1, "&Årsredovisning\tCtrl+Skift+Å"},
    {2, "&Förstasida", 33114},
    {2, "&Årsredovisning\tCtrl+Skift+Å", 33115},
    {2, "Åt&gärder årsredovisning, Reko\tCtrl+Skift+G", 33158},
    {2, "Hämta fjolmarsrapport från F&ar", 33159},
    {2, "Hämta fjolmarsrapport från &SRF", 33160},
    {1, "&Färdigställ\tCtrl+Skift+F"},
    {2, "&Förstasida", 33116},
    {2, "&Fjolmarskontroll\tF11|KONTROLL", 33117},
    {2, "&Lås && Exportera", 33119},
    {0, "&Kommando"},
    {1, "&Skapa... \tCtrl+N", 40800},
    {1, "&Ändra uppgifter...\tCtrl+Ä", 40801},
    {1, "&Ta bort \tCtrl+R", 40803},
    {1, "", 0, MF_SEPARATOR},
    {1, "Lägg till si&da", 33047},
    {1, "Ta &bort sida", 33048},
    {1, "", 0, MF_SEPARATOR},
    {1, "Välj &konto...\tCtrl+K", 45001},
    {1, "Sk&apa konto...\tCtrl+Y", 33032},
    {1, "", 0, MF_SEPARATOR},
    {1, "Visa ko&nto\tCtrl+D|VISAKONTO", 33018},
    {1, "V&isa resultat|MENU_RESULTAT", 32867},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Åtgärder balans- och resultatkonton, Reko...\tCtrl+Å|ATGARDER", 33053},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Föreslå fjolmarstransaktion...|TRANSAKTION", 45002},
    {1, "K&larmarkera\tCtrl+Skift+K|KLAR", 33033},
    {1, "F&jolmarskontroll...|KONTROLL", 33046},
    {0, "&Fönster"},
    {1, "Visa &navigeringsfönster", 33098},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Stäng\tCtrl+F4", 33001},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Föregående\tCtrl+Skift+F6", 33002},
    {1, "N&ästa\tCtrl+F6", 33003},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Överlappande", 57650},
    {1, "Sida &vid sida", 57652},
    {1, "Över/&under", 57651},
    {1, "O&rdna ikoner", 57649},
    {0, "&Hjälp"},
    {1, "&Innehåll", 57666},
    {1, "&Sök hjälp om...", 40774},
    {1, "Hj&älp där du är\tF1", 57670},
    {1, "&Checklista för fjolmar...", 33161},
    {1, "", 0, MF_SEPARATOR},
    {1, "Versions&nyheter", 40775},
    {1, "Arbetsgången i Zelko &Fjolmar", 33055},
    {1, "&Räknare...\tF8|MENU_CALC", 40772},
    {1, "", 0, MF_SEPARATOR},
    {1, "Zelko Kaxo s&upport|WWW", 40779},
    {1, "", 0, MF_SEPARATOR},
    {1, "&Om Zelko Fjolmar...", 57664},
};

// The row of depth 0 is only the holder: OnActionsDropDown takes its submenu 0 and shows the two
// rows below.
constexpr MenuTemplateItem kActionsMenu[] = {
    {0, "Åtgärder"},
    {1, "&Åtgärder balans- och resultatkonton, Reko\tCtrl+Å", 33053},
    {1, "Generella åtgärder, Reko", 33054},
};

// Status texts; after "\n" the tool tip.
constexpr StringResource kStatusTexts[] = {
    {33062, "Nytt fjolmar"},
    {33061, "Välj fjolmar "},
    {33083, "Ta bort fjolmar "},
    {33123, "Ta bort årsredovisning"},
    {33133, "Ta bort &företag"},
    {33039, "Uppdatera saldo från Zelko Vendra/Mivox\nUppdatera saldo från Zelko Vendra/Mivox"},
    {33040, "Uppdatera saldo fr SIE-fil\nUppdatera saldo fr SIE-&fil"},
    {33045, "Uppdatera från Zelko Ombudsnav"},
    {33036, "Importera textdatafil med exporterad årsredovisning"},
    {33076, "Import av data från Zelko Tessmo"},
    {33093, "Importera Balans-/Resultaträkningsmall från fil"},
    {33131, "Åtgärder från fil ..."},
    {32886, "Exportera saldon till SIE version 1"},
    {33088, "Visa bevakningsaktivitet i Zelko Ombudsnav"},
    {33041, "Bokföringsorder till Zelko Vendra/Mivox"},
    {33042, "Bokföringsorder till SIE-fil"},
    {33044, "Revisionsunderlag till Zelko Kortemo"},
    {33067, "Export till Zelko Ferdal/Lunvik/Presko"},
    {33090, "Export till Zelko Ferdal/Lunvik/Presko"},
    {33155, "Lämna in årsredovisningen till Bolagsverket"},
    {33034, "Exportera årsredovisningshandlingar till ordbehandlingsprogram"},
    {33035, "Exportera årsredovisningens textdatafil"},
    {33092, "Exportera Balans-/Resultaträkningsmallen till fil"},
    {33124, "Exporterar åtgärderna till fill"},
    {33084, "Skicka fjolmar"},
    {33085, "Ta emot fjolmar"},
    {33056, "Skriv ut\nUtskriftscentral (Ctrl+P)"},
    {33141, "Utskriftscentral\nUtskriftscentral (Ctrl+P)"},
    {33086, "Säkerhetskopiera data till diskett"},
    {33087, "Läs in säkerhetskopia från diskett"},
    {33057, "Grundinställningar för programmet"},
    {33066, "Hämta procentsatser via internet"},
    {33096, "Hämta årsredovisningsmall via internet"},
    {33023, "Zelko Ombudsnav\nZelko Ombudsnav"},
    {33094, "Min sida\nMin sida på www.kaxo.se"},
    {32803, "\nStartsida (F2)"},
    {33101, "Förstasida"},
    {33102, "Grunduppgifter"},
    {33013, "Grunduppgifter"},
    {33103, "Grunduppgifter årsredovisning"},
    {33104, "Kontoplan och saldon"},
    {32852, "Konto"},
    {33105, "Balansräkningsmall"},
    {33106, "Resultaträkningsmall"},
    {33110, "Bilagor"},
    {33122, "Fjolmarstransaktioner"},
    {33111, "Generella åtgärder, Reko"},
    {33054, "Visa åtgärder för resultatkonton"},
    {33113, "Kontosammanställning"},
    {33115, "Årsredovisning"},
    {33158, "Åtgärder årsredovisning, Reko"},
    {33117, "Fjolmarskontroll"},
    {33119, "Lås && Exportera"},
    {33118, "Utskriftscentral"},
    {33120, "Export"},
    {33121, "Skicka fjolmar"},
    {32853, "Kopplingstabell"},
    {45001, "Välj eller skapa nytt konto\nVälj/skapa konto (Ctrl+K)"},
    {33032, "Skapa nytt konto\nSkapa konto"},
    {33018, "Visa konto\nVisa konto"},
    {32867, "Visa resultat\nVisa resultat"},
    {32896, "Visa senast använda bilaga\nSenaste bilaga"},
    {33037, "Specifikation av belopp på funktionsindelad resultaträkning"},
    {32883, "Visa Åtgärder för balans- eller resultatkonton\nÅtgärder"},
    {33053, "Visa åtgärder för balanskonton"},
    {33046, "Utför fjolmarskontroll\nFjolmarskontroll"},
    {33043, "Lås aktuellt fjolmar"},
    {33098, "Visa navigeringsfönster"},
    {33159, "Hämta fjolmarsrapport från FAR"},
    {33160, "Hämta fjolmarsrapport från SRF"},
    {33001, "Stäng fönster"},
    {33002, "Föregående"},
    {33003, "Nästa"},
    {33161, "Checklista för fjolmar"},
    {40775, "Visa sista-minuten-ändringar"},
    {33055, "Arbetsgången i Zelko Fjolmar"},
    {40779, "Gå till Zelko KAXO webbsupport"},
    {40821, "Zelko Kaxo Supportmall"},
    {57664, "Om Zelko Fjolmar"},
    {57670, "Hjälp där du är\nHjälp (F1)"},
    {40800, "Skapa ny\nNy (Ctrl+N)"},
    {40801, "Ändra uppgifter\nÄndra (Ctrl+Ä)"},
    {40803, "Radera\nRadera (Ctrl+R)"},
    {40804, "Spara uppgifterna\nSpara"},
    {40805, "Ångra ändring\nÅngra"},
    {40806, "Visa första\nFörsta (Ctrl+Home)"},
    {40807, "Visa föregående\nFöregående (Ctrl+PgUp)"},
    {40808, "Visa nästa\nNästa (Ctrl+PgDn)"},
    {40809, "Visa sista\nSista (Ctrl+End)"},
    {32865, "Visa fjolmarstransaktioner\nFjolmarstransaktioner (Ctrl+T)"},
    {40772, "Räknare\nRäknare (F8)"},
    {57345, "Tryck på F1 för hjälp"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59724, "Lista\tCtrl+L"},
    {59725, "Ny\tCtrl+N"},
    {59726, "Ändra\tCtrl+Ä"},
    {59727, "Radera\tCtrl+R"},
    {59728, "Första\tCtrl+Home"},
    {59729, "Föregående\tCtrl+PgUp"},
    {59730, "Nästa\tCtrl+PgDn"},
    {59731, "Sista\tCtrl+End"},
    {7, "Automatiskt sparande av backupfil kan ej kopplas in på grund av att Windows inte har någon ledig klocktimer."},
};

// The tool bar's pictures, one 19 by 19 picture a button in the buttons' order, drawn on the strip's grey that
// the bar leaves out.
constexpr int kImage = 19;
// Equals the number of positions in kMainToolbarButtons that are not 0: 20 positions less 6
// separators. A new button needs a higher count here and its picture at the same rank in the
// strip, or the pictures after it shift to the wrong buttons.
constexpr int kButtonCount = 14;
// A pixel of exactly this colour disappears on the bar, so no picture may use it for something
// meant to be seen. The drawing grey, 110 in each part, is far enough away to stay visible.
constexpr uint32_t kStripGrey = 0xFFC0C0C0u;

// Packs an opaque colour as alpha, red, green, blue from the top byte down: 200, 40, 30 becomes
// 0xFFC8281E. The parts must lie in 0 to 255, since a larger one would spill into its neighbour.
uint32_t Argb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Draws in the coordinates of one picture at a time, 0 to 18 both ways from the top left corner.
// Select chooses the picture, and what is drawn after it lands there until the next Select. Later
// drawing covers earlier drawing.
class CStripPainter {
 public:
  // The whole strip, 19 * 19 * 14 = 5054 pixels, starts in the grey that the bar leaves out, so
  // only the shapes need drawing.
  CStripPainter() : pixels_(size_t(kImage * kImage * kButtonCount), kStripGrey) {}
  // Picture 3 begins at column 57 of the strip. The number is not checked and must be 0 to 13.
  void Select(int image) { left_ = image * kImage; }
  // The right and lower limits are not painted: Fill(4, 4, 6, 15) covers columns 4 and 5 and rows
  // 4 to 14. Limits that are equal or reversed paint nothing.
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, colour);
  }
  void Put(int x, int y, uint32_t colour) {
    // The limit is the single picture, not the strip. Without it, column 19 of one picture would
    // be painted as column 0 of the next.
    if (x < 0 || y < 0 || x >= kImage || y >= kImage) return;
    // Rows run across the whole strip, 266 pixels each. Point (4, 4) in picture 2 is therefore 4 *
    // 266 + 38 + 4 = 1106.
    pixels_[size_t(y * kImage * kButtonCount + left_ + x)] = colour;
  }
  // A triangle pointing right (or left) with its tip at x on the middle row, 11 pixels high.
  void Arrow(int x, bool right, uint32_t colour) {
    // d is the distance from the middle row 9, and each step paints the rows d above and d below
    // it, shorter by one pixel each time.
    for (int d = 0; d <= 5; ++d) {
      // The flat side stays five columns from the tip. For Arrow(12, true), row 9 covers columns 7
      // to 12, while rows 4 and 14 have column 7 alone. The "+ 1" below is there because Fill
      // leaves out its right limit.
      const int from = right ? x - 5 : x + d, to = right ? x - d : x + 5;
      Fill(from, 9 - d, to + 1, 10 - d, colour);
      Fill(from, 9 + d, to + 1, 10 + d, colour);
    }
  }
  // Gives a reference into the painter, valid only as long as the painter lives; DrawToolbarStrip
  // returns a copy of it.
  std::vector<uint32_t>& Pixels() { return pixels_; }

 private:
  std::vector<uint32_t> pixels_;
  // The strip column where the selected picture begins; 0, the first picture, until Select is
  // called.
  int left_ = 0;
};

// The number given to Select is the button's rank among the buttons, with separators not counted.
// The pictures must therefore follow kMainToolbarButtons, as the command ids in the comments below
// do.
std::vector<uint32_t> DrawToolbarStrip() {
  const uint32_t ink = Argb(0, 0, 0), blue = Argb(30, 80, 170), red = Argb(200, 40, 30), white = Argb(255, 255, 255);
  const uint32_t green = Argb(0, 140, 40), yellow = Argb(240, 190, 40), grey = Argb(110, 110, 110);
  CStripPainter p;
  // 32803 the start page: a house.
  p.Select(0);
  // The roof grows by one pixel on each side per row, from column 9 alone in row 2 to columns 2 to
  // 16 in row 9, just above the wall.
  for (int i = 0; i < 8; ++i) p.Fill(9 - i, 2 + i, 10 + i, 3 + i, red);
  p.Fill(4, 10, 15, 17, yellow);
  // Painted after the wall, since it lies on top of it.
  p.Fill(8, 12, 11, 17, ink);
  // 40803 delete: a red cross.
  p.Select(1);
  // Each row gets two pixels of the falling stroke and two of the rising one: row 3 has columns 3
  // and 4, and 14 and 15.
  for (int i = 3; i < 16; ++i) {
    p.Fill(i, i, i + 2, i + 1, red);
    p.Fill(18 - i - 1, i, 18 - i + 1, i + 1, red);
  }
  // 40806 to 40809: first, previous, next, last.
  p.Select(2);
  // The bar spans rows 4 to 14, the same 11 rows as the arrow. With the tip at column 7, column 6
  // stays empty between them.
  p.Fill(4, 4, 6, 15, blue);
  p.Arrow(7, false, blue);
  p.Select(3);
  p.Arrow(6, false, blue);
  p.Select(4);
  p.Arrow(12, true, blue);
  p.Select(5);
  // The mirror image of "first" around column 9: the arrow's tip moves from 7 to 11 and the bar
  // from columns 4 and 5 to 13 and 14.
  p.Arrow(11, true, blue);
  p.Fill(13, 4, 15, 15, blue);
  // 33141 the print centre: a printer.
  p.Select(6);
  p.Fill(5, 2, 14, 8, white);
  p.Fill(2, 8, 17, 14, grey);
  p.Fill(5, 13, 14, 18, white);
  p.Fill(14, 9, 16, 10, green);
  // 33023 the bureau product: two heads.
  p.Select(7);
  p.Fill(3, 4, 8, 9, blue);
  p.Fill(2, 10, 9, 17, blue);
  p.Fill(11, 4, 16, 9, green);
  p.Fill(10, 10, 17, 17, green);
  // 57670 help: a question mark.
  p.Select(8);
  p.Fill(6, 2, 13, 4, blue);
  p.Fill(12, 3, 14, 8, blue);
  p.Fill(9, 8, 13, 10, blue);
  // The stem ends at row 12 and the dot begins at row 15, which leaves two empty rows between
  // them.
  p.Fill(9, 10, 11, 13, blue);
  p.Fill(9, 15, 11, 17, blue);
  // 33046 the closing check: a green tick.
  p.Select(9);
  // Both strokes are made of 2 by 2 blocks moved one pixel at a time, so they overlap and leave no
  // holes. The short stroke ends at (7, 13), and the long one starts beside it at (8, 13) and
  // climbs to (16, 5).
  for (int i = 0; i < 5; ++i) p.Fill(3 + i, 9 + i, 5 + i, 11 + i, green);
  for (int i = 0; i < 9; ++i) p.Fill(8 + i, 13 - i, 10 + i, 15 - i, green);
  // 33018 show account: a page with lines.
  p.Select(10);
  p.Fill(3, 2, 16, 17, white);
  // Gives four lines, in rows 5, 8, 11 and 14.
  for (int y = 5; y < 16; y += 3) p.Fill(5, y, 14, y + 1, blue);
  // 32867 show result: bars.
  p.Select(11);
  // The three bars share the lower limit 17 and so stand on one base line, with heights 7, 12 and
  // 9.
  p.Fill(3, 10, 6, 17, blue);
  p.Fill(8, 5, 11, 17, green);
  p.Fill(13, 8, 16, 17, red);
  // 40772 the calculator.
  p.Select(12);
  p.Fill(4, 2, 15, 17, grey);
  p.Fill(6, 4, 13, 7, Argb(200, 230, 200));
  // Three rows of three keys, each 2 by 2 with a pixel between: the columns begin at 6, 9 and 12,
  // the rows at 9, 12 and 15.
  for (int y = 9; y < 16; y += 3)
    for (int x = 6; x < 13; x += 3) p.Fill(x, y, x + 2, y + 2, white);
  // 33094 "Min sida": a globe.
  p.Select(13);
  // The colour differs from pixel to pixel, so the globe is set point by point instead of with
  // Fill.
  for (int y = 0; y < kImage; ++y)
    for (int x = 0; x < kImage; ++x) {
      const int dx = x - 9, dy = y - 9;
      // Squared distances from the centre (9, 9) avoid a root: up to 64 is inside radius 8, and
      // above 49 is the rim. Point (14, 14) gives 50 and becomes blue rim, (12, 12) gives 18 and
      // becomes light blue, and (15, 15) gives 72 and keeps the grey. The two lines through the
      // centre are blue as well.
      if (dx * dx + dy * dy <= 64) p.Put(x, y, (dx * dx + dy * dy > 49 || dx == 0 || dy == 0) ? blue : Argb(150, 200, 240));
    }
  return p.Pixels();
}

}  // namespace

// The span views a constant table that lasts as long as the program, so it can be kept. These are
// the same rows that are registered under IDR_MAINFRAME_KEYS.
std::span<const ACCEL> MainFrameKeys() { return kKeys; }

// May be called from several places: after the first call it returns at once, so nothing is
// registered twice.
void EnsureMainFrameResources() {
  static bool added = false;
  if (added) return;
  added = true;
  // OnActionsDropDown loads its menu from this same module; registered under another, the menu
  // would not be found there.
  const HINSTANCE module = GetResourceModule();
  AddMenuTemplate(module, IDR_MAINFRAME_MENU, kMenuBar);
  AddMenuTemplate(module, IDR_ACTIONS_MENU, kActionsMenu);
  AddAcceleratorTable(module, IDR_MAINFRAME_KEYS, kKeys);
  AddStringTable(module, kStatusTexts);
  // The strip and the picture list are static so that the pixels outlive this call. The strip must
  // come first, because the list is initialised from it.
  static const std::vector<uint32_t> strip = DrawToolbarStrip();
  static const PictureResource pictures[] = {
      {PictureKind::Bitmap, 53, nullptr, kImage * kButtonCount, kImage, strip},
  };
  // The strip goes in as one bitmap, 266 by 19 pixels, with number 53.
  AddPictureResources(module, pictures);
}
