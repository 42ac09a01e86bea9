// The layer's windows made and shown without the application object (under
// Wine in the Windows build): a form gets what it needs of the program handed
// down, its owner, where its errors go, and what its close and the end of the
// Windows session mean. And a window whose HWND is destroyed by someone else,
// or by the system during its creation, forgets it: no dead handle reaches
// the system afterwards, and no object that is going hears its window go.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/exception.h"
#include "platform/form.h"
#include "platform/form_description.h"
#include "platform/window.h"
#include "tests/platform/import_slot.h"
#include "tests/support/window_query.h"

namespace {

class TForm_Alone : public platform::TForm {
 public:
  static const platform::TFormDescription<TForm_Alone>& Description() {
    static const platform::TFormDescription<TForm_Alone> description{
        .className = "TForm_Alone",
        .caption = "Alone",
        .left = 220,
        .top = 220,
        .clientWidth = 120,
        .clientHeight = 40,
        .icon = "MAINICON",
        .onClose = &TForm_Alone::FormClose,
        .controls = {platform::TLabelEntry<TForm_Alone>{
                         .field = &TForm_Alone::Label_Alone,
                         .label = {.id = 100, .bounds = {4, 4, 40, 13}, .caption = "&Label"},
                         .focusControl = &TForm_Alone::Button_Fail},
                     platform::TEditEntry<TForm_Alone>{
                         .field = &TForm_Alone::Edit_Alone,
                         .edit = {.id = 102, .bounds = {4, 20, 40, 18}, .text = "Edit"}},
                     platform::TButtonEntry<TForm_Alone>{
                         .field = &TForm_Alone::Button_Fail,
                         .button = {.id = 101, .bounds = {50, 4, 60, 21}, .caption = "Fail"},
                         .onClick = &TForm_Alone::Button_FailClick}},
    };
    return description;
  }

  platform::TLabel* Label_Alone = nullptr;
  platform::TEdit* Edit_Alone = nullptr;
  platform::TButton* Button_Fail = nullptr;
  int closes = 0;

  void Button_FailClick(TObject* /*Sender*/) { throw platform::Exception("Disk on fire"); }
  void FormClose(TObject* /*Sender*/, platform::TCloseAction& /*Action*/) { ++closes; }
};

// What a test hands its form in place of the application, and what came back.
struct TestHost {
  std::vector<std::string> errors;
  int closed = 0;
  int sessionEnds = 0;

  platform::TFormHost Host() {
    return {.owner = nullptr,
            .showError = [this](const char* message) { errors.emplace_back(message); },
            .onClosed = [this] { ++closed; },
            .onEndSession = [this] { ++sessionEnds; }};
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // What the application would do for the process first: the tooltip class
  // that the hints need.
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
  }

  TestHost host_;
};

TEST_F(WindowTest, AFormShowsWithoutTheApplicationAndHandsBackWhatConcernsIt) {
  TForm_Alone form;
  form.Load(TForm_Alone::Description(), host_.Host());
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(form.Button_Fail->Handle()), form.Handle());

