// A closing file that an older program version wrote: the user chooses between converting it, which the older
// version can no longer read, and opening it in that older version when it is installed.

#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/services/apputil.h"
#include "framework/services/shellhelpers.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/ui/styles.h"

namespace {

// The program versions by the last file version each wrote.
struct OlderProgram {
  int32_t lastVersion;
  const char* versionText;
  const char* pathSetting;
  const char* programFile;  // null: none to look up
};
constexpr OlderProgram kOlderPrograms[] = {
    {37, "en tidigare version", "ExePathOld", nullptr},
    {46, "version 2001", "ExePath2001", "Fjolmar2001.exe"},
    {53, "version 2002", "ExePath2002", "Fjolmar2002.exe"},
    {57, "version 2003", "ExePath2003", "Fjolmar2003.exe"},
    {61, "version 2004", "ExePath2004", "Fjolmar2004.exe"},
    {69, "version 2005", "ExePath2005", "Fjolmar2005.exe"},
    {73, "version 2006", "ExePath2006", "Fjolmar2006.exe"},
    {88, "version 2007", "ExePath2007", "Fjolmar2007.exe"},
    {98, "version 2008", "ExePath2008", "Fjolmar2008.exe"},
    {102, "version 2009", "ExePath2009", "Fjolmar2009.exe"},
    {106, "version 2010", "ExePath2010", "Fjolmar2010.exe"},
    {116, "version 2011", "ExePath2011", "Fjolmar2011.exe"},
};
// The oldest program that reads files up to this version.
constexpr int32_t kLastInstructionOldVersion = 32;
constexpr UINT kHelpContext = 1;
constexpr DWORD kHelpTopicOpenAnyway = 98615;
constexpr DWORD kHelpTopicChoose = 98616;
constexpr DWORD kHelpTopicStartOld = 98617;

constexpr char kFetchRefused[] =
    "Fjolmaret är sparat med %s av Zelko Fjolmar.\n\nFör att hämta uppgifter från fjolmaret måste det först "
    "konverteras.\nÖppna fjolmaret i senaste version av Zelko Fjolmar och slutför konverteringen.";
constexpr char kOpenAnyway[] =
    "Fjolmaret är sparat med %s av Zelko Fjolmar.\nOm du öppnar fjolmaret i denna version kommer det inte längre "
    "att\ngå att läsa in i den gamla versionen.";
constexpr char kOpenAnywayLabels[] = "&Öppna ändå;Avbryt;&Hjälp";
constexpr char kChoose[] =
    "Fjolmaret är sparat med %s av Zelko Fjolmar.\nVill du öppna fjolmaret i den gamla programversionen eller "
    "konvertera det och öppna det i aktuell version?";
constexpr char kChooseLabels[] = "&Gammal version;&Konvertera;Avbryt;&Hjälp";
constexpr char kOldFilingChosen[] =
    "Du har valt att lämna in din årsredovisning elektroniskt via e-räkenskap.\nFrån och med version 2011.1 "
    "stödjer vi endast Bolagsverkets nya inlämningsförfarande via avskriftslösning.\nFör att du ska kunna lämna in "
    "din årsredovisning via fil får du öppna fjolmaret i den gamla programversionen.\n\nFör mer information läs "
    "versionsnyheter som finns under hjälpmenyn i programmet.";
constexpr char kCompanyFormMissing[] = "Man måste ange företagsform i %s för att kunna öppna ett fjolmar.";
constexpr char kReadOnly[] = "Konvertering kan ej göras p g a att Fjolmar är öppnat med läsning enbart.";
constexpr char kLockedInOld[] =
    "Observera att fjolmaret är låst i den tidigare programversionen.\nÄr du säker på att du vill öppna det i "
    "denna version och konvertera datafilen ändå?";
constexpr char kStartOldest[] =
    "Den version som fjolmaret senast sparats med finns inte installerad.\nOm du väljer att fortsätta kommer Kaxo "
    "Fjolmar version 2000.0 att startas. Gör sedan så här:\n\n";
constexpr char kStartOld[] = "Zelko Fjolmar %s kommer att startas. Gör därefter så här:\n\n";
constexpr char kStartSteps[] =
    "1. Välj 'Ja - starta Zelko Fjolmar i ett nytt fönster'.\n2. Välj fjolmaret på nytt i den lista som visas.\n\n"
    "Därefter öppnas fjolmaret i det nya programfönstret.";
constexpr char kStartConversionNote[] = " Om det görs någon konvertering vid inläsningen får du ett meddelande om det.";
constexpr char kStartLabels[] = "&Fortsätt;Avbryt;Hjälp";

const OlderProgram* FindOlderProgram(int32_t version) {
  for (const OlderProgram& program : kOlderPrograms)
    if (version <= program.lastVersion) return &program;
  return nullptr;
}

CString InstallPath(const OlderProgram& program) {
  CString path = GetProgramSetting(program.pathSetting);
  if (path.IsEmpty() && program.programFile) path = GetAppPathFromRegistry(program.programFile);
  return path;
}

bool OlderfileRunsSilently() {
  CAppSupport* support = GetAppSupport();
  return support && support->IsSilentMode();
}

void ShowHelp(DWORD topic) { ShowHelpTopic(nullptr, kHelpContext, topic); }

// Asks until the answer is not the help button; answers the button's number.
int AskWithHelp(const CString& text, const char* labels, int defaultButton, int escapeAnswer, int helpButton,
                DWORD topic) {
  for (;;) {
    const int answer = PMessageBoxQuestion(text, labels, defaultButton, escapeAnswer);
    if (answer != helpButton) return answer;
    ShowHelp(topic);
  }
}

// The command-line parameters of the older program: the data file without its extension, in quotes.
CString OlderProgramParameters(const OlderProgram& program, const CString& dataFile) {
  if (!program.programFile) return CString();
  const bool standalone = IsStandaloneStart();
  if (standalone && CString(program.versionText) == "version 2002") return CString();
  if (!standalone && CString(program.versionText) == "version 2003") return CString();
  CString path = dataFile;
  path.TrimRight('\\');
  return "\"" + path.Left(path.GetLength() - 4) + "\"";
}

}  // namespace

