// The journey's exchanges: exports to other programs, send and receive of a closing through the data-exchange
// component, backups, imports, and another program driving this one through its automation object.

#include "tests/journey/journey_steps.h"

namespace journey {
namespace {

// The caption names a closing: after "Zelko Fjolmar" follow " - ", the company's name and the years, light on the
// caption's blue.
bool CaptionNamesAClosing(const Pixels& screen, const Area& main) {
  return LightIn(screen, Area{main.left + 110, main.top + 4, main.left + 300, main.top + 20}) > 50;
}

// "Arkiv", "Export", "Export till Zelko Ferdal/Lunvik/Presko..." on the journey's closing in the host folder: the
// XML file is put in the export folder through the save dialog, and the done box is answered.
void ExportToOtherProgramsFromArkiv(CJourney& journey, const std::string& folder) {
  const char* kSaveTitle = "Export till Zelko Ferdal/Zelko Lunvik/Zelko Presko";
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_e},
                  "journey_x8_export_other_menu.png");
  // The transfers run under the progress window (titled as the program) and end at the XML file's save dialog.
  const Window save = journey.WaitForOtherWindow(kSaveTitle);
  ASSERT_NE(save, Window(0)) << "the XML file's save dialog did not open";
  const Area area = journey.AreaOf(save);
  const Pixels shown =
      journey.Screen("journey_x9_export_other_save.png", [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
  EXPECT_GT(DarkIn(shown, area), 200) << "the save dialog is not drawn";
  // The proposed name is replaced by the export folder's path (a host path is drive Z: inside the program).
  journey.User().Press(XK_End);
  for (int i = 0; i < 60; ++i) journey.User().Press(XK_BackSpace);
  std::string target = "Z:" + folder + "/SIE-Lager/Export.xml";
  std::replace(target.begin(), target.end(), '/', '\\');
  journey.User().Type(target.c_str());
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);
  const Window done = DrawnNewBox(journey, before, "journey_x10_export_other_done.png");
  ASSERT_NE(done, Window(0)) << "the export did not say it is done";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, done, kMainTitle)) << "the done box stayed";
  std::ifstream xml(folder + "/SIE-Lager/Export.xml", std::ios::binary);
  std::stringstream text;
  text << xml.rdbuf();
  EXPECT_EQ(text.str().rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Export", 0), 0u);
  EXPECT_NE(text.str().find("<Account accountId='1930'"), std::string::npos) << text.str().substr(0, 2000);
  for (const char* work : {"Fjm2Kon.xse", "Fjm2KonBr.bin", "Fjm2KonRr.bin", "Fjm2KonRrFunk.bin"})
    EXPECT_FALSE(std::filesystem::exists(folder + "/SIE-Lager/" + work)) << work;
}

// The exchange commands on an open closing, from "Arkiv": the action file's export and import open their file
// dialogs, which Escape leaves; the rates and the templates over the Internet, fetched from an empty folder in
// place of the server, say that the file could not be had.
TEST_F(JourneyOnItsServer, TheExchangeCommandsRunFromArkiv) {
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes());
  journey.downloadFolder = journey.Home() + "/server";
  std::filesystem::create_directories(journey.downloadFolder);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Area fjolmarGroup{main.left + 4, main.top + 180, main.left + 70, main.top + 198};
  journey.Screen("journey_x1_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30;
  });
  struct FileStep {
    std::initializer_list<KeySym> keys;
    const char* title;
    const char* png;
  };
  // "Export" is the fifth item and "Import" the fourth; "T" chooses the action file in "Export", the sixth item
  // the one in "Import" (the display has no key for "Å").
  const FileStep fileSteps[] = {
      {{XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_t}, "Export av Åtgärder", "journey_x2_actions_out"},
      {{XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return},
       "Import av Åtgärder", "journey_x3_actions_in"},
      {{XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_s}, "Export av SIE, kontoplan med saldo",
       "journey_x3b_sie_balances"},
      // "Revisionsunderlag till Zelko Kortemo..." ("K" in "Export") asks first where the package goes.
      {{XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_k}, "Export till Zelko Kortemo",
       "journey_x3c_audit_export"},
  };
  for (const FileStep& step : fileSteps) {
    SCOPED_TRACE(step.title);
    ChooseArkivItem(journey, step.keys, (std::string(step.png) + "_menu.png").c_str());
    const Window dialog = journey.WaitForOtherWindow(step.title);
    ASSERT_NE(dialog, Window(0)) << "the file dialog did not open";
    const Area area = journey.AreaOf(dialog);
    const Pixels shown = journey.Screen((std::string(step.png) + ".png").c_str(),
                                        [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
    EXPECT_GT(DarkIn(shown, area), 200) << "the file dialog is not drawn";
    journey.User().Press(XK_Escape);
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (!journey.User().ViewableWindows(step.title).empty() && xtest::Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(journey.User().ViewableWindows(step.title).empty()) << "the file dialog stayed";
  }
  // "Uppdatera" is the second item from the end; "P" the rates, "M" the templates. The rates say once that the
  // file was not had, and why; the templates stop at the program's own version check.
  struct UpdateStep {
    KeySym key;
    int boxes;
    const char* png;
  };
  // The closing has no transactions: "Bokföringsorder till SIE-fil..." ("O" in "Export") says so.
  const UpdateStep updates[] = {{XK_p, 1, "journey_x4_rates_update"},
                                {XK_m, 1, "journey_x5_templates_update"},
                                {XK_o, 1, "journey_x6_vouchers_none"}};
  for (const UpdateStep& update : updates) {
    SCOPED_TRACE(update.png);
    std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
    const std::initializer_list<KeySym> toUpdate = {XK_Up, XK_Up, XK_Return, update.key};
    const std::initializer_list<KeySym> toExport = {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, update.key};
    ChooseArkivItem(journey, update.key == XK_o ? toExport : toUpdate, (std::string(update.png) + "_menu.png").c_str());
    for (int box = 1; box <= update.boxes; ++box) {
      const Window said =
          DrawnNewBox(journey, before, (std::string(update.png) + "_" + std::to_string(box) + ".png").c_str());
      ASSERT_NE(said, Window(0)) << "box " << box << " did not come";
      if (update.key == XK_m) {
        // Below "Importen misslyckades: ..." a second line says why: here the server's answer.
        const Area box = journey.AreaOf(said);
        const Area why{box.left + 60, box.top + 56, box.right - 20, box.top + 71};
        EXPECT_GT(DarkIn(journey.User().Screenshot(), why), 150) << "the failed template update does not say why";
      }
      before = journey.User().ViewableWindows(kMainTitle);
      journey.User().Press(XK_Return);
    }
  }
  // "S&kicka fjolmar...": the data-exchange component is not installed here, so the command says why it cannot
  // send, in one box that Return closes, and leaves the closing open, as it was.
  const std::vector<Window> beforeSend = journey.User().ViewableWindows(kMainTitle);
  ChooseArkivItem(journey, {XK_k}, "journey_x7_send_menu.png");
  const Window sendSaid = DrawnNewBox(journey, beforeSend, "journey_x7_send_says_why.png");
  ASSERT_NE(sendSaid, Window(0)) << "the send said nothing";
  EXPECT_TRUE(journey.User().ViewableWindows("Skicka fjolmar").empty()) << "the send dialog opened";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, sendSaid, kMainTitle)) << "the send's message did not close";
  const Pixels afterSend = journey.Screen("journey_x7_send_silent.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30;
  });
  EXPECT_GT(DarkIn(afterSend, fjolmarGroup), 30) << "the closing was closed";

  // "&Export till Zelko Ferdal/Lunvik/Presko..." ("E" in "Export"): the transfers are written into "SIE-Lager" of
  // the closing's folder, the XML file goes where the user says (typed into the save dialog: "SIE-Lager"), the work
  // files go, and the export says it is done.
  ExportToOtherProgramsFromArkiv(journey, folder);
}

// --- The data-exchange component, registered by the program's registration run ---