  // A handler's error reaches the host, not a box of the layer's own.
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(form.Button_Fail->Id(), BN_CLICKED),
               reinterpret_cast<LPARAM>(form.Button_Fail->Handle()));
  EXPECT_EQ(host_.errors, std::vector<std::string>{"Disk on fire"});

  SendMessageW(form.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(host_.sessionEnds, 1);

  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.closes, 1);
  EXPECT_EQ(host_.closed, 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

// The icon that the system shows for a window of given size: the one the
// window was given, else its class's, as the taskbar and the window menu
// look for it.
HICON ShownIcon(HWND window, WPARAM size) {
  if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, size, 0))) return icon;
  return reinterpret_cast<HICON>(
      GetClassLongPtrW(window, size == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return bitmap.bmWidth;
}

// What the icon looks like, drawn `size` pixels square on white.
std::vector<COLORREF> PixelsOf(HICON icon, int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The form shows the program's icon as a user sees it at 96 dpi: 32 pixels
// square where the big one shows (the task switcher), 16 in the caption,
// each the icon's own image of that size, not one scaled from the other.
TEST_F(WindowTest, AFormShowsTheProgramsIconAtBothSizes) {
  TForm_Alone form;
  form.Load(TForm_Alone::Description(), host_.Host());
  struct Size {
    WPARAM which;
    int pixels;
  };
  for (const Size size : {Size{ICON_BIG, 32}, Size{ICON_SMALL, 16}}) {
    SCOPED_TRACE(size.pixels);
    const HICON shown = ShownIcon(form.Handle(), size.which);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(IconWidth(shown), size.pixels);
    const auto image = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON",
                                                     IMAGE_ICON, size.pixels, size.pixels, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelsOf(shown, size.pixels), PixelsOf(image, size.pixels));
    DestroyIcon(image);
  }
}

// A label's accelerator may focus a control of any kind that takes the
// focus, here a button that comes after it; never another label.
static_assert(!std::is_constructible_v<platform::TFocusControlField<TForm_Alone>,
                                       platform::TLabel * TForm_Alone::*>);

// Alt+L as the message loop hands it to the form, from either control.
TEST_F(WindowTest, ALabelsAcceleratorFocusesTheControlItNames) {
  TForm_Alone form;
  form.Load(TForm_Alone::Description(), host_.Host());
  form.Show();
  for (const platform::TControl* from : {static_cast<platform::TControl*>(form.Edit_Alone),
                                         static_cast<platform::TControl*>(form.Button_Fail)}) {
    SCOPED_TRACE(from->Id());
    SetFocus(from->Handle());
    MSG altL{from->Handle(), WM_SYSCHAR, L'l', LPARAM{1} << 29, 0, {}};
    EXPECT_TRUE(form.PreTranslateMessage(altL));
    EXPECT_EQ(GetFocus(), form.Button_Fail->Handle());
  }
}

// The calls through which the layer lets go of its windows, watched for a
// handle that no longer names a window.
using DestroyWindowFunction = BOOL(WINAPI*)(HWND);
extern "C" DestroyWindowFunction importedDestroyWindow __asm__("__imp__DestroyWindow@4");
using SetWindowLongFunction = LONG(WINAPI*)(HWND, int, LONG);
extern "C" SetWindowLongFunction importedSetWindowLong __asm__("__imp__SetWindowLongW@12");

std::vector<HWND> deadHandles;
std::vector<HWND> hookedWhenDestroyed;
DestroyWindowFunction systemDestroyWindow = nullptr;
SetWindowLongFunction systemSetWindowLong = nullptr;

// Whether the window still runs a procedure other than its class's: a
// subclass that leads to an object.
bool StillHooked(HWND window) {
  return static_cast<ULONG_PTR>(GetWindowLongPtrW(window, GWLP_WNDPROC)) !=
         GetClassLongPtrW(window, GCLP_WNDPROC);
}

BOOL WINAPI WatchedDestroyWindow(HWND window) {
  if (!IsWindow(window)) {
    deadHandles.push_back(window);
  } else if (StillHooked(window)) {
    hookedWhenDestroyed.push_back(window);
  }
  return systemDestroyWindow(window);
}

LONG WINAPI WatchedSetWindowLong(HWND window, int index, LONG value) {
  if (!IsWindow(window)) deadHandles.push_back(window);
  return systemSetWindowLong(window, index, value);
}

// Lets go of `object` while watching what reaches the system.
template <class Object>
std::vector<HWND> DeadHandlesPassedWhenDeleting(std::unique_ptr<Object>& object) {
  deadHandles.clear();
  hookedWhenDestroyed.clear();
  const ImportSlotSwap<DestroyWindowFunction> destroy(importedDestroyWindow, &WatchedDestroyWindow);
  const ImportSlotSwap<SetWindowLongFunction> set(importedSetWindowLong, &WatchedSetWindowLong);
  systemDestroyWindow = destroy.System();
  systemSetWindowLong = set.System();
  object.reset();
  return deadHandles;
}

TEST_F(WindowTest, AFormDestroyedFromOutsideForgetsItsWindows) {
  auto form = std::make_unique<TForm_Alone>();
  form->Load(TForm_Alone::Description(), host_.Host());
  form->Show();
  ASSERT_TRUE(DestroyWindow(form->Handle()));
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(form->Label_Alone->Handle(), nullptr);
  EXPECT_EQ(form->Button_Fail->Handle(), nullptr);
  EXPECT_EQ(DeadHandlesPassedWhenDeleting(form), std::vector<HWND>{});
  EXPECT_EQ(host_.errors, std::vector<std::string>{});
}

// The form's hint window: the tooltip window that it owns.
HWND HintWindowOf(HWND form) {
  for (HWND window : e2e::top_level_windows(GetCurrentProcessId())) {
    if (e2e::class_name_of(window) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == form) {
      return window;
    }
  }
  return nullptr;
}

// Each window of a form destroyed on its own, by someone else: its object
// forgets it, the form carries on without it, and nothing hands its dead
// handle to the system later. A command with no control (the dialog
// manager's Enter and Escape name none when the window is gone) reaches no
// control that has forgotten its window.
TEST_F(WindowTest, AWindowOfAFormDestroyedOnItsOwnIsForgotten) {
  struct Case {
    const char* name;
    HWND (*window)(const TForm_Alone& form);
    const platform::TControl* (*control)(const TForm_Alone& form);
  };
  const Case cases[] = {
      {"label", [](const TForm_Alone& f) { return f.Label_Alone->Handle(); },
       [](const TForm_Alone& f) -> const platform::TControl* { return f.Label_Alone; }},
      {"edit box", [](const TForm_Alone& f) { return f.Edit_Alone->Handle(); },
       [](const TForm_Alone& f) -> const platform::TControl* { return f.Edit_Alone; }},
      {"button", [](const TForm_Alone& f) { return f.Button_Fail->Handle(); },
       [](const TForm_Alone& f) -> const platform::TControl* { return f.Button_Fail; }},
      {"hint window", [](const TForm_Alone& f) { return HintWindowOf(f.Handle()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = std::make_unique<TForm_Alone>();
    form->Load(TForm_Alone::Description(), host_.Host());
    form->Show();
    const HWND window = c.window(*form);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(DestroyWindow(window));
    if (c.control) {
      EXPECT_EQ(c.control(*form)->Handle(), nullptr);
    }
    for (const int command : {IDOK, IDCANCEL, form->Button_Fail->Id()}) {
      SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    form->CancelHint();
    EXPECT_TRUE(IsWindow(form->Handle()));
    EXPECT_EQ(DeadHandlesPassedWhenDeleting(form), std::vector<HWND>{});
    EXPECT_EQ(host_.errors, std::vector<std::string>{});
  }
}

// A label pressed when its form goes (a session that ends mid-press) holds
// the mouse capture, and its window hears of the capture's loss as it is
// destroyed. No label may hear of it once its object is going: every window
// that the layer destroys from an object's destructor is unhooked from its
// object first, and the others go while their objects are whole.
TEST_F(WindowTest, ALabelDestroyedWhilePressedIsUnhookedFromItsObjectFirst) {
  auto form = std::make_unique<TForm_Alone>();
  form->Load(TForm_Alone::Description(), host_.Host());
  form->Show();
  const HWND label = form->Label_Alone->Handle();
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ASSERT_EQ(GetCapture(), label);
  EXPECT_EQ(DeadHandlesPassedWhenDeleting(form), std::vector<HWND>{});
  EXPECT_EQ(hookedWhenDestroyed, std::vector<HWND>{});
  EXPECT_FALSE(IsWindow(label));
  EXPECT_EQ(host_.errors, std::vector<std::string>{});
}

// A form whose client area can't be read is an error, not a form made 0
// pixels high.
using GetClientRectFunction = BOOL(WINAPI*)(HWND, LPRECT);
extern "C" GetClientRectFunction importedGetClientRect __asm__("__imp__GetClientRect@8");

BOOL WINAPI FailToGetClientRect(HWND, LPRECT) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

TEST_F(WindowTest, AFormWhoseClientAreaCantBeReadRaisesAnError) {
  TForm_Alone form;
  const ImportSlotSwap<GetClientRectFunction> swap(importedGetClientRect, &FailToGetClientRect);
  EXPECT_THROW(form.Load(TForm_Alone::Description(), host_.Host()), platform::Exception);
}

// A window that refuses WM_CREATE: CreateWindowEx destroys it after
// WM_NCCREATE has bound it, and fails.
class RefusingWindow final : public platform::Window {
 public:
  void Create(const platform::TErrorHandler& showError) {
    CreateHandle(
        {"TRefusingWindow", "", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, showError});
  }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) return -1;
    return Window::HandleMessage(message, wParam, lParam);
  }
};

TEST_F(WindowTest, AWindowWhoseCreationFailsAfterItWasBoundForgetsItsHandle) {
  auto window = std::make_unique<RefusingWindow>();
  EXPECT_THROW(window->Create(host_.Host().showError), platform::Exception);
  EXPECT_EQ(window->Handle(), nullptr);
  EXPECT_EQ(DeadHandlesPassedWhenDeleting(window), std::vector<HWND>{});
}

}  // namespace
