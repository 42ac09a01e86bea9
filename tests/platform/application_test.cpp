// The application object with a small form of its own (under Wine in the
// Windows build): whatever a handler throws reaches the error box, and no
// error unwinds through a window procedure or ends the program unseen.
#include "platform/application.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/exception.h"
#include "platform/form_description.h"
#include "platform/win32_error.h"
#include "tests/platform/import_slot.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/window_query.h"

namespace {

// Allocations fail on the thread named here, once it has made as many as
// allowed, to see what an error box does when memory runs out.
std::atomic<DWORD> failingAllocationThread{0};
int allocationsAllowed = 0;
int failedAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (failingAllocationThread.load() == GetCurrentThreadId() && allocationsAllowed-- <= 0) {
    ++failedAllocations;
    throw std::bad_alloc();
  }
  if (void* memory = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  if (memory != nullptr) HeapFree(GetProcessHeap(), 0, memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace {

// What the test form's handlers throw.
enum class Failure { kNone, kPlatformError, kBadAlloc, kInteger };
Failure failure = Failure::kNone;

void Fail() {
  switch (failure) {
    case Failure::kNone:
      return;
    case Failure::kPlatformError:
      throw platform::Exception("Disk on fire");
    case Failure::kBadAlloc:
      throw std::bad_alloc();
    case Failure::kInteger:
      throw 42;
  }
}

class TForm_Test : public platform::TForm {
 public:
  static const platform::TFormDescription<TForm_Test>& Description() {
    const platform::TColor link = platform::clBlue.UnderHighContrast(COLOR_HOTLIGHT);
    static const platform::TFormDescription<TForm_Test> description{
        .className = "TForm_Test",
        .caption = "Test",
        .left = 200,
        .top = 200,
        .clientWidth = 120,
        .clientHeight = 60,
        .color = platform::TColor::Rgb(0, 128, 0).UnderHighContrast(COLOR_WINDOW),
        .icon = "MAINICON",
        .controls = {platform::TLabelEntry<TForm_Test>{
                         .field = &TForm_Test::Label_Test,
                         .label = {.id = 100, .bounds = {4, 4, 40, 13}, .caption = "Label"},
                         .onClick = &TForm_Test::Label_TestClick},
                     platform::TButtonEntry<TForm_Test>{
                         .field = &TForm_Test::Button_Test,
                         .button = {.id = 101, .bounds = {4, 24, 60, 21}, .caption = "Button"},
                         .onClick = &TForm_Test::Button_TestClick},
                     platform::TLabelEntry<TForm_Test>{
                         .field = &TForm_Test::Label_Link,
                         .label = {.id = 102,
                                   .bounds = {70, 4, 20, 13},
                                   .caption = "Link",
                                   .fontColor = link},
                     }},
    };
    return description;
  }

  platform::TLabel* Label_Test = nullptr;
  platform::TButton* Button_Test = nullptr;
  platform::TLabel* Label_Link = nullptr;

  void Label_TestClick(TObject* /*Sender*/) { Fail(); }
  void Button_TestClick(TObject* /*Sender*/) { Fail(); }
};

// Watches this thread's windows from a thread of its own: every error box
// that shows is read and closed with OK.
class BoxWatcher {
 public:
  BoxWatcher()
      : watched_(GetCurrentThreadId()),
        stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        worker_(CreateThread(nullptr, 0, &BoxWatcher::Watch, this, 0, nullptr)) {
    InitializeCriticalSection(&lock_);
  }
  ~BoxWatcher() {
    SetEvent(stop_);
    WaitForSingleObject(worker_, INFINITE);
    CloseHandle(worker_);
    CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
  }
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // "caption: text" of each box closed so far.
  std::vector<std::wstring> Boxes() {
    EnterCriticalSection(&lock_);
    std::vector<std::wstring> boxes = boxes_;
    LeaveCriticalSection(&lock_);
    return boxes;
  }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    if (e2e::class_name_of(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }

  static DWORD WINAPI Watch(void* self) {
    auto& watcher = *static_cast<BoxWatcher*>(self);
    while (WaitForSingleObject(watcher.stop_, 20) == WAIT_TIMEOUT) {
      HWND box = nullptr;
      EnumThreadWindows(watcher.watched_, &FindBox, reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) continue;
      const std::wstring box_text = e2e::text_of(box) + L": " + e2e::error_box_message(box);
      EnterCriticalSection(&watcher.lock_);
      watcher.boxes_.push_back(box_text);
      LeaveCriticalSection(&watcher.lock_);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
      while (IsWindow(box) && WaitForSingleObject(watcher.stop_, 10) == WAIT_TIMEOUT) {
      }
    }
    return 0;
  }

  DWORD watched_;
  HANDLE stop_;
  HANDLE worker_;
  CRITICAL_SECTION lock_;
  std::vector<std::wstring> boxes_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    failure = Failure::kNone;
    application_.Initialize();
    application_.SetTitle("Test title");
    application_.CreateForm(form_);
  }
  void TearDown() override { failure = Failure::kNone; }

  platform::TApplication application_;
  TForm_Test* form_ = nullptr;
  BoxWatcher watcher_;
};

struct ThrownError {
  const char* name;
  Failure failure;
  const wchar_t* box;
};

class HandlerErrorTest : public ApplicationTest,
                         public ::testing::WithParamInterface<ThrownError> {};

// A label's click comes through a subclass procedure of its own, a button's
// as the form's notification; both end in the box, whatever was thrown.
TEST_P(HandlerErrorTest, ReachesTheBoxFromTheLabelAndTheButton) {
  failure = GetParam().failure;
  const HWND label = form_->Label_Test->Handle();
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(form_->Button_Test->Id(), BN_CLICKED),
               reinterpret_cast<LPARAM>(form_->Button_Test->Handle()));
  const std::wstring box = std::wstring(L"Test title: ") + GetParam().box;
  EXPECT_EQ(watcher_.Boxes(), (std::vector<std::wstring>{box, box}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, HandlerErrorTest,
    ::testing::Values(ThrownError{"PlatformError", Failure::kPlatformError, L"Disk on fire."},
                      ThrownError{"OutOfMemory", Failure::kBadAlloc, L"Out of memory."},
                      ThrownError{"NotAnException", Failure::kInteger,
                                  L"An unexpected error occurred."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Wherever memory runs out while the box is prepared (from its very texts to
// the list of windows, filled in the system's enumeration, which only flags
// its failure), a box still says what happened, and the windows are usable
// afterwards. Each round lets one more allocation succeed, until
// the box needs no more.
TEST_F(ApplicationTest, WhereverMemoryRunsOutABoxStillShowsTheMessage) {
  std::vector<std::wstring> expected;
  for (int allowed = 0; allowed < 100; ++allowed) {
    SCOPED_TRACE(allowed);
    allocationsAllowed = allowed;
    failedAllocations = 0;
    failingAllocationThread = GetCurrentThreadId();
    application_.ShowException("Disk on fire");
    failingAllocationThread = 0;
    expected.emplace_back(L"Test title: Disk on fire.");
    ASSERT_EQ(watcher_.Boxes(), expected);
    EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    if (failedAllocations == 0) return;
  }
  FAIL() << "the box still wants memory after 100 allocations";
}

// A box that the system fails to show, as when it runs short of the memory
// for windows (Wine answers -1 there, Windows 0).
using MessageBoxFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
extern "C" MessageBoxFunction importedMessageBox __asm__("__imp__MessageBoxW@16");

int boxesToFail = 0;
MessageBoxFunction systemMessageBox = nullptr;

int WINAPI FailToShowTheBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (boxesToFail-- <= 0) return systemMessageBox(owner, text, caption, type);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
}

// A box that could not show is tried once more as the plain box; if that
// fails too, the message is lost, and the windows are as they were.
TEST_F(ApplicationTest, ABoxThatTheSystemFailsToShowIsTriedOnceMore) {
  struct Case {
    int failing;
    bool shown;
  };
  const Case cases[] = {{1, true}, {2, false}};
  form_->Show();
  std::vector<std::wstring> boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    boxesToFail = c.failing;
    {
      const ImportSlotSwap<MessageBoxFunction> swap(importedMessageBox, &FailToShowTheBox);
      systemMessageBox = swap.System();
      application_.ShowException("Disk on fire");
    }
    if (c.shown) boxes.emplace_back(L"Test title: Disk on fire.");
    EXPECT_EQ(watcher_.Boxes(), boxes);
    EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    EXPECT_TRUE(GetWindowLongW(form_->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  }
}

// The system's description of an error, in a language beyond ASCII (Wine
// describes errors in English only).
using FormatMessageFunction = DWORD(WINAPI*)(DWORD, LPCVOID, DWORD, DWORD, LPWSTR, DWORD, va_list*);
extern "C" FormatMessageFunction importedFormatMessage __asm__("__imp__FormatMessageW@28");

DWORD WINAPI FormatMessageInFrench(DWORD, LPCVOID, DWORD, DWORD, LPWSTR buffer, DWORD size,
                                   va_list*) {
  const std::wstring text = L"Acc\u00E8s refus\u00E9.\r\n";
  if (size <= text.size()) return 0;
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return static_cast<DWORD>(text.size());
}

TEST_F(ApplicationTest, TheSystemsTextOfAnErrorReachesTheBoxWhole) {
  {
    const ImportSlotSwap<FormatMessageFunction> swap(importedFormatMessage, &FormatMessageInFrench);
    application_.Guard([] {
      SetLastError(ERROR_ACCESS_DENIED);
      platform::RaiseLastWin32Error("CreateWindowEx");
    });
  }
  EXPECT_EQ(watcher_.Boxes(),
            std::vector<std::wstring>{
                L"Test title: CreateWindowEx failed (error 5): Acc\u00E8s refus\u00E9."});
}

// A clipboard that can't be emptied: the line would stand beside the old
// text's other formats, and a program that pastes those would get old text.
using EmptyClipboardFunction = BOOL(WINAPI*)();
extern "C" EmptyClipboardFunction importedEmptyClipboard __asm__("__imp__EmptyClipboard@0");

BOOL WINAPI FailToEmptyClipboard() {
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return FALSE;
}

TEST_F(ApplicationTest, AClipboardThatCantBeEmptiedKeepsItsTextAndSaysSo) {
  ASSERT_TRUE(e2e::put_clipboard_unicode_text(L"old text"));
  {
    const ImportSlotSwap<EmptyClipboardFunction> swap(importedEmptyClipboard,
                                                      &FailToEmptyClipboard);
    EXPECT_THROW(platform::TClipboard(form_->Handle()).SetAsText("55, 10"), platform::Exception);
  }
  EXPECT_EQ(e2e::clipboard_text(), "old text");
}

// The message loop's source of messages, to make it fail.
using GetMessageFunction = BOOL(WINAPI*)(LPMSG, HWND, UINT, UINT);
extern "C" GetMessageFunction importedGetMessage __asm__("__imp__GetMessageW@16");

int failedGets = 0;
GetMessageFunction systemGetMessage = nullptr;

BOOL WINAPI FailToGetMessage(LPMSG, HWND, UINT, UINT) {
  ++failedGets;
  return -1;
}

BOOL WINAPI FailToGetTheFirstMessage(LPMSG message, HWND window, UINT first, UINT last) {
  if (failedGets++ == 0) return -1;
  return systemGetMessage(message, window, first, last);
}

class MessageLoopTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    failedGets = 0;
    form_->OnClose = [this](platform::TObject*, platform::TCloseAction&) { closed_ = true; };
  }
  void TearDown() override {
    // The close leaves its WM_QUIT behind, which would end the next box.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ApplicationTest::TearDown();
  }

  bool closed_ = false;
};

// One failed message is skipped, and the loop ends on WM_QUIT alone.
TEST_F(MessageLoopTest, AFailedMessageIsSkipped) {
  PostQuitMessage(0);
  {
    const ImportSlotSwap<GetMessageFunction> swap(importedGetMessage, &FailToGetTheFirstMessage);
    systemGetMessage = swap.System();
    application_.Run();
  }
  EXPECT_GE(failedGets, 2);  // the failure, then what came before WM_QUIT
  EXPECT_FALSE(closed_);
}

// Whatever a failed call left in the message is not dispatched, however the
// failure is told: Windows answers -1, Wine 8 a message that another
// process could not hand over with 0x80000001.
BOOL failedAnswer = -1;
HWND formToClose = nullptr;

BOOL WINAPI FailAfterWritingAClose(LPMSG message, HWND window, UINT first, UINT last) {
  if (failedGets++ != 0) return systemGetMessage(message, window, first, last);
  *message = MSG{formToClose, WM_CLOSE, 0, 0, 0, {}};
  return failedAnswer;
}

TEST_F(MessageLoopTest, WhatAFailedCallLeftIsNotDispatched) {
  for (const BOOL told : {BOOL{-1}, static_cast<BOOL>(0x80000001)}) {
    SCOPED_TRACE(told);
    failedAnswer = told;
    failedGets = 0;
    formToClose = form_->Handle();
    PostQuitMessage(0);
    {
      const ImportSlotSwap<GetMessageFunction> swap(importedGetMessage, &FailAfterWritingAClose);
      systemGetMessage = swap.System();
      application_.Run();
    }
    EXPECT_FALSE(closed_);
  }
}

// A system that fails for good ends the loop as a close would, not in a spin.
TEST_F(MessageLoopTest, FailuresWithoutEndCloseTheMainForm) {
  {
    const ImportSlotSwap<GetMessageFunction> swap(importedGetMessage, &FailToGetMessage);
    application_.Run();
  }
  EXPECT_EQ(failedGets, platform::TApplication::kMaxFailedMessages);
  EXPECT_TRUE(closed_);
  EXPECT_FALSE(IsWindowVisible(form_->Handle()));
}

TEST(ApplicationExecute, AStartThatFailsShowsWhyAndEndsWithExitCode1) {
  BoxWatcher watcher;
  platform::TApplication application;
  EXPECT_EQ(application.Execute([&] {
    application.SetTitle("Test title");
    throw platform::Exception("CreateWindowEx failed");
  }),
            1);
  EXPECT_EQ(watcher.Boxes(), std::vector<std::wstring>{L"Test title: CreateWindowEx failed."});
  EXPECT_EQ(application.Execute([] {}), 0);
}

// Whether high contrast is on, as the system answers: Wine always says off,
// and can't be switched.
using SystemParametersInfoFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
extern "C" SystemParametersInfoFunction importedSystemParametersInfo __asm__(
    "__imp__SystemParametersInfoW@16");

enum class Contrast { kOff, kOn, kQuestionFails };
Contrast contrast = Contrast::kOff;
SystemParametersInfoFunction systemParametersInfo = nullptr;

BOOL WINAPI AnswerHighContrast(UINT action, UINT size, PVOID data, UINT update) {
  if (action != SPI_GETHIGHCONTRAST) return systemParametersInfo(action, size, data, update);
  auto& answer = *static_cast<HIGHCONTRASTW*>(data);
  answer.dwFlags = HCF_AVAILABLE;
  if (contrast == Contrast::kOff) return TRUE;
  // A failed question leaves "on" in its buffer, for code that would read it.
  answer.dwFlags |= HCF_HIGHCONTRASTON;
  if (contrast == Contrast::kOn) return TRUE;
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// "#RRGGBB".
std::string ColourText(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// The colours on screen in the window's client area, once it has painted
// what was waiting to be painted.
std::set<std::string> ColoursOnScreen(HWND window) {
  UpdateWindow(window);
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  std::set<std::string> colours;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) colours.insert(ColourText(GetPixel(dc, x, y)));
  }
  ReleaseDC(window, dc);
  return colours;
}

// A link in blue is drawn in the system's hot-light colour while high
// contrast is on, as Windows draws its own links, and a form's green in the
// window colour it names for that case; a switch while the form is open,
// told by either message that Windows sends for it, paints both anew.
TEST_F(ApplicationTest, TheLinkAndTheFormTakeTheirHighContrastColours) {
  const std::string blue = "#0000FF";
  const std::string hotLight = ColourText(GetSysColor(COLOR_HOTLIGHT));
  const std::string green = "#008000";
  const std::string window = ColourText(GetSysColor(COLOR_WINDOW));
  ASSERT_NE(hotLight, blue);
  ASSERT_NE(window, green);

  const ImportSlotSwap<SystemParametersInfoFunction> swap(importedSystemParametersInfo,
                                                          &AnswerHighContrast);
  systemParametersInfo = swap.System();
  contrast = Contrast::kOn;
  form_->Show();
  EXPECT_EQ(ColoursOnScreen(form_->Label_Link->Handle()),
            (std::set<std::string>{window, hotLight}));

  struct Switch {
    const char* what;
    Contrast answer;
    UINT message;
    WPARAM wParam;
    std::string background;
    std::string link;
  };
  const Switch switches[] = {
      {"switched off", Contrast::kOff, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, green, blue},
      {"switched on", Contrast::kOn, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, window, hotLight},
      {"off, with the scheme's colours", Contrast::kOff, WM_SYSCOLORCHANGE, 0, green, blue},
      {"on, with the scheme's colours", Contrast::kOn, WM_SYSCOLORCHANGE, 0, window, hotLight},
      // The form must still paint: in its own colours, as when off.
      {"the question fails", Contrast::kQuestionFails, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, green,
       blue},
  };
  for (const Switch& change : switches) {
    SCOPED_TRACE(change.what);
    contrast = change.answer;
    SendMessageW(form_->Handle(), change.message, change.wParam, 0);
    EXPECT_EQ(ColoursOnScreen(form_->Label_Link->Handle()),
              (std::set<std::string>{change.background, change.link}));
    EXPECT_EQ(ColoursOnScreen(form_->Handle()).count(change.background), 1U);
  }
  contrast = Contrast::kOff;
}

// A position that can't be read is an error, not a 0 that would be saved.
TEST_F(ApplicationTest, APositionThatCantBeReadRaisesAnError) {
  EXPECT_EQ(form_->Left(), 200);
  DestroyWindow(form_->Handle());
  EXPECT_THROW(form_->Left(), platform::Exception);
  EXPECT_THROW(form_->Top(), platform::Exception);
}

// The form paints its own colour, and its window class, which outlives it,
// keeps no brush that the form deletes.
TEST(FormBackground, IsPaintedByTheFormNotByItsClass) {
  {
    platform::TApplication application;
    application.Initialize();
    TForm_Test* form = nullptr;
    application.CreateForm(form);
    form->Show();
    UpdateWindow(form->Handle());
    HDC dc = GetDC(form->Handle());
    EXPECT_EQ(GetPixel(dc, 110, 50), RGB(0, 128, 0));
    ReleaseDC(form->Handle(), dc);
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"TForm_Test", &windowClass));
  EXPECT_TRUE(windowClass.hbrBackground == nullptr ||
              GetObjectType(windowClass.hbrBackground) == OBJ_BRUSH);
}

}  // namespace
