#pragma once
// The form test bench: an in-memory closing on a scratch drive, with its dates, chart of accounts, statement rows,
// rates and scripted answers, in which a form is created from the catalog, typed into as text and read back, and
// its record written and read again. Every form room's tests derive their fixture from FormBench.
//
//   class Blk016Test : public FormBench {};
//   TEST_F(Blk016Test, ...) { AddAccount(1220, "Inventarier", "1000"); auto& form = Create(29); Type(form, ...); }

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blockrecord.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/kit/constanthandler.h"
#include "closing/settings/appfolders.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/files/cachefile.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "framework/values/numtext.h"
#include "tests/closing/forms/kit/formpages.h"
#include "tests/support/boxscript.h"
#include "tests/support/scratchtree.h"

// What the later rooms answer the appendices: statement rows by key, and the account dialogs' scripted results.
class CBenchServices : public IAppendixServices {
 public:
  struct Row {
    int level = 0;
    bool assetSide = false;
    int parentKey = -1;
  };

  std::optional<bool> TopRowAssetSide(int rowKey) override {
    for (auto row = rows.find(rowKey); row != rows.end(); row = rows.find(row->second.parentKey))
      if (row->second.level == 0) return row->second.assetSide;
    return std::nullopt;
  }
  std::optional<CString> ChooseAccount(const CString& typed) override {
    pickerShown.push_back(typed.str());
    if (chosenAccounts.empty()) return std::nullopt;
    const std::string chosen = chosenAccounts.front();
    chosenAccounts.pop_front();
    if (chosen.empty()) return std::nullopt;
    return CString(chosen);
  }
  int32_t CreateAccount(int32_t number) override {
    createShown.push_back(number);
    return createdAccount;
  }
  void RelinkAppendices() override { ++relinks; }
  void ShowAccountInTracker(int32_t account) override { trackedAccounts.push_back(account); }

  std::map<int, Row> rows;
  std::deque<std::string> chosenAccounts;  // "" cancels the dialog
  int32_t createdAccount = 0;              // 0 cancels the dialog
  std::vector<std::string> pickerShown;
  std::vector<int32_t> createShown;
  int relinks = 0;
  std::vector<int32_t> trackedAccounts;  // the accounts shown in the account trace window, in order
};

class FormBench : public ::testing::Test {
 protected:
  void SetUp() override {
    CApplicationProfile profile;
    profile.iniPath = "C:\\Program\\FJOLMAR.INI";
    SetApplicationProfile(profile);
    tree.MakeFolder("Program");
    state.live.signature = "EVA";
    SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
    savedDecimal_ = GetDecimalSeparator();
    savedGroup_ = GetThousandSeparator();
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
    RegisterAppendixKitForms();
    previousServices_ = SetAppendixServices(&services);
    GetKontoHanterare().DeleteAllAccounts();
    GetKontoHanterare().GetDependencies().RemoveAll();
    GetConstantHandler().Clear();
    SetDates("2011-01-01", "2011-12-31", "2010-12-31");
    closing.loadedState = 1;
  }
  void TearDown() override {
    closing.RemoveAllForms();
    GetKontoHanterare().DeleteAllAccounts();
    GetKontoHanterare().GetDependencies().RemoveAll();
    GetConstantHandler().Clear();
    SetAppendixServices(previousServices_);
    SetDecimalSeparator(savedDecimal_);
    SetThousandSeparator(savedGroup_);
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
    loadingFileVersion = -1;
  }

  // The fiscal year and the closing dates, as YYYY-MM-DD.
  void SetDates(const char* start, const char* closingDate, const char* previousClosingDate) {
    closing.fiscalYearStart.Parse(start);
    closing.periodEnd.Parse(closingDate);
    closing.fiscalYearEnd.Parse(closingDate);
    closing.prevPeriodEnd.Parse(previousClosingDate);
    closing.prevFiscalYearEnd.Parse(previousClosingDate);
  }

  // An account of the chart with its booked balance and previous year's balance ("." decimals; null: empty).
  CKonto& AddAccount(int32_t number, const char* name, const char* balance, const char* previous = nullptr,
                     int32_t baseAccount = -1) {
    CKonto& account = *GetKontoHanterare().FindOrAddAccount(number);
    account.name = name;
    account.baseAccount = baseAccount == -1 ? number : baseAccount;
    if (balance) account.bookedBalance.SetText(balance, '.', 0);
    if (previous) account.previousYearBalance.SetText(previous, '.', 0);
    GetKontoHanterare().SortAccounts();
    GetKontoHanterare().InvalidateTotals();
    return account;
  }

  // A statement row; level 0 is a top-level heading.
  void AddStatementRow(int key, int level, bool assetSide, int parentKey = -1) {
    services.rows[key] = CBenchServices::Row{level, assetSide, parentKey};
  }

  // The rate file of the rates folder, read again at the next question.
  void WriteRates(const std::string& content) {
    tree.Write("Program/Fjolmar/mall/PROCENT.MAL", content);
    GetConstantHandler().Clear();
  }