// The installer's step, the program's registration run, registers the data-exchange component built beside the
// program: "S&kicka fjolmar..." then finds the component and opens its send dialog, where without the component it
// says why it cannot send. Escape leaves the dialog, and the program goes on with the closing open again.
TEST_F(JourneyOnItsServer, TheSendFindsTheRegisteredDataExchangeComponent) {
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes());
  {
    CChild registration({FJOLMAR_PROGRAM, "/RegServer"}, journey.Environment(), CChild::Errors::kRead);
    const std::optional<int> exitCode = registration.Wait(kProgramPatience);
    ASSERT_TRUE(exitCode.has_value()) << "the registration run did not end";
    EXPECT_EQ(*exitCode, 0) << "a registration that succeeded ends with 0, as an installer expects";
  }
  std::string registry;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(journey.Home() + "/.local/share/Fjolmar/Registry", error), end;
       !error && it != end; it.increment(error)) {
    std::ifstream file(it->path(), std::ios::binary);
    registry.append(std::istreambuf_iterator<char>(file), {});
  }
  EXPECT_NE(registry.find("XALExchange.XALExchangeObj"), std::string::npos) << "the component was not registered";
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const Area fjolmarGroup{main.left + 4, main.top + 180, main.left + 70, main.top + 198};
  journey.Screen("journey_xc1_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30;
  });
  ChooseArkivItem(journey, {XK_k}, "journey_xc2_send_menu.png");
  const Window send = journey.WaitForOtherWindow("Skicka fjolmar");
  ASSERT_NE(send, Window(0)) << "the send did not find the data-exchange component";
  const Area area = journey.AreaOf(send);
  const Pixels shown =
      journey.Screen("journey_xc3_send_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
  EXPECT_GT(DarkIn(shown, area), 200) << "the send dialog is not drawn";
  journey.User().Press(XK_Escape);
  EXPECT_TRUE(ClosedInTime(journey, send, "Skicka fjolmar")) << "Escape did not leave the send dialog";
  // "Avbryt" sends nothing and leaves the closing as it was: the one opened from the command line is open again,
  // its "Fjolmar" group shows and the caption names it.
  const Pixels after = journey.Screen("journey_xc4_after_send.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30 &&
           CaptionNamesAClosing(shot, main);
  });
  EXPECT_GT(CountIn(after, main, kNavigationPane), 2000) << "the main window went with the dialog";
  EXPECT_GT(DarkIn(after, fjolmarGroup), 30) << "the closing stayed closed after Avbryt";
  EXPECT_TRUE(CaptionNamesAClosing(after, main)) << "the caption does not name the closing after Avbryt";
}

// Another program of the user drives the running program's closings through the automation object: it finds the
// object by its ProgID, which the ordinary start has registered, and the program started for it shows no window.
// The closing that the user has open is left alone; the client lists the companies and exports another closing.
TEST_F(JourneyWithClosing, AnotherProgramListsAndExportsThroughTheAutomationObject) {
  const std::string other = journey.Home() + "/Data/5560360793";
  std::filesystem::create_directories(other + "/2010/BIN");
  std::ofstream(other + "/BOLAG.BIN", std::ios::binary) << "#BOLAG \"Annat AB\"\r\n#COMPANYTYPE 1\r\n";
  for (const char* file : {"BlkData.bin", "Br.bin", "Rr.bin"})
    std::filesystem::copy_file(folder + "/BIN/" + file, other + "/2010/BIN/" + file);
  const auto windowsPath = [](std::string host) {
    std::replace(host.begin(), host.end(), '/', '\\');
    return "Z:" + host;
  };
  const auto request = [](const std::string& attributes) {
    return "<KAXOFjolmarCOM><Info " + attributes + "/></KAXOFjolmarCOM>";
  };
  xtest::CChild client({FJOLMAR_AUTOMATION_CLIENT, "1", "2:" + request("Path='" + windowsPath(journey.Home() + "/Data") + "'"),
                        "3:" + request("Path='" + windowsPath(other + "/2010") + "' Export='SIE'"),
                        "3:" + request("Path='" + windowsPath(other + "/2010") + "' Export='TransSIE'"),
                        "3:" + request("Path='" + windowsPath(other + "/2010") + "' Export='ArsRedoText'")},
                       journey.Environment(), xtest::CChild::Errors::kKeep);
  std::istringstream replies(xtest::ReadAll(client.Output(), kProgramPatience * 2));
  EXPECT_EQ(client.Wait(kProgramPatience), std::optional<int>(0));
  std::vector<std::string> lines;
  for (std::string line; std::getline(replies, line);) lines.push_back(line);
  // The version, the list, each SIE export with its file's first line as the client read it, the text export.
  ASSERT_EQ(lines.size(), 7u) << replies.str();
  // The closing has no annual report: the text export says so in the reply, in the program's code page.
  EXPECT_NE(lines[6].find("<Info Path='' Status='FEL' ErrorText='Årsredovisningshandlingarna har inte skapats i "
                          "detta företag ännu.'>"),
            std::string::npos)
      << lines[6];
  EXPECT_NE(lines[0].find("<Info Status='OK' ErrorText=''>"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("<Company Directory='5560360793' Name='Annat AB'><Fjolmar Directory='2010'/></Company>"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[1].find("<Company Directory='5566778899' Name='Exempel AB'><Fjolmar Directory='2010'/></Company>"),
            std::string::npos)
      << lines[1];
  // Each export in a folder of its own in the program's temporary folder, below the user's cache folder, read by
  // the client while it held the object. The folders go with the object, which the program started for the client
  // frees once it has read the client's last release, and then it ends: the client may be gone before that.
  const auto gone = [&](const std::string& path) {
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (std::filesystem::exists(path) && xtest::Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !std::filesystem::exists(path);
  };
  EXPECT_TRUE(gone(journey.Home() + "/run/_04C34FF2-C5A1-496B-A58B-1EE804D6E152_.sock"))
      << "the offer did not end with its first client";
  for (size_t i = 0; i < 2; ++i) {
    const std::string folder = "KAXOFjolmarComTemp" + std::to_string(i);
    ASSERT_NE(lines[2 + 2 * i].find("\\Fjolmar\\Temp\\" + folder + "\\FJMCOMSieExport.se' Status='OK' ErrorText=''>"),
              std::string::npos)
        << lines[2 + 2 * i];
    EXPECT_EQ(lines[3 + 2 * i], "file: #FLAGGA 0\r") << folder;
    EXPECT_TRUE(gone(journey.Home() + "/.cache/Fjolmar/Temp/" + folder)) << folder << " was left";
  }
  // The program started for the client showed nothing and ended with it; the user's program goes on as it was.
  journey.Screen("journey_au1_automation.png", [&](const Pixels& shot) { return DrawnThroughout(shot, journey.MainArea()); });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u);
}

// "Arkiv", "Säkerhetskopiering", "Säkerhetskopiera...": the backup of the data folder runs to its end, says
// "Säkerhetskopieringen är klar.", and after OK nothing of its windows stays on the screen.
TEST_F(JourneyOnItsServer, ABackupLeavesNothingBehindItsEndMessage) {
  // The closing in the program's own data folder, which the backup takes whole.
  WriteJourneyClosing(journey, JourneyClosingBytes());
  const std::string dataFolder = journey.Home() + "/.local/share/Fjolmar/ProgramData/KAXOData/Fjolmar";
  std::filesystem::create_directories(std::filesystem::path(dataFolder).parent_path());
  std::filesystem::rename(journey.Home() + "/Data", dataFolder);
  ASSERT_TRUE(journey.Started({dataFolder + "/5566778899/2010"}));
  const Area main = journey.MainArea();
  const Pixels opened = journey.Screen("journey_bk0_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  ChooseArkivItem(journey, {XK_Up, XK_Up, XK_Up, XK_Up, XK_Return, XK_s}, "journey_bk1_menu_arkiv.png");
  const Window dialog = journey.WaitForOtherWindow("S\xe4kerhetskopiering");
  ASSERT_NE(dialog, Window(0)) << "the backup did not open";
  const Area dialogArea = journey.AreaOf(dialog);
  journey.Screen("journey_bk2_backup.png", [&](const Pixels& shot) { return DarkIn(shot, dialogArea) > 200; });
  journey.User().Press(XK_a, {XK_Alt_L});  // "&Alla": the one company marked
  journey.Settle();
  journey.User().Press(XK_Return);
  // The backup's name and folder, taken as proposed.
  const auto named = [&] {
    const auto deadline = xtest::Clock::now() + kProgramPatience;
    while (xtest::Clock::now() < deadline) {
      for (Window window : journey.User().ViewableWindows("S\xe4kerhetskopiering"))
        if (window != dialog) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Window(0);
  }();
  ASSERT_NE(named, Window(0)) << "the backup asked for no name and folder";
  const Area namedArea = journey.AreaOf(named);
  journey.Screen("journey_bk3_name_and_folder.png", [&](const Pixels& shot) { return DarkIn(shot, namedArea) > 200; });
  journey.User().Press(XK_Return);
  // The end message over the main window, and nothing else of the backup: no empty box behind it.
  const auto ended = [&](const Pixels& shot) {
    for (Window window : journey.User().ViewableWindows(kMainTitle))
      if (window != journey.Main() && TextDrawnIn(shot, journey.AreaOf(window), 100)) return true;
    return false;
  };
  journey.Screen("journey_bk4_end_message.png", ended);
  journey.Settle();
  const Pixels message = journey.Screen("journey_bk4_end_message.png", ended);
  ASSERT_TRUE(ended(message)) << "the backup said nothing at its end";
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 2u) << "another box stays behind the end message";
  EXPECT_TRUE(journey.User().ViewableWindows("S\xe4kerhetskopiering").empty()) << "a backup dialog stayed";
  journey.User().Press(XK_Return);
  const Pixels after = journey.Screen("journey_bk5_done.png", [&](const Pixels& shot) {
    return journey.User().ViewableWindows(kMainTitle).size() == 1 && ChangedIn(opened, shot, dialogArea) < 50;
  });
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "a window of the backup stayed after OK";
  // Where the dialogs stood, the page shows again as before.
  EXPECT_LT(ChangedIn(opened, after, dialogArea), 50) << "the backup left something behind on the page";
  // The closing opened again after the backup: the caption and the window manager's name of the window name it.
  EXPECT_TRUE(CaptionNamesAClosing(after, main)) << "the caption lost the company after the backup";
  EXPECT_TRUE(NamesAClosing(journey)) << "the window manager's name lost the company after the backup";
}

// --- A closing sent from one home and received in another, and the audit package, on the registered component ---

// The installer's step in the journey's home: the program's registration run registers the data-exchange component.
void RegisterTheComponent(CJourney& journey) {
  CChild registration({FJOLMAR_PROGRAM, "/RegServer"}, journey.Environment(), CChild::Errors::kRead);
  const std::optional<int> exitCode = registration.Wait(kProgramPatience);
  ASSERT_TRUE(exitCode.has_value()) << "the registration run did not end";
  EXPECT_EQ(*exitCode, 0);
}

// The journey's closing in the program's own data folder, where the send dialog lists the companies and their
// closings. Answers the host path of the closing folder.
std::string WriteClosingInTheDataFolder(const CJourney& journey) {
  const std::string written = WriteJourneyClosing(journey, JourneyClosingBytes());
  const std::string data = journey.Home() + "/.local/share/Fjolmar/ProgramData/KAXOData/Fjolmar";
  std::filesystem::create_directories(data);
  std::filesystem::rename(std::filesystem::path(written).parent_path(), data + "/5566778899");
  return data + "/5566778899/2010";
}

// The component's file dialog, once drawn: the path typed in place of the proposed name (a host path is drive Z:
// inside the program) and taken with Return.
void AnswerTheComponentsFileDialog(CJourney& journey, const char* title, const std::string& hostPath,
                                   const char* png) {
  const Window dialog = journey.WaitForOtherWindow(title);
  ASSERT_NE(dialog, Window(0)) << title << " did not open or take the keyboard";
  const Area area = journey.AreaOf(dialog);
  journey.Screen(png, [&](const Pixels& shot) { return DarkIn(shot, area) > 200; });
  journey.User().Press(XK_End);
  for (int i = 0; i < 80; ++i) journey.User().Press(XK_BackSpace);
  std::string path = "Z:" + hostPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  journey.User().Type(path.c_str());
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, dialog, title)) << title << " stayed";
}

// The component's boxes carry the program's header text, as its wait dialog does: each is told by its icon.
constexpr bool kComponentBox = true;

// The component's next box, drawn and with the keyboard, then Return.
void AnswerTheNextBoxWithReturn(CJourney& journey, const std::vector<Window>& before, const char* png) {
  const Window box = DrawnNewBox(journey, before, png, kComponentBox);
  ASSERT_NE(box, Window(0)) << png << ": no box titled " << kMainTitle;
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, box, kMainTitle)) << png << ": the box stayed";
}

