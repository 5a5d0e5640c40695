// The Print menu's commands: which list each prints, the paper check, what
// the program says when printing fails or is cancelled, the preview frame
// and the printer's page setup. The print dialog itself is GTK's and cannot
// be answered from inside a test, so the print job goes through a recording
// runner here.

#include <wx/printdlg.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "app/ops/display_list.h"
#include "app/print/item_printout.h"
#include "app/print/print_commands.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "gui_harness/program.h"
#include "support/faulty_file.h"
#include "support/suffix_file_env.h"

namespace {

using harness::AddItem;
using harness::Command;
using harness::ExpectMessage;

struct Job {
  int entries;
  double total;
  wxPaperSize paper;
};

class PrintCommandTest : public harness::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    previous_ = SetPrintRunner([this](wxWindow* parent, wxPrintDialogData& data, wxPrintout& p) {
      EXPECT_EQ(frame(), parent);
      auto* printout = dynamic_cast<ItemPrintout*>(&p);
      EXPECT_NE(nullptr, printout);
      if (printout != nullptr) {
        jobs_.push_back({printout->EntryCount(), printout->Total(),
                         data.GetPrintData().GetPaperId()});
      }
      if (outcome_ == PrintOutcome::kPrinted) data.GetPrintData().SetPaperId(wxPAPER_A4);
      return outcome_;
    });
    WriteDefaultSettings();
    Start();
    for (auto [name, price, flag] : {std::tuple{"apples", "2", "Y"}, std::tuple{"bread", "3", "N"},
                                     std::tuple{"cheese", "5", "Y"}}) {
      ASSERT_EQ(0, AddItem(appSettings->database, name, "", "", price, "1", flag));
    }
  }
  void TearDown() override {
    SetPrintRunner(previous_);
    displayList.Clear();
    displayList.ResetCursor();
    ProgramTest::TearDown();
  }

  std::vector<Job> jobs_;
  PrintOutcome outcome_ = PrintOutcome::kPrinted;

 private:
  PrintRunner previous_;
};

// All prints every item, Purchase the marked ones; the printed total is
// left in purchaseTotal and the dialog's choices stay for the next print.
TEST_F(PrintCommandTest, PrintAllAndPrintPurchaseChooseTheirLists) {
  Command(frame(), ID_PRINT_ALL);
  ASSERT_EQ(1u, jobs_.size());
  EXPECT_EQ(3, jobs_[0].entries);
  EXPECT_DOUBLE_EQ(10.0, jobs_[0].total);
  EXPECT_EQ(wxPAPER_LETTER, jobs_[0].paper);
  EXPECT_DOUBLE_EQ(10.0, appSettings->purchaseTotal);
  EXPECT_EQ(wxPAPER_A4, printSettings->printData.GetPaperId());

  Command(frame(), ID_PRINT_PURCHASE);
  ASSERT_EQ(2u, jobs_.size());
  EXPECT_EQ(2, jobs_[1].entries);
  EXPECT_DOUBLE_EQ(7.0, jobs_[1].total);
  EXPECT_EQ(wxPAPER_A4, jobs_[1].paper);
  EXPECT_DOUBLE_EQ(7.0, appSettings->purchaseTotal);
  EXPECT_EQ(0, printSettings->printDisplayList);
}

TEST_F(PrintCommandTest, APrinterErrorIsReportedAndACancelIsNot) {
  outcome_ = PrintOutcome::kFailed;
  ExpectMessage("There was a initializing the printer.\nPerhaps your current printer is not set "
                "correctly?",
                wxID_OK, harness::kAnyStyle, "Initializing Printer");
  Command(frame(), ID_PRINT_ALL);
  EXPECT_EQ(wxPAPER_LETTER, printSettings->printData.GetPaperId());

  outcome_ = PrintOutcome::kCancelled;
  Command(frame(), ID_PRINT_PURCHASE);
  EXPECT_EQ(2u, jobs_.size());
  EXPECT_EQ(1u, harness::DialogsSeen().size());
  EXPECT_EQ(wxPAPER_LETTER, printSettings->printData.GetPaperId());
}

// Only the five papers of the page setup are printed on.
TEST_F(PrintCommandTest, CheckPaperSize) {
  const struct {
    wxPaperSize paper;
    bool accepted;
  } cases[] = {{wxPAPER_LETTER, true}, {wxPAPER_LEGAL, true}, {wxPAPER_A4, true},
               {wxPAPER_TABLOID, true}, {wxPAPER_A3, true},   {wxPAPER_A5, false},
               {wxPAPER_NONE, false},   {wxPAPER_LEDGER, false}};
  for (const auto& c : cases) {
    printSettings->printData.SetPaperId(c.paper);
    if (!c.accepted) {
      ExpectMessage("The selected paper size is not supported by this printer\n  ");
    }
    EXPECT_EQ(c.accepted ? 1 : 0, frame()->CheckPaperSize()) << c.paper;
  }
  printSettings->printData.SetPaperId(wxPAPER_A5);
  ExpectMessage("The selected paper size is not supported by this printer\n  ");
  Command(frame(), ID_PRINT_ALL);
  ExpectMessage("The selected paper size is not supported by this printer\n  ");
  Command(frame(), ID_PRINT_PREVIEW_PURCHASE);
  EXPECT_TRUE(jobs_.empty());
}

