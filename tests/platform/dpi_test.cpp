// A form's DPI on two monitors side by side at two DPIs (the Wine session's
// variant two-monitors: the main one at 96 dpi, the one to its right at 144),
// in the test's own process, where the form's fonts can be read back:
//
// - a form moved to the second monitor, on WM_DPICHANGED, is just like one
//   made there: the same fonts for its controls and its hint window, the
//   same places, the same pixels on the screen;
// - without the calls that later Windows alone has (made absent through
//   GetProcAddress's import slot), a form follows what those Windows would
//   say: Windows 8.1's monitor DPI from shcore, and on Windows 7 the
//   system's DPI, however the monitors differ.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/form_description.h"
#include "tests/platform/import_slot.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace {

constexpr POINT kOnMain{100, 100};
constexpr POINT kOnSecond{1400, 100};
constexpr int kSecondDpi = 144;

// A form with a control of each kind, the link's underlined font among
// them, made at `place`.
class TForm_Dpi : public platform::TForm {
 public:
  static platform::TFormDescription<TForm_Dpi> DescriptionAt(POINT place) {
    return {
        .className = "TForm_Dpi",
        .caption = "Dpi",
        .left = place.x,
        .top = place.y,
        .clientWidth = 216,
        .clientHeight = 23,
        .icon = "MAINICON",
        .controls = {platform::TLabelEntry<TForm_Dpi>{.field = &TForm_Dpi::Label_Name,
                                                      .label = {.id = 100,
                                                                .bounds = {5, 4, 39, 13},
                                                                .caption = "&Name:",
                                                                .hint = "A name"},
                                                      .focusControl = &TForm_Dpi::Edit_Name},
                     platform::TEditEntry<TForm_Dpi>{
                         .field = &TForm_Dpi::Edit_Name,
                         .edit = {.id = 101, .bounds = {48, 1, 65, 21}, .text = "JO65FR24"}},
                     platform::TButtonEntry<TForm_Dpi>{.field = &TForm_Dpi::Button_Go,
                                                       .button = {.id = 102,
                                                                  .bounds = {120, 1, 57, 21},
                                                                  .caption = "&Go",
                                                                  .isDefault = true}},
                     platform::TLabelEntry<TForm_Dpi>{.field = &TForm_Dpi::Label_Link,
                                                      .label = {.id = 103,
                                                                .bounds = {184, 0, 30, 13},
                                                                .caption = "Link",
                                                                .fontColor = platform::clBlue,
                                                                .fontUnderline = true}}},
    };
  }

  platform::TLabel* Label_Name = nullptr;
  platform::TEdit* Edit_Name = nullptr;
  platform::TButton* Button_Go = nullptr;
  platform::TLabel* Label_Link = nullptr;
};

// What a font is made of, as far as a user sees it.
struct Font {
  LONG height;
  LONG weight;
  BYTE underline;
  std::wstring face;
  bool operator==(const Font&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Font& font) {
  return out << font.height << " " << font.weight << (font.underline ? " underlined" : "");
}

Font FontOf(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  if (!font || !GetObjectW(font, sizeof logFont, &logFont)) return {};
  return {logFont.lfHeight, logFont.lfWeight, logFont.lfUnderline, logFont.lfFaceName};
}

// The form's hint window: the tooltip it owns.
HWND HintWindowOf(HWND form) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetWindow(window, GW_OWNER) == form && e2e::class_name_of(window) == L"tooltips_class32") {
      return window;
    }
  }
  return nullptr;
}

// What a user sees of a form and its hints: the size of its client area,
// each control's place and font, the hints' font; and, once shown, each
// control's pixels.
struct Look {
  SIZE client;
  std::vector<RECT> places;
  std::vector<Font> fonts;
  Font hintFont;
  std::vector<std::vector<DWORD>> pixels;

  bool operator==(const Look& other) const {
    return client.cx == other.client.cx && client.cy == other.client.cy &&
           std::equal(places.begin(), places.end(), other.places.begin(), other.places.end(),
                      [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }) &&
           fonts == other.fonts && hintFont == other.hintFont && pixels == other.pixels;
  }
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  out << "client " << look.client.cx << "x" << look.client.cy << ", hints in " << look.hintFont;
  for (std::size_t i = 0; i < look.places.size(); ++i) {
    const RECT& place = look.places[i];
    out << "; " << place.left << "," << place.top << " " << place.right - place.left << "x"
        << place.bottom - place.top << " in " << look.fonts[i];
  }
  return out << (look.pixels.empty() ? "" : "; and its pixels");
}

Look LookOf(const TForm_Dpi& form, bool withPixels) {
  const RECT client = e2e::client_rect(form.Handle());
  Look look{{client.right, client.bottom}, {}, {}, FontOf(HintWindowOf(form.Handle())), {}};
  std::vector<HWND> controls;
  const platform::TControl* const each[] = {form.Label_Name, form.Edit_Name, form.Button_Go,
                                            form.Label_Link};
  for (const platform::TControl* control : each) {
    controls.push_back(control->Handle());
    look.places.push_back(e2e::rect_in_parent(control->Handle()));
    look.fonts.push_back(FontOf(control->Handle()));
  }
  if (withPixels) look.pixels = e2e::settled_pixels(controls, &e2e::pump_messages);
  return look;
}

class DpiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "Wine shows one monitor";
  }

  void SetUp() override { e2e::move_pointer_to(POINT{0, 1023}); }

  // A form made at `place`; shown, if its pixels are to be looked at.
  std::unique_ptr<TForm_Dpi> MakeAt(POINT place, bool shown) {
    auto form = std::make_unique<TForm_Dpi>();
    form->Load(TForm_Dpi::DescriptionAt(place),
               {.owner = nullptr,
                .showError = [this](const char* message) { errors_.emplace_back(message); },
                .onClosed = {},
                .onEndSession = {}});
    if (shown) form->Show();
    return form;
  }

  void TearDown() override { EXPECT_EQ(errors_, std::vector<std::string>{}); }

  std::vector<std::string> errors_;
};

TEST_F(DpiTest, AFormMovedToAMonitorIsJustLikeOneMadeThere) {
  const Look madeThere = LookOf(*MakeAt(kOnSecond, true), true);
  for (const std::vector<DWORD>& pixels : madeThere.pixels) {
    ASSERT_TRUE(e2e::shows_something(pixels));
  }
  const Look madeOnMain = LookOf(*MakeAt(kOnMain, false), false);
  ASSERT_GT(madeThere.client.cy, madeOnMain.client.cy);

  const auto form = MakeAt(kOnMain, true);
  SetWindowPos(form->Handle(), nullptr, kOnSecond.x, kOnSecond.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT suggested = e2e::window_rect(form->Handle());
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(kSecondDpi, kSecondDpi),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(LookOf(*form, true), madeThere);
  EXPECT_EQ(e2e::window_rect(form->Handle()).left, kOnSecond.x);
}

// The functions of later Windows that the form may look up, made absent.
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
extern "C" GetProcAddressFunction importedGetProcAddress __asm__("__imp__GetProcAddress@8");
using LoadLibraryExFunction = HMODULE(WINAPI*)(LPCWSTR, HANDLE, DWORD);
extern "C" LoadLibraryExFunction importedLoadLibraryEx __asm__("__imp__LoadLibraryExW@12");

std::vector<std::string> absent;
bool noShcore = false;  // Windows 7 has none
std::vector<std::wstring> loads;
GetProcAddressFunction systemGetProcAddress = nullptr;
LoadLibraryExFunction systemLoadLibraryEx = nullptr;

FARPROC WINAPI LookUpWhatThisWindowsHas(HMODULE module, LPCSTR name) {
  // A name, not an ordinal, is what the form asks for.
  if (HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0) {
    for (const std::string& missing : absent) {
      if (missing == name) return nullptr;
    }
  }
  return systemGetProcAddress(module, name);
}

HMODULE WINAPI RecordLoad(LPCWSTR file, HANDLE reserved, DWORD flags) {
  loads.push_back(std::wstring(file) +
                  (flags & LOAD_LIBRARY_SEARCH_SYSTEM32 ? L" from the system folder" : L""));
  if (noShcore && std::wstring(file).find(L"shcore.dll") != std::wstring::npos) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return systemLoadLibraryEx(file, reserved, flags);
}

TEST_F(DpiTest, WithoutTheCallsOfLaterWindowsAFormScalesAsTheyWould) {
  const Look atSecond = LookOf(*MakeAt(kOnSecond, false), false);
  const Look atSystem = LookOf(*MakeAt(kOnMain, false), false);
  struct Case {
    const char* windows;
    std::vector<std::string> absent;
    bool noShcore;
    const Look& look;
    bool loadsShcore;  // from the system folder, whenever it is asked for
  };
  // Windows 10 needs no shcore, and so the start does not load it.
  const Case cases[] = {
      {"10", {}, false, atSecond, false},
      {"8.1", {"GetDpiForWindow"}, false, atSecond, true},
      {"8.1's shcore without the call",
       {"GetDpiForWindow", "GetDpiForMonitor"},
       false,
       atSystem,
       true},
      {"7", {"GetDpiForWindow"}, true, atSystem, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Windows ") + c.windows);
    absent = c.absent;
    noShcore = c.noShcore;
    loads.clear();
    std::unique_ptr<TForm_Dpi> form;
    {
      const ImportSlotSwap<GetProcAddressFunction> lookUp(importedGetProcAddress,
                                                          &LookUpWhatThisWindowsHas);
      systemGetProcAddress = lookUp.System();
      const ImportSlotSwap<LoadLibraryExFunction> load(importedLoadLibraryEx, &RecordLoad);
      systemLoadLibraryEx = load.System();
      form = MakeAt(kOnSecond, false);
    }
    EXPECT_EQ(LookOf(*form, false), c.look);
    EXPECT_EQ(!loads.empty(), c.loadsShcore);
    for (const std::wstring& loaded : loads)
      EXPECT_EQ(loaded, L"shcore.dll from the system folder");
  }
}

}  // namespace