// Every file below a host folder with its bytes and its time in seconds, by its path below the folder.
std::map<std::string, std::pair<std::string, int64_t>> FilesWithTimes(const std::string& folder) {
  std::map<std::string, std::pair<std::string, int64_t>> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    // A transfer file keeps whole seconds.
    const auto written =
        std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(it->path()).time_since_epoch());
    files[std::filesystem::relative(it->path(), folder).generic_string()] = {HostFileBytes(it->path().string()),
                                                                             int64_t(written.count())};
  }
  return files;
}

// "S&kicka fjolmar..." in the company's edition with the component registered: the send dialog lists the company's
// closing, which the user picks; the component asks where the file goes and says it is ready, in boxes titled as
// the program. A second home of its own, its component registered there, takes the file with "Ta e&mot
// fjolmar...": the component asks for the file and whether to take it, and says it is received (once it has refused
// the file while a folder of the closing there was a link elsewhere). Every file of the closing arrives in the
// company's folder of the second home byte for byte with its time, as it was packed.
TEST(Journey, AClosingSentFromOneHomeIsReceivedIntoAnother) {
  CJourney sender;
  if (!sender.ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(sender.ServerRunning());
  const std::string folder = WriteClosingInTheDataFolder(sender);
  std::filesystem::create_directories(folder + "/Bilagor");
  std::ofstream(folder + "/Bilagor/Kvitto.pdf", std::ios::binary) << std::string("%PDF-1.4\n\0\x01\xFF kvitto", 20);
  const auto old = std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() -
                                                             std::chrono::hours(24 * 300));
  for (const char* file : {"/Bilagor/Kvitto.pdf", "/BIN/Br.bin", "/BIN/Rr.bin"})
    std::filesystem::last_write_time(folder + file, old);
  const std::string outbox = sender.Home() + "/ut";
  std::filesystem::create_directories(outbox);
  RegisterTheComponent(sender);
  ASSERT_TRUE(sender.Started({folder}));
  const Area main = sender.MainArea();
  const Area fjolmarGroup{main.left + 4, main.top + 180, main.left + 70, main.top + 198};
  sender.Screen("journey_sr1_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30;
  });
  ChooseArkivItem(sender, {XK_k}, "journey_sr2_send_menu.png");
  const Window send = sender.WaitForOtherWindow("Skicka fjolmar");
  ASSERT_NE(send, Window(0)) << "the send dialog did not open";
  const Area sendArea = sender.AreaOf(send);
  sender.Screen("journey_sr3_send_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, sendArea) > 200; });
  sender.User().Click(sendArea.left + 40, sendArea.top + 107);  // the closing "2010" of the company shown
  sender.Settle();
  const std::vector<Window> beforeSend = sender.User().ViewableWindows(kMainTitle);
  sender.User().Press(XK_Return);  // "Skicka", the default button
  AnswerTheComponentsFileDialog(sender, "V\xE4lj namn och katalog f\xF6r filen", outbox + "/5566778899_2010.KTB",
                                "journey_sr4_send_file.png");
  // The closing's files as the component packed them, taken while its "ready" box is up: the program stamps the
  // sent closing only after the component returns.
  const Window ready = DrawnNewBox(sender, beforeSend, "journey_sr5_send_ready.png", kComponentBox);
  ASSERT_NE(ready, Window(0)) << "the component did not say the file is ready";
  std::map<std::string, std::pair<std::string, int64_t>> expected = FilesWithTimes(folder);
  expected.erase("FmLock.dat");  // the open closing's lock is the sender's, not sent
  sender.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(sender, ready, kMainTitle)) << "the ready box stayed";
  const std::string sent = outbox + "/5566778899_2010.KTB";
  ASSERT_TRUE(std::filesystem::exists(sent)) << "no transfer file";
  // The closing was opened from the command line, which leaves no closing remembered as the last opened: the send
  // opens again the closing it closed, the navigation shows its "Fjolmar" group and the caption names it.
  const Pixels afterSend = sender.Screen("journey_sr6_closing_back.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && DarkIn(shot, fjolmarGroup) > 30 &&
           CaptionNamesAClosing(shot, main);
  });
  EXPECT_GT(DarkIn(afterSend, fjolmarGroup), 30) << "the sent closing was not opened again";
  EXPECT_TRUE(CaptionNamesAClosing(afterSend, main)) << "the caption does not name the closing after the send";
  sender.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(sender.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the sender did not end in order";
  sender.EndServer();

  CJourney receiver;
  ASSERT_TRUE(receiver.ServerRunning());
  RegisterTheComponent(receiver);
  ASSERT_TRUE(receiver.Start()) << "the second home's program did not show:\n"
                                << xtest::ReadAll(receiver.Program().Output(), std::chrono::seconds(1));
  const Window welcome = receiver.WaitForOtherWindow(kWelcomeTitle);
  ASSERT_NE(welcome, Window(0)) << "no welcome dialog in the second home";
  ASSERT_TRUE(receiver.KeyboardIn(welcome)) << "the welcome dialog did not take the keyboard";
  receiver.User().Press(XK_Escape);
  ASSERT_TRUE(ClosedInTime(receiver, welcome, kWelcomeTitle));
  // Until the program has drawn where the dialog lay, the screen still shows it there.
  receiver.Settle();
  // First a package that cannot be put in place: a folder of the closing there is a link to a place outside the
  // data folder. After "Ja" to taking it the component says why it refuses it; every file there and where the link
  // leads is as it was, no folder of the package is left, and the window shows what it showed before.
  const std::string target = receiver.Home() + "/.local/share/Fjolmar/ProgramData/KAXOData/Fjolmar/556677-8899";
  const std::string outside = receiver.Home() + "/utanfor";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/inuti.txt") << "utanf\xF6r datakatalogen";
  std::filesystem::create_directories(target + "/2010");
  std::ofstream(target + "/2010/Gammal.txt") << "gammal";
  std::filesystem::create_directory_symlink(outside, target + "/2010/Bilagor");
  const auto standing = FilesWithTimes(target);
  const auto standingOutside = FilesWithTimes(outside);
  const Area receiverMain = receiver.MainArea();
  // The pages and panes between the tool bar (whose buttons follow the idle update) and the status bar.
  const Area aboveStatusBar{receiverMain.left, receiverMain.top + kBars + 20, receiverMain.right,
                            receiverMain.bottom - 30};
  const Pixels beforeRefused = receiver.Screen("journey_sr7a_before_refused.png", [&](const Pixels& shot) {
    return CountIn(shot, receiverMain, kNavigationPane) > 2000 && MinSidaAnswered(shot, receiverMain);
  });
  ASSERT_TRUE(MinSidaAnswered(beforeRefused, receiverMain)) << "\"Min sida\" still waits for the connection check";
  std::vector<Window> before = receiver.User().ViewableWindows(kMainTitle);
  ChooseArkivItem(receiver, {XK_m}, "journey_sr7b_refused_menu.png");
  AnswerTheComponentsFileDialog(receiver, "V\xE4lj fil att \xE5terst\xE4lla", sent, "journey_sr7c_refused_file.png");
  AnswerTheNextBoxWithReturn(receiver, before, "journey_sr7d_refused_question.png");  // "Ja", the default
  const Window refused = DrawnNewBox(receiver, before, "journey_sr7f_refused.png");
  ASSERT_NE(refused, Window(0)) << "the refusal was not said";
  receiver.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(receiver, refused, kMainTitle)) << "the refusal stayed";
  EXPECT_EQ(FilesWithTimes(target), standing) << "the refused package changed the files there";
  EXPECT_EQ(FilesWithTimes(outside), standingOutside) << "the refused package wrote where the link leads";
  EXPECT_TRUE(std::filesystem::is_symlink(target + "/2010/Bilagor"));
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
    if (entry.is_directory()) folders.push_back(entry.path().lexically_relative(target).generic_string());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"2010", "2010/Bilagor"}));
  const Pixels afterRefused = receiver.Screen("journey_sr7g_after_refused.png", [&](const Pixels& shot) {
    return ChangedIn(beforeRefused, shot, aboveStatusBar) < 200;
  });
  EXPECT_LT(ChangedIn(beforeRefused, afterRefused, aboveStatusBar), 200) << "the window is not as it was";
  std::filesystem::remove_all(target);
  before = receiver.User().ViewableWindows(kMainTitle);
  ChooseArkivItem(receiver, {XK_m}, "journey_sr7_receive_menu.png");
  AnswerTheComponentsFileDialog(receiver, "V\xE4lj fil att \xE5terst\xE4lla", sent, "journey_sr8_receive_file.png");
  AnswerTheNextBoxWithReturn(receiver, before, "journey_sr9_receive_question.png");  // "Ja", the default
  AnswerTheNextBoxWithReturn(receiver, before, "journey_sr10_received.png");
  // The received closing opens in the window, its caption naming it.
  const Pixels afterReceive = receiver.Screen("journey_sr11_after_receive.png", [&](const Pixels& shot) {
    return CaptionNamesAClosing(shot, receiverMain);
  });
  EXPECT_TRUE(CaptionNamesAClosing(afterReceive, receiverMain)) << "the caption does not name the received closing";
  std::string received;
  for (const std::string& found : FilesUnderHomeNamed(receiver, "Kvitto.pdf"))
    received = std::filesystem::path(found).parent_path().parent_path().string();
  ASSERT_FALSE(received.empty()) << "nothing arrived in the second home";
  EXPECT_EQ(std::filesystem::path(received).filename(), "2010");
  // The company's folder as the program names a company: the number's digits, the sender's own folder name.
  EXPECT_EQ(std::filesystem::path(received).parent_path().filename(), "5566778899") << "the company's folder";
  std::map<std::string, std::pair<std::string, int64_t>> arrived = FilesWithTimes(received);
  // The open closing's lock is the receiver's own.
  EXPECT_EQ(arrived.erase("FmLock.dat"), 1u) << "the received closing was not opened";
  EXPECT_EQ(arrived, expected);
  receiver.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(receiver.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the receiver did not end in order";
}

