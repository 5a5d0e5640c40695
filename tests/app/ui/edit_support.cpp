/*
 * Gives the edit tests their shared helpers. These read and type the item dialog's text fields and
 * purchase choice, and deliver button events straight to a button's handler. A file layer wraps
 * the default FileEnv: its streams forward every call except Write, which reports zero bytes while
 * a file-wide flag is set. EditTest starts the program with a given item list by storing the items
 * and restarting. Its TearDown disarms the flag, tears down the program and only then removes the
 * layer.
 */
#include "ui/edit_support.h"

#include <wx/grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"
#include "dblib/engine/file_env.h"

namespace edittest {

// Prints the fields between braces, separated by "|", so a failed comparison of Fields shows every
// value.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
  return out << "{" << f.name << "|" << f.brand << "|" << f.store << "|" << f.price << "|"
             << f.quantity << "|" << f.purchase << "|" << f.lineTotal << "}";
}

// Slots 0 to 4 hold name, brand, store, price and quantity. The line total is read only when that
// slot has a control. Otherwise it stays empty, matching an expected Fields that leaves it unset.
Fields ReadFields(const ItemDialogControls& c) {
  Fields f;
  f.name = Utf8Of(c.texts[0]->GetValue());
  f.brand = Utf8Of(c.texts[1]->GetValue());
  f.store = Utf8Of(c.texts[2]->GetValue());
  f.price = Utf8Of(c.texts[3]->GetValue());
  f.quantity = Utf8Of(c.texts[4]->GetValue());
  f.purchase = Utf8Of(c.purchase->GetStringSelection());
  if (c.texts[LINE_TOTAL_SLOT] != nullptr) f.lineTotal = Utf8Of(c.texts[LINE_TOTAL_SLOT]->GetValue());
  return f;
}

void TypeFields(const ItemDialogControls& c, const Fields& f) {
  c.texts[0]->SetValue(FromUtf8(f.name));
  c.texts[1]->SetValue(FromUtf8(f.brand));
  c.texts[2]->SetValue(FromUtf8(f.store));
  c.texts[3]->SetValue(FromUtf8(f.price));
  c.texts[4]->SetValue(FromUtf8(f.quantity));
  // The line total is never typed. An empty purchase text selects "NO", so callers may leave it
  // unset.
  c.purchase->SetStringSelection(FromUtf8(f.purchase.empty() ? "NO" : f.purchase));
}

void Click(wxDialog& dialog, int buttonId) {
  // The event goes to the button's own handler, as a click does, so handlers bound on the button
  // or reached through its parent dialog run. A missing button fails the test and leaves Click
  // early.
  wxWindow* button = dialog.FindWindow(buttonId);
  ASSERT_NE(nullptr, button) << "no button " << buttonId;
  wxCommandEvent event(wxEVT_BUTTON, buttonId);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

namespace {

// Shared by every FailingStream and read on each Write, so arming it affects streams that are
// already open.
bool failWrites = false;

class FailingStream : public FileStream {
 public:
  explicit FailingStream(std::unique_ptr<FileStream> inner) : inner_(std::move(inner)) {}
  std::size_t Read(void* buffer, std::size_t length) override { return inner_->Read(buffer, length); }
  bool LastReadFailed() const override { return inner_->LastReadFailed(); }
  std::size_t Write(const void* buffer, std::size_t length) override {
    // While armed, a Write reports zero bytes written and the inner stream is not called. Reads
    // and all other calls always pass through unchanged.
    return failWrites ? 0 : inner_->Write(buffer, length);
  }
  int ReadAt(void* buffer, std::size_t length, std::int64_t offset) override {
    return inner_->ReadAt(buffer, length, offset);
  }
  int Seek(std::int64_t offset, int whence) override { return inner_->Seek(offset, whence); }
  std::int64_t Tell() override { return inner_->Tell(); }
  int Flush() override { return inner_->Flush(); }
  int Close() override { return inner_->Close(); }

 private:
  std::unique_ptr<FileStream> inner_;
};

class FailingEnv : public FileEnv {
 public:
  std::unique_ptr<FileStream> Create(const char* name) override {
    return Wrap(FileEnv::Default()->Create(name));
  }
  std::unique_ptr<FileStream> Open(const char* name, bool writable) override {
    return Wrap(FileEnv::Default()->Open(name, writable));
  }
  int Exists(const char* name) override { return FileEnv::Default()->Exists(name); }
  std::int64_t Size(const char* name) override { return FileEnv::Default()->Size(name); }

 private:
  // A null stream from the default layer stays null, so a failed create or open reports the same
  // as without this layer.
  static std::unique_ptr<FileStream> Wrap(std::unique_ptr<FileStream> inner) {
    if (!inner) return nullptr;
    return std::make_unique<FailingStream>(std::move(inner));
  }
};

// Outlives every stream it opened.
FailingEnv failingEnv;

}  // namespace

void InstallFailingFiles() {
  // The flag is reset on install, so arming left over from an earlier test cannot make the new
  // database's first writes fail.
  failWrites = false;
  SetFileEnv(&failingEnv);
}

void UninstallFailingFiles() {
  failWrites = false;
  SetFileEnv(nullptr);
}

void FailWrites(bool fail) { failWrites = fail; }

void EditTest::TearDown() {
  // Writes are disarmed before the program is torn down, and the layer is removed only after, so
  // anything still written or closed during teardown goes through working streams.
  FailWrites(false);
  harness::ProgramTest::TearDown();
  UninstallFailingFiles();
}

MainFrame* EditTest::StartWith(const std::vector<uitest::ItemText>& items) {
  WriteDefaultSettings();
  MainFrame* frame = Start();
  // With no items, the first start is kept, with its placeholder rows. Otherwise the items are
  // stored through the running program, which is then closed and started again.
  if (items.empty()) return frame;
  // Stored, then started again: the grid is built for these items alone,
  // without the placeholder rows of an empty database.
  uitest::StoreItems(items);
  CloseProgram();
  return Start();
}

void EditTest::SelectRow(int row, int col) {
  // The old selection is cleared first, because a selected block would make Delete act on the
  // block instead of the cursor's row.
  frame()->grid->ClearSelection();
  frame()->grid->SetGridCursor(row, col);
}

}  // namespace edittest
