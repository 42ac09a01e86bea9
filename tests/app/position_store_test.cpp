// The form's position store (FormCreate, FormClose) against the real profile
// functions, with a form whose design place, 300, 200, is not the 100, 100
// that a read falls back on: so a test can tell where the form opened from
// the default. The settings file is this test program's own, beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/main.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/text/settings_path.h"
#include "platform/wide_text.h"
#include "tests/e2e/file_hold.h"
#include "tests/platform/import_slot.h"

TForm_Main* Form_Main = nullptr;

const platform::TFormDescription<TForm_Main>& TForm_Main::Description() {
  static const platform::TFormDescription<TForm_Main> description{
      // Not the program's class name: tools that look for the program's
      // window by its class must not find this one.
      .className = "TForm_PositionStoreTest",
      .caption = "Position store test",
      .left = 300,
      .top = 200,
      .clientWidth = 216,
      .clientHeight = 23,
      .color = platform::clBtnFace,
      .font = {.name = "MS Sans Serif", .height = -11, .color = platform::clWindowText},
      .pixelsPerInch = 96,
      .textHeight = 13,
      .icon = "MAINICON",
      .onCreate = &TForm_Main::FormCreate,
      .onClose = &TForm_Main::FormClose,
      .controls = {},
  };
  return description;
}

namespace {

// The directory search, failing as on a folder that can't be listed.
using FindFirstFileFunction = HANDLE(WINAPI*)(LPCWSTR, LPWIN32_FIND_DATAW);
extern "C" FindFirstFileFunction importedFindFirstFile __asm__("__imp__FindFirstFileW@8");
HANDLE WINAPI DenyFindFirstFile(LPCWSTR, LPWIN32_FIND_DATAW) {
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}

std::filesystem::path SettingsFile() {
  return platform::Wide(platform::SettingsFilePath(platform::ExecutablePath()));
}

std::string ReadSettings() {
  std::ifstream in(SettingsFile(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSettings(const std::string& text) {
  std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << text;
}

class PositionStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ignored;
    std::filesystem::remove(SettingsFile(), ignored);
    application_.Initialize();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(SettingsFile(), ignored);
  }

  static ::testing::AssertionResult FormIsAt(int left, int top) {
    if (Form_Main->Left() == left && Form_Main->Top() == top) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the form is at " << Form_Main->Left() << ", "
                                         << Form_Main->Top() << ", not at " << left << ", " << top;
  }

  // Closes the form as the user does, after moving it there if asked.
  static void Close(const std::optional<std::pair<int, int>>& moveTo = std::nullopt) {
    if (moveTo) {
      Form_Main->SetLeft(moveTo->first);
      Form_Main->SetTop(moveTo->second);
    }
    platform::TCloseAction action = platform::TCloseAction::caHide;
    Form_Main->FormClose(Form_Main, action);
  }

  platform::TApplication application_;
};

TEST_F(PositionStoreTest, TheFirstRunSavesTheDesignPlace) {
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), "[Wexmor]\r\nLeft=300\r\nTop=200\r\n");
}

// The program's path as a launcher that uses long paths may give it: with
// the "\\?\" prefix (which Wine drops before a program sees it).
using GetModuleFileNameFunction = DWORD(WINAPI*)(HMODULE, LPWSTR, DWORD);
extern "C" GetModuleFileNameFunction importedGetModuleFileName __asm__(
    "__imp__GetModuleFileNameW@12");
GetModuleFileNameFunction systemGetModuleFileName = nullptr;
DWORD WINAPI ReportPrefixedPath(HMODULE module, LPWSTR buffer, DWORD size) {
  wchar_t path[MAX_PATH];
  const DWORD length = systemGetModuleFileName(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || size == 0) return 0;
  // Cut to the buffer as the system cuts it, with its size as the answer.
  const std::wstring prefixed = L"\\\\?\\" + std::wstring(path, length);
  const std::size_t copied = std::min<std::size_t>(prefixed.size(), size - 1);
  prefixed.copy(buffer, copied);
  buffer[copied] = L'\0';
  return prefixed.size() < size ? static_cast<DWORD>(prefixed.size()) : size;
}

class PrefixedPathTest : public PositionStoreTest {
 protected:
  PrefixedPathTest() { systemGetModuleFileName = swap_.System(); }

  ImportSlotSwap<GetModuleFileNameFunction> swap_{importedGetModuleFileName, &ReportPrefixedPath};
};

// Such a start reads the stored position, and on the first run makes the
// file, as any other.
TEST_F(PrefixedPathTest, ReadsTheStoredPosition) {
  ASSERT_EQ(platform::ExecutablePath().substr(0, 4), "\\\\?\\");
  WriteSettings("[Wexmor]\r\nLeft=250\r\nTop=80\r\n");
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(250, 80));
}

TEST_F(PrefixedPathTest, TheFirstRunMakesTheFile) {
  ASSERT_EQ(platform::ExecutablePath().substr(0, 4), "\\\\?\\");
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), "[Wexmor]\r\nLeft=300\r\nTop=200\r\n");
}

// The stored position could not be read at start: the file was still held
// after the wait, or the system could not tell whether it was there at all.
enum class Unread { kHeld, kExistenceUnknown };

class UnreadPositionTest : public PositionStoreTest, public ::testing::WithParamInterface<Unread> {
 protected:
  // Creates the form while the file can't be read.
  void CreateFormUnread() {
    WriteSettings(kStored);
    if (GetParam() == Unread::kHeld) {
      const e2e::ExclusiveHold hold(SettingsFile());
      ASSERT_TRUE(hold.held());
      application_.CreateForm(Form_Main);
    } else {
      const ImportSlotSwap<FindFirstFileFunction> swap(importedFindFirstFile, &DenyFindFirstFile);
      application_.CreateForm(Form_Main);
    }
  }

  static inline const std::string kOther = "[Other]\r\nName=kept\r\n";
  static inline const std::string kStored = kOther + "[Wexmor]\r\nLeft=250\r\nTop=80\r\n";
};

// The form opens where its description puts it, nothing is written at start,
// and a close there leaves the stored position alone.
TEST_P(UnreadPositionTest, AFormLeftWhereItOpenedWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFormUnread());
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), kStored);
  Close();
  EXPECT_EQ(ReadSettings(), kStored);
}

TEST_P(UnreadPositionTest, AMoveIsSaved) {
  ASSERT_NO_FATAL_FAILURE(CreateFormUnread());
  Close(std::pair{100, 100});  // the read defaults are a place like any other
  EXPECT_EQ(ReadSettings(), kOther + "[Wexmor]\r\nLeft=100\r\nTop=100\r\n");
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadPositionTest,
                         ::testing::Values(Unread::kHeld, Unread::kExistenceUnknown),
                         [](const auto& param_info) {
                           return std::string(
                               param_info.param == Unread::kHeld ? "Held" : "ExistenceUnknown");
                         });

}  // namespace