// "Lås && Exportera", "Revisionsunderlag till Zelko Kortemo ..." with the component registered: the proposed file
// is taken, the program says the package is ready, the package lies there holding the audit material, the work
// files go, the user stays on the lock page, and the closing is stamped with today's export.
TEST_F(JourneyOnItsServer, TheAuditPackageIsMadeByTheRegisteredComponentAndStamped) {
  ClosingFixture electronicK2;
  electronicK2.electronicFiling = 1;
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes(electronicK2));
  RegisterTheComponent(journey);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  journey.Screen("journey_ak1_closing_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000;
  });
  OpenTopMenu(journey, 90, "journey_ak2_menu_arbeta_med.png");
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_l});
  const Area lockGroup{main.left + 236, main.top + 100, main.left + 700, main.top + 220};
  const Area auditStamp{main.left + 505, main.top + 452, main.left + 700, main.top + 472};
  const Pixels page = journey.Screen("journey_ak3_lock_page.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, lockGroup, 300) && TextDrawnIn(shot, auditStamp, 20);
  });
  ASSERT_TRUE(TextDrawnIn(page, auditStamp, 20)) << "the audit stamp is not drawn";
  journey.User().Click(main.left + 372, main.top + 462);
  const Window auditDialog = journey.WaitForOtherWindow("Export till Zelko Kortemo");
  ASSERT_NE(auditDialog, Window(0)) << "the audit export did not ask for its file";
  const Area auditArea = journey.AreaOf(auditDialog);
  journey.Screen("journey_ak4_audit_file.png", [&](const Pixels& shot) { return DarkIn(shot, auditArea) > 200; });
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  journey.User().Press(XK_Return);  // the proposed file
  ASSERT_TRUE(ClosedInTime(journey, auditDialog, "Export till Zelko Kortemo")) << "the file dialog stayed";
  AnswerTheNextBoxWithReturn(journey, before, "journey_ak5_audit_ready.png");
  const Pixels after = journey.Screen("journey_ak6_lock_page_stamped.png", [&](const Pixels& shot) {
    return TextDrawnIn(shot, lockGroup, 300) && ChangedIn(page, shot, auditStamp) >= 5;
  });
  EXPECT_TRUE(TextDrawnIn(after, lockGroup, 300)) << "the user is no longer on the lock page";
  EXPECT_GE(ChangedIn(page, after, auditStamp), 5) << "the audit stamp did not change";
  const std::vector<std::string> packages = FilesUnderHomeNamed(journey, "_1.KTR");
  ASSERT_EQ(packages.size(), 1u) << "one package, at the chosen file";
  const std::string package = HostFileBytes(packages[0]);
  for (const char* material : {"Fjm2Rev", "FJM_ATG.xml"})
    EXPECT_NE(package.find(material), std::string::npos) << material << " is not in the package";
  EXPECT_EQ(FilesUnderHomeNamed(journey, "Fjm2Rev"), std::vector<std::string>{}) << "the work files stayed";
  journey.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
  // The stamp is kept with the closing: today's date (the page shows a stamp with its signer, and this start has
  // no signature, so the page's stamp went blank rather than naming the earlier export).
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16] = {};
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  EXPECT_NE(HostFileBytes(FindClosingFile(journey, "5566778899", "2010")).find(today), std::string::npos)
      << "the closing does not carry today's audit stamp";
}