  // A new block of the type from the catalog, placed in the closing.
  CBlkData& Create(int type) {
    const int index = closing.AddForm(type, false, true);
    EXPECT_GE(index, 0) << "type " << type;
    return *closing.GetForm(type, index);
  }
  template <class Form>
  Form& CreateAs(int type) {
    auto* form = dynamic_cast<Form*>(&Create(type));
    EXPECT_NE(form, nullptr) << "type " << type;
    return *form;
  }

  // Types a text into a field as the form window commits it: asked, stored, then calculated. False when the form
  // refused the text, which then leaves the field as it was.
  static bool Type(CBlkData& form, int fieldId, const char* text) {
    if (!form.ConfirmEdit(fieldId, 0)) return false;
    if (!form.SetFieldText(fieldId, text, 1)) return false;
    form.FieldChanged(fieldId, 1);
    return true;
  }
  // The field's text as the form shows it; "<none>" for an id the form does not know.
  static std::string Read(CBlkData& form, int fieldId) {
    char buffer[512] = {};
    if (!form.GetFieldText(fieldId, nullptr, nullptr, buffer, sizeof buffer, nullptr)) return "<none>";
    return buffer;
  }

  // The block's record as Save writes it into a closing file.
  std::string SaveRecord(CBlkData& form) {
    CPCacheFile file;
    EXPECT_TRUE(file.Open("C:\\record.bin", CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_TRUE(form.Save(file));
    file.Close();
    std::ifstream in(tree.Host("record.bin"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Reads a record into a new block of the type, as a closing file of the version holds it; the block's Load
  // result in loaded.
  CBlkData& LoadRecord(int type, const std::string& bytes, int version, int& loaded) {
    CBlkData& form = Create(type);
    tree.Write("record.bin", bytes);
    CPCacheFile file;
    EXPECT_TRUE(file.Open("C:\\record.bin", CFile::modeRead));
    loadingFileVersion = version;
    loaded = form.Load(file);
    loadingFileVersion = -1;
    file.Close();
    return form;
  }

  // Saves the closing as the program does, into "C:\Data\bin\BlkData.bin". A save that must fail leaves the file
  // as it was and shows the save's message; one that must succeed holds each of the texts whole, with its zero byte.
  void ExpectClosingSave(bool saves, const std::vector<std::string>& texts) {
    CScriptedMessageBox boxes;
    tree.MakeFolder("Data/bin");
    state.live.dataFolder = "C:\\Data\\";
    const auto saved = [this] {
      std::ifstream in(tree.Host("Data/bin/BlkData.bin"), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = saved();
    ASSERT_EQ(closing.Save(), saves);
    if (saves) {
      for (const std::string& text : texts)
        EXPECT_NE(saved().find(text + '\0'), std::string::npos) << "a text of " << text.size() << " bytes";
      EXPECT_TRUE(boxes.Boxes().empty());
      return;
    }
    EXPECT_EQ(saved(), before);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Sparandet genomfördes ej korrekt.");
  }

  // What every form of the catalog passes: on an empty closing Calculate(0, 0) runs; every bound field typed with
  // a sample of its type comes back the same from the block's record; ClearValues stamps the footer with the
  // user's signature and today's date.
  void ExpectFormConformance(int type) {
    SCOPED_TRACE("form type " + std::to_string(type));
    CBlkData& form = Create(type);
    form.Calculate(0, 0);
    std::map<int32_t, std::string> typed;
    for (const auto& [id, entry] : form.GetFields()) {
      if (entry->state == CIDOTabEntry::kNotStored || !form.SetFieldText(id, SampleText(entry->typeCode), 1))
        continue;
      typed[id] = Read(form, id);
    }
    EXPECT_FALSE(typed.empty());
    int loaded = 0;
    CBlkData& copy = LoadRecord(type, SaveRecord(form), kNewestFileVersion, loaded);
    EXPECT_EQ(loaded, 1);
    for (const auto& [id, text] : typed) EXPECT_EQ(Read(copy, id), text) << "field " << id;
    auto* appendix = dynamic_cast<CBlkData2*>(&form);
    ASSERT_NE(appendix, nullptr);
    appendix->ClearValues();
    CPDate today;
    today.SetToday();
    EXPECT_EQ(Read(form, kFieldPreparedOn), today.GetText(2, '-').str());
    EXPECT_EQ(Read(form, kFieldPreparedBy), "EVA");
  }
  // A text that a field of the type code stores.
  static const char* SampleText(int32_t typeCode) {
    switch (typeCode) {
      case kBlkText: return "Prov";
      case kBlkInt: return "7";
      case kBlkLong: return "1930";
      case kBlkDate: return "2011-06-30";
      case kBlkCheck: return "J";
      default: return "12,5";
    }
  }

  CScratchTree tree;
  CStartState state;
  CBokfData closing;
  CBenchServices services;

 private:
  IAppendixServices* previousServices_ = nullptr;
  char savedDecimal_ = ',';
  char savedGroup_ = ' ';
};