// A purchase list that cannot be read whole is not printed: a part of it
// would come with a wrong total.
TEST_F(PrintCommandTest, AnUnreadablePurchaseListStopsThePrint) {
  const auto data = PathOf("qcarts.qdb");
  std::filesystem::resize_file(data, std::filesystem::file_size(data) - 200);  // cheese
  appSettings->purchaseTotal = 0.0;
  ExpectMessage("Error reading database object\n  ");
  Command(frame(), ID_PRINT_PURCHASE);
  EXPECT_TRUE(jobs_.empty());
  ExpectMessage("Error reading database object\n  ");
  Command(frame(), ID_PRINT_PREVIEW_PURCHASE);
  EXPECT_TRUE(jobs_.empty());
  EXPECT_DOUBLE_EQ(0.0, appSettings->purchaseTotal);
}

// An index that cannot be read is reported once: not by the fill and again
// by the print command.
TEST_F(PrintCommandTest, AnUnreadableIndexIsReportedOnce) {
  CloseProgram();
  FaultyFileEnv faulty;
  SuffixFileEnv indexOnly(".qix", &faulty);
  ScopedFileEnv scoped(&indexOnly);
  Start();
  for (int id : {ID_PRINT_ALL, ID_PRINT_PREVIEW_ALL}) {
    faulty.FailAt(FileOp::kRead, 1, true);
    ExpectMessage("Error reading database object\n  ");
    Command(frame(), id);
    faulty.Heal();
  }
  EXPECT_TRUE(jobs_.empty());
  CloseProgram();
}

TEST_F(PrintCommandTest, NothingIsPrintedWithoutADatabase) {
  delete appSettings->database;
  appSettings->database = nullptr;
  for (int id : {ID_PRINT_ALL, ID_PRINT_PURCHASE, ID_PRINT_PREVIEW_ALL,
                 ID_PRINT_PREVIEW_PURCHASE}) {
    ExpectMessage("No database is currently open\n  ");
    Command(frame(), id);
  }
  EXPECT_TRUE(jobs_.empty());
}

// The preview is an ordinary frame beside the main one, closed by its close
// box; the pages it counts are those of the list.
TEST_F(PrintCommandTest, PreviewOpensANonModalFrame) {
  printSettings->printAll = 1;
  wxFrame* previewFrame = PreviewListedItems(frame());
  ASSERT_NE(nullptr, previewFrame);
  auto* preview = dynamic_cast<wxPreviewFrame*>(previewFrame);
  ASSERT_NE(nullptr, preview);
  EXPECT_EQ("Quillcart", previewFrame->GetTitle());
  EXPECT_EQ("frame", previewFrame->GetName());
  EXPECT_EQ(frame(), previewFrame->GetParent());
  EXPECT_TRUE(previewFrame->IsShown());
  EXPECT_TRUE(frame()->IsEnabled()) << "the main frame stays usable";
  EXPECT_DOUBLE_EQ(10.0, appSettings->purchaseTotal);
  wxPrintPreviewBase* p = nullptr;
  for (wxWindow* child : preview->GetChildren()) {
    if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) p = bar->GetPrintPreview();
  }
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(150, p->GetZoom());
  // The pages are counted when the first one is drawn.
  EXPECT_TRUE(harness::WaitFor([&] { return p->GetMaxPage() == 2; })) << p->GetMaxPage();
  p->SetCurrentPage(2);
  EXPECT_EQ(2, p->GetCurrentPage());
  EXPECT_TRUE(jobs_.empty());

  previewFrame->Close();
  EXPECT_TRUE(harness::WaitFor([&] { return !wxTopLevelWindows.Find(previewFrame); }));
}

// The printer's page setup starts from the page setup's paper; what it
// leaves is printed on, while the page setup keeps its own.
TEST_F(PrintCommandTest, PrinterSetupPaperIsUsedByTheNextPrint) {
  auto reply = [](wxPaperSize seen, wxPaperSize chosen) {
    return [seen, chosen](wxPageSetupDialogBase& d) {
      wxPrintData& data = d.GetPageSetupDialogData().GetPrintData();
      EXPECT_EQ(seen, data.GetPaperId());
      data.SetPaperId(chosen);
      return static_cast<int>(wxID_OK);
    };
  };
  harness::ExpectModal<wxPageSetupDialogBase>(reply(wxPAPER_LETTER, wxPAPER_LEGAL));
  Command(frame(), ID_PRINT_PRINTER_SETUP);
  EXPECT_EQ(wxPAPER_LEGAL, printSettings->printData.GetPaperId());
  EXPECT_EQ(PRINT_PAPER_LETTER, printSettings->paperType);
  outcome_ = PrintOutcome::kCancelled;
  Command(frame(), ID_PRINT_ALL);
  ASSERT_EQ(1u, jobs_.size());
  EXPECT_EQ(wxPAPER_LEGAL, jobs_[0].paper);

  // Again from the page setup's Letter; a paper it does not offer stops
  // the next print.
  harness::ExpectModal<wxPageSetupDialogBase>(reply(wxPAPER_LETTER, wxPAPER_A5));
  Command(frame(), ID_PRINT_PRINTER_SETUP);
  ExpectMessage("The selected paper size is not supported by this printer\n  ");
  Command(frame(), ID_PRINT_ALL);
  EXPECT_EQ(1u, jobs_.size());
}

}  // namespace