// A package that an earlier audit export under automation could not hand over (its temporary folder was full) lies
// where the component writes: the next "KTR" export of another program is answered at once, the package in the way
// being the component's own work, and the closing it exported then opens in the user's window: no program started
// for the client waits on a question nobody sees while it holds the closing.
TEST_F(JourneyOnItsServer, AnAutomatedAuditExportOverAPackageLeftBehindIsAnsweredAndTheClosingOpens) {
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes());
  RegisterTheComponent(journey);
  // The user's day begins in the window, which the user then leaves: the closing is free for the other program.
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  const auto opened = [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; };
  journey.Screen("journey_ak7_before_automated_export.png", opened);
  journey.User().Press(XK_F4, {XK_Alt_L});
  ASSERT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
  const std::string leftBehind = std::filesystem::path(folder).parent_path().string() + "/2010_1.KTR";
  std::ofstream(leftBehind, std::ios::binary) << "a package nobody took";
  std::string windowsFolder = folder;
  std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');
  CChild client({FJOLMAR_AUTOMATION_CLIENT,
                 "3:<KAXOFjolmarCOM><Info Path='Z:" + windowsFolder + "' Export='KTR'/></KAXOFjolmarCOM>"},
                journey.Environment(), CChild::Errors::kKeep);
  const std::string replies = xtest::ReadAll(client.Output(), kProgramPatience * 2);
  EXPECT_EQ(client.Wait(kProgramPatience), std::optional<int>(0)) << replies;
  EXPECT_NE(replies.find("\\FJMCOMREVExport_1.ktr' Status='OK' ErrorText=''>"), std::string::npos) << replies;
  EXPECT_FALSE(std::filesystem::exists(leftBehind)) << "the package in the way stayed";
  ASSERT_TRUE(journey.Started({folder}));
  EXPECT_TRUE(opened(journey.Screen("journey_ak8_opened_after_automated_export.png", opened)))
      << "the exported closing did not open in the window";
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "a box stands over the window";
}

// A closing that takes its balances from the online program, whose integration object is not on this computer
// (creating it by its class id fails): "Arkiv", "Import", "Uppdatera saldo från Zelko Vendra/Pellor/Mivox..." says
// so before it reads anything, and a closing transaction handed over with "Bokföringsorder till ..." fails. A second
// transaction that does not balance is then refused by "Bokföringsorder till SIE-fil..." before anything is asked.
TEST_F(JourneyOnItsServer, AnAbsentOnlineProgramIsToldByTheBalanceUpdateAndTheVoucherExport) {
  ClosingFixture online;
  online.accountingProgram = 3;
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingBytes(online));
  ASSERT_TRUE(journey.Started({folder})) << xtest::ReadAll(journey.Program().Output(), std::chrono::seconds(1));
  const Area main = journey.MainArea();
  journey.Screen("journey_pl0_closing_opened.png",
                 [&](const Pixels& shot) { return CountIn(shot, main, kNavigationPane) > 2000; });
  const std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  OpenTopMenu(journey, kArkiv, "journey_pl1_menu_arkiv.png");
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_Return});
  const Window missing = DrawnNewBox(journey, before, "journey_pl2_online_program_missing.png");
  ASSERT_NE(missing, Window(0)) << "the update from the absent online program said nothing";
  const Pixels shown = journey.User().Screenshot();
  const Area box = journey.AreaOf(missing);
  // The text line of the box: "Funktionen kräver att Zelko Pellor är installerad."
  EXPECT_GT(DarkIn(shown, Area{box.left + 40, box.top + 30, box.right - 10, box.top + 70}), 150)
      << "the box shows no text";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, missing, kMainTitle)) << "the box did not close";
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "the update went on after its message";

  // A closing transaction to hand over: Ctrl+T opens the transactions, Ctrl+N a new one with its text and an
  // account, "Spara" keeps it.
  journey.User().Press(XK_t, {XK_Control_L});
  journey.Settle();
  journey.User().Press(XK_n, {XK_Control_L});
  const Area date{main.left + 379, main.top + kBars + 61, main.left + 456, main.top + kBars + 75};
  journey.Screen("journey_pl3_new_transaction.png", [&](const Pixels& shot) { return TextDrawnIn(shot, date, 20); });
  journey.Settle();
  journey.User().Type("Periodisering");
  const POINT account{main.left + 262, main.top + kBars + 114};
  journey.User().Click(account.x, account.y);
  journey.Settle();
  journey.User().Type("1930");
  journey.Settle();
  journey.User().Click(main.left + 300, main.top + kBars + 117);
  journey.Settle();
  journey.User().Click(main.left + 423, main.top + kBars + 35);  // "Spara"
  journey.Settle();
  ASSERT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "saving the transaction asked something";
  // The export wants no transaction in the making: the group's first page ("Förstasida") leaves the editor.
  journey.User().Click(main.left + 56, main.top + 269);
  const Area saveButton{main.left + 385, main.top + kBars + 26, main.left + 465, main.top + kBars + 44};
  const Pixels left = journey.Screen("journey_pl3b_transaction_left.png",
                                     [&](const Pixels& shot) { return DarkIn(shot, saveButton) < 5; });
  EXPECT_LT(DarkIn(left, saveButton), 5) << "the transaction page stayed";
  ASSERT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "leaving the transactions asked something";

  // "Arkiv", "Export", "Bokföringsorder till Zelko Vendra/Pellor/Mivox...": the vouchers are written and offered
  // to the online program, which is not here; the export says it failed.
  const std::vector<Window> beforeExport = journey.User().ViewableWindows(kMainTitle);
  OpenTopMenu(journey, kArkiv, "journey_pl4_menu_arkiv.png");
  PressEachSeen(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_v, XK_v, XK_Return});
  const Window failed = DrawnNewBox(journey, beforeExport, "journey_pl5_vouchers_to_absent_program.png");
  ASSERT_NE(failed, Window(0)) << "the voucher export to the absent program said nothing";
  const Area failedBox = journey.AreaOf(failed);
  EXPECT_GT(DarkIn(journey.User().Screenshot(), Area{failedBox.left + 40, failedBox.top + 30, failedBox.right - 10,
                                                     failedBox.top + 70}),
            150)
      << "the export's box shows no text";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, failed, kMainTitle)) << "the export's message did not close";
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "the export went on after its message";

  // A second transaction that does not balance: 500 on the bank's debit alone, kept with "Fortsätt ändå".
  journey.User().Press(XK_t, {XK_Control_L});
  journey.Settle();
  journey.User().Press(XK_n, {XK_Control_L});
  journey.Screen("journey_pl6_unbalanced_transaction.png", [&](const Pixels& shot) { return TextDrawnIn(shot, date, 20); });
  journey.Settle();
  journey.User().Type("Obalans");
  journey.User().Click(account.x, account.y);
  journey.Settle();
  journey.User().Type("1930");
  journey.Settle();
  journey.User().Click(main.left + 675, main.top + kBars + 114);  // "Debet"
  journey.Settle();
  journey.User().Type("500");
  journey.Settle();
  journey.User().Click(main.left + 300, main.top + kBars + 117);
  journey.Settle();
  const std::vector<Window> beforeSave = journey.User().ViewableWindows(kMainTitle);
  journey.User().Click(main.left + 423, main.top + kBars + 35);  // "Spara"
  const Window unbalanced = DrawnNewBox(journey, beforeSave, "journey_pl7_saved_unbalanced.png");
  ASSERT_NE(unbalanced, Window(0)) << "saving a transaction that does not balance asked nothing";
  journey.User().Press(XK_f, {XK_Alt_L});  // "&Fortsätt ändå"
  EXPECT_TRUE(ClosedInTime(journey, unbalanced, kMainTitle)) << "the question did not close";
  journey.User().Click(main.left + 56, main.top + 269);
  const Pixels leftAgain = journey.Screen("journey_pl8_transaction_left.png",
                                          [&](const Pixels& shot) { return DarkIn(shot, saveButton) < 5; });
  EXPECT_LT(DarkIn(leftAgain, saveButton), 5) << "the transaction page stayed";

  // "Arkiv", "Export", "Bokföringsorder till SIE-fil..." ("O"): the order that does not balance is refused with its
  // message, a box of one button, before any question and before the file dialog.
  const std::vector<Window> beforeSie = journey.User().ViewableWindows(kMainTitle);
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_o},
                  "journey_pl9_sie_vouchers_menu.png");
  const Window refused = DrawnNewBox(journey, beforeSie, "journey_pl10_sie_vouchers_refused.png");
  ASSERT_NE(refused, Window(0)) << "the SIE export of an unbalanced order said nothing";
  const Area refusedBox = journey.AreaOf(refused);
  const Pixels refusal = journey.User().Screenshot();
  EXPECT_GT(DarkIn(refusal, Area{refusedBox.left + 40, refusedBox.top + 30, refusedBox.right - 10,
                                 refusedBox.top + 70}),
            150)
      << "the refusal shows no text";
  // One "OK" in the middle of the button row: its left quarter is bare, where the question has its first button.
  EXPECT_LT(DarkIn(refusal, Area{refusedBox.left + 10, refusedBox.bottom - 40,
                                 refusedBox.left + (refusedBox.right - refusedBox.left) / 4, refusedBox.bottom - 10}),
            5)
      << "the box has more than one button: a question, not the refusal";
  journey.User().Press(XK_Return);
  EXPECT_TRUE(ClosedInTime(journey, refused, kMainTitle)) << "the refusal did not close";
  journey.Settle();
  EXPECT_EQ(journey.User().ViewableWindows(kMainTitle).size(), 1u) << "the export asked on after its refusal";
  EXPECT_TRUE(journey.User().ViewableWindows("Export av Bokf\xf6ringsorder").empty()) << "the file dialog opened";
}