int CBokfData::AskAboutOlderFile(CPReadFile& file, int32_t version, const CLoadOptions& options,
                                 bool olderElectronicFiling) {
  const OlderProgram* program = FindOlderProgram(version);
  if (!program) return kLoadOk;  // the last versions convert without a question
  if (options.fetchOnly) {
    ShowWarning(Format(kFetchRefused, program->versionText));
    return kLoadEnded;
  }
  const CString installPath = InstallPath(*program);
  if (installPath.IsEmpty()) {
    constexpr int kOpen = 1, kCancel = 2, kHelp = 3;
    if (AskWithHelp(Format(kOpenAnyway, program->versionText), kOpenAnywayLabels, kCancel, kCancel, kHelp,
                    kHelpTopicOpenAnyway) != kOpen)
      return kLoadEnded;
  } else {
    constexpr int kOld = 1, kConvert = 2, kCancel = 3, kHelp = 4;
    for (;;) {
      const int answer = AskWithHelp(Format(kChoose, program->versionText), kChooseLabels, kOld, kCancel, kHelp,
                                     kHelpTopicChoose);
      if (answer == kOld) {
        // Only the instruction question of the oldest programs comes first; the file is then left to the other.
        if (!program->programFile) {
          CString text = version <= kLastInstructionOldVersion ? CString(kStartOldest)
                                                                : Format(kStartOld, program->versionText);
          text += kStartSteps;
          if (version <= kLastInstructionOldVersion) text += kStartConversionNote;
          constexpr int kGoOn = 1, kStop = 2, kStartHelp = 3;
          if (AskWithHelp(text, kStartLabels, kGoOn, kStop, kStartHelp, kHelpTopicStartOld) != kGoOn)
            return kLoadEnded;
        }
        const CString parameters = OlderProgramParameters(*program, file.GetFilePath());
        file.Close();
        if (SafeShellExecute(nullptr, "open", installPath, parameters, nullptr, SW_SHOWNORMAL) <= 32)
          ShowWarning(Format("Kan inte starta '%s'.", PathAsUserKnowsIt(installPath)));
        return kLoadEnded;
      }
      if (answer != kConvert) return kLoadEnded;
      if (olderElectronicFiling) {
        ShowWarning(kOldFilingChosen);
        continue;
      }
      const CNVAppData& company = GetCurrentCompanyData();
      if (!IsStandaloneStart() && int(company.customerType) == 0 && !OlderfileRunsSilently()) {
        ShowWarning(Format(kCompanyFormMissing, company.productName.GetString()));
        return kLoadEnded;
      }
      if (!IsStandaloneStart() && company.writeAccess == 0) {
        ShowWarning(kReadOnly);
        return kLoadEnded;
      }
      break;
    }
  }
  if (int(closingLocked) != 0) {
    constexpr int kOpen = 1, kCancel = 2;
    if (PMessageBoxQuestion(kLockedInOld, "&Öppna;Avbryt", kCancel, kCancel) != kOpen) return kLoadEnded;
  }
  return kLoadOk;
}