// "Arkiv", "Import": the fixed-asset import from the register is live now that every form it fills is in the
// program, as the entries around it are; Escape closes the submenu and "Arkiv".
TEST_F(JourneyWithClosing, TheFixedAssetImportIsLiveInTheImportMenu) {
  const Area main = journey.MainArea();
  const Pixels start = journey.Screen("journey_ti0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  const Pixels arkiv = MenuDropsOnKeys(journey, start, kArkiv, "journey_ti1_arkiv.png",
                                       [&] { journey.User().Press(XK_a, {XK_Alt_L}); });
  if (HasFailure()) return;
  const int menuTop = FirstChangedRow(start, arkiv, main.left + kArkiv, main.top + kMenuBarRow + 4);
  const int menuRight = ChangedRightEdge(start, arkiv, menuTop + kMenuItemHeight / 2, main.left + kArkiv - 12);
  // "Import" is the fourth item, below "Ta bort" and a separator.
  const int importTop = menuTop + 1 + 3 * kMenuItemHeight + kMenuItemHeight / 2;
  for (KeySym key : {XK_Down, XK_Down, XK_Down, XK_Right}) journey.User().Press(key);
  const Area beside{menuRight + 1, importTop - 2, menuRight + 320, importTop + 7 * kMenuItemHeight + 4};
  const Pixels submenu = journey.Screen("journey_ti2_import_submenu.png", [&](const Pixels& shot) {
    return ChangedIn(arkiv, shot, beside) > kMenuShows && DarkIn(shot, beside) > 60;
  });
  ASSERT_GT(ChangedIn(arkiv, submenu, beside), kMenuShows) << "\"Import\" opened no submenu";
  const int subRight = ChangedRightEdge(arkiv, submenu, importTop + kMenuItemHeight / 2, menuRight + 1);
  const auto row = [&](int n) {
    return Area{menuRight + 20, importTop + n * kMenuItemHeight + 3, subRight - 6, importTop + (n + 1) * kMenuItemHeight - 3};
  };
  EXPECT_GT(DarkIn(submenu, row(1)), 30) << "\"Uppdatera saldo fr\xe5n SIE-fil...\" is not live";
  EXPECT_GT(DarkIn(submenu, row(3)), 30) << "the import from the register is greyed though its forms are there";
  journey.User().Press(XK_Escape);
  MenuClosesOnEscape(journey, start, kArkiv, "journey_ti3_arkiv_closed.png");
}

// The asset register's export as its own file shows it (Windows-1252): the fiscal year and the date the values run
// to of the journey's closing, and one machine of account 1220 bought in the year, which the import takes into the
// purchases of the year and into a plan over the fiscal year.
void WriteAssetRegisterExport(const std::string& path) {
  std::ofstream(path, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<ROOT><DOKUMENTTYP>TILLG\xc5NGSDATA</DOKUMENTTYP>"
         "<F\xd6RETAG NAMN='Exempel AB' TILLG\xc5NGSV\xc4RDETILLOCHMED='2010-12-31'>"
         "<R\xc4KENSKAPS\xc5R \xc5RETSSTART='2010-01-01' \xc5RETSSLUT='2011-06-30'>"
         "<TILLG\xc5NG TILLG\xc5NGSNUMMER='17' BEN\xc4MNING='Svarv' AVSKRIVNINGSTYP='Maskiner/inventarier' "
         "ANSKAFFNINGSDATUM='2010-03-01' ANSKAFFNINGSPRIS='60000.00' VERIFIKATIONSNUMMER='A12' "
         "TILLG\xc5NGSTATUS='AKTIV' LIVSL\xc4NGDM\xc5NADER='60' IBAVSKRIVNINGSUNDERLAG='0' "
         "\xc5RETSAVSKRIVNINGSUNDERLAG='60000' SKRIVAVTILLRESTV\xc4RDE='0' IBV\xc4RDEMINSKNING='0.00' "
         "\xc5RETSAVSKRIVNING='10000.00' RESTV\xc4RDE='50000.00'>"
         "<KONTO TYP='Tillg\xe5ngskonto' KONTONUMMER='1220'/><KONTO TYP='V\xe4rdeminskningskonto' KONTONUMMER='1229'/>"
         "<KONTO TYP='Avskrivningskonto' KONTONUMMER='7832'/></TILLG\xc5NG></R\xc4KENSKAPS\xc5R></F\xd6RETAG></ROOT>\r\n";
}

// "Arkiv", "Import", "Importera från Zelko Tessmo...": the choice takes "Exporterad fil" on Enter, the file list's
// "Bläddra" finds the register's export by its host path and "Importera" takes it, the selection offers the
// appendices it will make, all ticked, and "OK" makes them. Under "TILLGÅNGAR" of the appendix list the purchases
// of the year and the plan over the fiscal year then stand, made from the machine in the file.
TEST_F(JourneyOnItsServer, TheFixedAssetImportMakesItsAppendicesFromAnExportedFile) {
  // The inventory closing with the machine's depreciation accounts in its chart.
  CBytes accounts;
  accounts.Int(0).Int(5);
  JourneyAccount(accounts, 1220, "Inventarier", "5000.00");
  JourneyAccount(accounts, 1229, "Ackumulerade avskrivningar p\xe5 inventarier", "0.00");
  JourneyAccount(accounts, 1930, "F\xf6retagskonto", "12345.67");
  JourneyAccount(accounts, 2440, "Leverant\xf6rsskulder", "-2500.00");
  JourneyAccount(accounts, 7832, "Avskrivningar p\xe5 inventarier", "0.00");
  const std::string folder = WriteJourneyClosing(journey, JourneyClosingWithAccounts(accounts));
  const std::string exported = journey.Home() + "/tillgangar.ale";
  WriteAssetRegisterExport(exported);
  ASSERT_TRUE(journey.Start({folder}));
  const Area main = journey.MainArea();
  const Pixels before = OpenAppendixList(journey, "journey_ai0_appendix_list.png");
  if (HasFatalFailure()) return;
  // The rows under the main appendix "TILLGÅNGAR".
  const Area subRows{main.left + 260, main.top + kBars + 110, main.left + 700, main.top + kBars + 146};
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_Down, XK_Down, XK_Down, XK_Return},
                  "journey_ai1_menu_arkiv.png");
  const Window choice = journey.WaitForOtherWindow("Zelko Fjolmar");
  ASSERT_NE(choice, Window(0)) << "the import asked nothing";
  const Area choiceArea = journey.AreaOf(choice);
  journey.Screen("journey_ai2_source_choice.png", [&](const Pixels& shot) { return DarkIn(shot, choiceArea) > 300; });
  journey.User().Press(XK_Return);  // "Exporterad fil"
  const Window files = journey.WaitForOtherWindow("Importera fr\xe5n Zelko Tessmo");
  ASSERT_NE(files, Window(0)) << "\"Exporterad fil\" showed no file choice";
  const Area filesArea = journey.AreaOf(files);
  const Pixels choiceShown = journey.Screen("journey_ai3_file_choice.png",
                                            [&](const Pixels& shot) { return DarkIn(shot, filesArea) > 300; });
  // The export lies outside the SIE store that the list shows: "Bläddra" finds it by its host path, and the list
  // then stands in its folder with it chosen, for "Importera" (Enter).
  journey.User().Press(XK_b, {XK_Alt_L});
  const Window picker = journey.WaitForOtherWindow("\xd6ppna");
  ASSERT_NE(picker, Window(0)) << "\"Bl\xe4" "ddra\" showed no file dialog";
  const Area pickerArea = journey.AreaOf(picker);
  journey.Screen("journey_ai3_file_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, pickerArea) > 300; });
  journey.Settle();
  journey.User().Type(exported.c_str());
  journey.User().Press(XK_Return);
  const auto browsed = xtest::Clock::now() + kProgramPatience;
  while (!journey.User().ViewableWindows("\xd6ppna").empty() && xtest::Clock::now() < browsed)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The list's first row, empty before: the file stands there chosen, light on the selection's colour.
  const Area listArea{filesArea.left + 16, filesArea.top + 70, filesArea.left + 300, filesArea.top + 84};
  const auto fileChosen = [&](const Pixels& shot) { return ChangedIn(choiceShown, shot, listArea) > 1000; };
  const Pixels picked = journey.Screen("journey_ai3_file_picked.png", fileChosen);
  EXPECT_TRUE(fileChosen(picked)) << "the list does not show the file found by browsing";
  journey.User().Press(XK_Return);  // "Importera"
  const Window selection = journey.WaitForOtherWindow("Import fr\xe5n Zelko Tessmo");
  ASSERT_NE(selection, Window(0)) << "the export was not taken: no selection of the appendices to make";
  const Area selectionArea = journey.AreaOf(selection);
  const Area offered{selectionArea.left + 12, selectionArea.top + 50, selectionArea.left + 400,
                     selectionArea.top + 90};
  const Pixels chosen = journey.Screen("journey_ai4_selection.png",
                                       [&](const Pixels& shot) { return TextDrawnIn(shot, offered, 40); });
  EXPECT_TRUE(TextDrawnIn(chosen, offered, 40)) << "the selection lists no appendix";
  journey.User().Press(XK_Return);  // "OK"
  const Window done = journey.WaitForOtherWindow("Zelko Fjolmar");
  ASSERT_NE(done, Window(0)) << "the import said nothing when it ended";
  const Area doneArea = journey.AreaOf(done);
  journey.Screen("journey_ai5_import_done.png", [&](const Pixels& shot) { return DarkIn(shot, doneArea) > 200; });
  journey.User().Press(XK_Return);
  // The box goes; the main window, of the same title while no closing is open, stays.
  const auto boxUp = [&] {
    const std::vector<Window> windows = journey.User().ViewableWindows("Zelko Fjolmar");
    return std::any_of(windows.begin(), windows.end(), [&](Window window) { return window != journey.Main(); });
  };
  const auto deadline = xtest::Clock::now() + kProgramPatience;
  while (boxUp() && xtest::Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(boxUp()) << "the import's last box stayed";
  // The new appendices stand folded under their main appendix: "Expandera alla" shows them.
  journey.Settle();
  journey.User().Click(main.left + 850, main.bottom - 89);  // below the list, which fills the page
  const Pixels after = journey.Screen("journey_ai6_appendices_made.png",
                                      [&](const Pixels& shot) { return TextDrawnIn(shot, subRows, 80); });
  EXPECT_TRUE(TextDrawnIn(after, subRows, 80)) << "no appendix was made under TILLG\xc5NGAR";
  EXPECT_GT(ChangedIn(before, after, subRows), 200) << "the list did not change with the import";
  // Enter on the plan's row opens its window with the machine's row as imported, locked with its notice.
  journey.User().Click(main.left + 360, main.top + kBars + 136);
  journey.Settle();
  journey.User().Press(XK_Return);
  const Area importedRow{main.left + 282, main.top + kBars + 437, main.left + 962, main.top + kBars + 452};
  const Area notice{main.left + 285, main.top + kBars + 354, main.left + 515, main.top + kBars + 368};
  // The row's small figures stand dark on the fields' yellow, where the empty row under it has its dots alone.
  const Area emptyRow{importedRow.left, importedRow.top + 19, importedRow.right, importedRow.bottom + 19};
  const auto rowFilled = [&](const Pixels& shot) { return DarkIn(shot, importedRow) > DarkIn(shot, emptyRow) + 20; };
  const Pixels plan = journey.Screen("journey_ai7_plan_window.png", rowFilled);
  EXPECT_TRUE(rowFilled(plan)) << "the plan shows no imported machine";
  EXPECT_TRUE(TextDrawnIn(plan, notice, 60)) << "the plan does not say it was updated from the register";
}

// "Arkiv", "Import", "Kund- och levreskontra från Zelko Vendra/Mivox..." (its key K) on the journey's closing, whose
// accounting program is Mivox: the choice of appendices to create shows with both ledgers offered; Escape leaves it
// and the closing as they were.
TEST_F(JourneyWithClosing, TheLedgerImportOffersItsChoiceFromTheImportMenu) {
  const Area main = journey.MainArea();
  journey.Screen("journey_li0_opened.png", [&](const Pixels& shot) {
    return CountIn(shot, main, kNavigationPane) > 2000 && MinSidaAnswered(shot, main);
  });
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Down, XK_Down, XK_Return, XK_k}, "journey_li1_menu_arkiv.png");
  constexpr char kTitle[] = "Import fr\xe5n Zelko Vendra/Mivox";
  const Window choice = journey.WaitForOtherWindow(kTitle);
  ASSERT_NE(choice, Window(0)) << "the ledger import showed no choice of appendices";
  const Area choiceArea = journey.AreaOf(choice);
  // The list of the two ledgers, below the caption and the list's heading.
  const Area offered{choiceArea.left + 12, choiceArea.top + 50, choiceArea.left + 280, choiceArea.top + 95};
  const Pixels shown = journey.Screen("journey_li2_choice.png",
                                      [&](const Pixels& shot) { return TextDrawnIn(shot, offered, 60); });
  EXPECT_TRUE(TextDrawnIn(shown, offered, 60)) << "the choice offers no ledger";
  journey.User().Press(XK_Escape);
  ASSERT_TRUE(ClosedInTime(journey, choice, kTitle)) << "Escape left the choice open";
}

// The closing's second year, of another name, beside the first in the program's data folder: the caption tells the
// two apart.
std::string WriteSecondYearBeside(const std::string& firstFolder) {
  const std::string second = std::filesystem::path(firstFolder).parent_path().string() + "/2011";
  std::filesystem::copy(firstFolder, second, std::filesystem::copy_options::recursive);
  std::string bytes = HostFileBytes(second + "/BIN/BlkData.bin");
  const std::string from("\x06\0Nya AB", 8), to("\x06\0Ann AB", 8);
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at)) bytes.replace(at, to.size(), to);
  std::ofstream(second + "/BIN/BlkData.bin", std::ios::binary | std::ios::trunc) << bytes;
  return second;
}

// "Bilagor" stays through "Export till Zelko Ferdal/Lunvik/Presko...", which closes the pages while it runs, through
// "Återställ säkerhetskopia..." answered "Avbryt", which closes the closing and opens it again, and through
// "Öppna fjolmar..." on the other year: each time the page the navigation marks is the page that shows. The caption
// names the year opened, and nothing of the closing the export changed is written into the data folder itself.
TEST_F(JourneyOnItsServer, ThePageAndTheCaptionFollowTheClosingThroughExportReopenAndOpen) {
  const std::string folder = WriteClosingInTheDataFolder(journey);
  WriteSecondYearBeside(folder);
  const std::string data = journey.Home() + "/.local/share/Fjolmar/ProgramData/KAXOData/Fjolmar";
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  // The caption's text after "Zelko Fjolmar": " - ", the company's name and the years.
  const Area caption{main.left + 110, main.top + 4, main.left + 300, main.top + 20};
  const auto captionNamesClosing = [&](const Pixels& shot) { return CaptionNamesAClosing(shot, main); };
  // The navigation's row "Bilagor" under the open group "Fjolmar", marked in the selection's blue.
  const POINT fjolmar = NavigationRow(main, 3);
  const Area bilagorRow{main.left + 24, fjolmar.y + 45, main.left + 68, fjolmar.y + 59};
  const auto marksBilagor = [&](const Pixels& shot) { return HighlightIn(shot, bilagorRow) > 200; };
  const auto listBack = [&](const Pixels& shot) { return AppendixListShows(shot, main) && marksBilagor(shot); };
  const Pixels list = OpenAppendixList(journey, "journey_pc1_appendix_list.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(listBack(list)) << "the navigation does not mark \"Bilagor\" where the journey looks";

  ExportToOtherProgramsFromArkiv(journey, folder);
  if (HasFatalFailure()) return;
  const Pixels afterExport = journey.Screen("journey_pc2_after_export.png", listBack);
  EXPECT_TRUE(listBack(afterExport)) << "the export left \"Bilagor\" for another page";

  // "Säkerhetskopiering", "Återställ säkerhetskopia..." (the display has no key for "Å"), the question answered
  // with Escape ("Avbryt").
  std::vector<Window> before = journey.User().ViewableWindows(kMainTitle);
  ChooseArkivItem(journey, {XK_Up, XK_Up, XK_Up, XK_Up, XK_Return, XK_Down, XK_Return}, "journey_pc3_restore_menu.png");
  const Window question = DrawnNewBox(journey, before, "journey_pc4_restore_question.png");
  ASSERT_NE(question, Window(0)) << "the restore asked nothing";
  journey.User().Press(XK_Escape);
  ASSERT_TRUE(ClosedInTime(journey, question, kMainTitle)) << "Escape did not answer the restore's question";
  const Pixels reopened = journey.Screen("journey_pc5_reopened.png", [&](const Pixels& shot) {
    return listBack(shot) && captionNamesClosing(shot);
  });
  EXPECT_TRUE(listBack(reopened)) << "the reopened closing shows another page than the one marked";
  EXPECT_TRUE(captionNamesClosing(reopened)) << "the caption names no closing";

  // "Öppna fjolmar...": the signature typed, the other year (the list's first row, "2011") taken with Return.
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Return}, "journey_pc6_open_menu.png");
  const Window open = journey.WaitForOtherWindow(kOpenTitle);
  ASSERT_NE(open, Window(0)) << "\"Öppna fjolmar...\" showed no open dialog";
  const Area openArea = journey.AreaOf(open);
  journey.Screen("journey_pc7_open_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, openArea) > 200; });
  journey.User().Press(XK_s, {XK_Alt_L});
  journey.User().Press(XK_End);
  for (int i = 0; i < 20; ++i) journey.User().Press(XK_BackSpace);
  journey.User().Type("Eva");
  journey.User().Press(XK_f, {XK_Alt_L});
  journey.User().Press(XK_Home);
  journey.Settle();
  journey.User().Press(XK_Return);
  ASSERT_TRUE(ClosedInTime(journey, open, kOpenTitle)) << "the open dialog stayed";
  const auto otherYearShown = [&](const Pixels& shot) {
    return listBack(shot) && captionNamesClosing(shot) && ChangedIn(reopened, shot, caption) > 20;
  };
  const Pixels opened = journey.Screen("journey_pc8_other_year_opened.png", otherYearShown);
  EXPECT_TRUE(listBack(opened)) << "the opened closing shows another page than the one marked";
  EXPECT_GT(ChangedIn(reopened, opened, caption), 20) << "the caption still names the closing that was open before";
  EXPECT_FALSE(std::filesystem::exists(data + "/bin")) << "the closing was written into the data folder itself";
  EXPECT_FALSE(std::filesystem::exists(data + "/BIN"));
  journey.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
}

// Work folders beside the company's closing, each holding a closing file (a closing being restored or received, one
// set aside, the start guide's new closing), are no closings: "Öppna fjolmar..." lists the company's one closing
// alone, and the start moved none of them into a closing's name.
TEST_F(JourneyOnItsServer, TheOpenDialogListsNoWorkFolder) {
  const std::string folder = WriteClosingInTheDataFolder(journey);
  const std::string company = std::filesystem::path(folder).parent_path().string();
  const char* const works[] = {"~PBNEW~2011", "~PBOLD~2012", "~tmp #1"};
  for (const char* work : works)
    std::filesystem::copy(folder, company + "/" + work, std::filesystem::copy_options::recursive);
  const auto standing = FilesWithTimes(company);
  ASSERT_TRUE(journey.Started({folder}));
  const Area main = journey.MainArea();
  journey.Screen("journey_wf1_opened.png", [&](const Pixels& shot) { return CaptionNamesAClosing(shot, main); });
  ChooseArkivItem(journey, {XK_Down, XK_Down, XK_Return}, "journey_wf2_open_menu.png");
  const Window open = journey.WaitForOtherWindow(kOpenTitle);
  ASSERT_NE(open, Window(0)) << "\"Öppna fjolmar...\" showed no open dialog";
  const Area openArea = journey.AreaOf(open);
  journey.Screen("journey_wf3_open_dialog.png", [&](const Pixels& shot) { return DarkIn(shot, openArea) > 200; });
  journey.User().Press(XK_f, {XK_Alt_L});  // "&Fjolmar", the list of closings
  journey.User().Press(XK_Home);
  // The list's first row, marked, and the rest of the list below it.
  const POINT top = DialogUnitPoint(openArea, 282, 182, 7, 78), end = DialogUnitPoint(openArea, 282, 182, 187, 174);
  const Area firstRow{top.x + 3, top.y + 2, end.x - 20, top.y + 13};
  const Area below{top.x + 3, top.y + 17, end.x - 20, end.y - 3};
  const Pixels listed = journey.Screen("journey_wf4_one_closing.png",
                                       [&](const Pixels& shot) { return HighlightIn(shot, firstRow) > 100; });
  EXPECT_GT(HighlightIn(listed, firstRow), 100) << "the company's closing is not listed, or not marked";
  EXPECT_EQ(DarkIn(listed, below), 0) << "a work folder is listed as a closing";
  journey.User().Press(XK_Escape);
  ASSERT_TRUE(ClosedInTime(journey, open, kOpenTitle)) << "Escape did not close the open dialog";
  journey.User().Press(XK_F4, {XK_Alt_L});
  EXPECT_EQ(journey.Program().Wait(kProgramPatience), std::optional<int>(0)) << "the program did not end in order";
  for (const char* work : works) EXPECT_TRUE(std::filesystem::exists(company + "/" + work + "/BIN/BlkData.bin")) << work;
  EXPECT_EQ(FilesWithTimes(company + "/~PBOLD~2012"), FilesWithTimes(company + "/~PBNEW~2011"));
}

}  // namespace
}  // namespace journey
