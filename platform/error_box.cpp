// The application's error box, and how the program steps aside while it shows.

#include "platform/error_box.h"

#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "platform/text/error_text.h"
#include "platform/wide_text.h"

namespace platform {

namespace {

// How many error boxes show, one inside another's message loop.
int showing = 0;

// Counts a box from before it shows until it has gone.
class ShowingBox {
 public:
  ShowingBox() noexcept { ++showing; }
  ~ShowingBox() { --showing; }
  ShowingBox(const ShowingBox&) = delete;
  ShowingBox& operator=(const ShowingBox&) = delete;
};

// The top-level windows of this thread that `wanted` picks. The list is
// filled inside the system's enumeration, which no exception may cross: a
// failure there (memory, the one thing it needs) ends the enumeration, and
// is raised here as std::bad_alloc. Every caller shows the plain box for
// whatever it catches, so the failure needs to carry nothing more.
template <class Wanted>
struct Enumeration {
  Wanted& wanted;
  std::vector<HWND> windows;
  bool failed;
};

template <class Wanted>
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM state) {
  auto& enumeration = *reinterpret_cast<Enumeration<Wanted>*>(state);
  try {
    if (enumeration.wanted(hwnd)) enumeration.windows.push_back(hwnd);
    return TRUE;
  } catch (...) {
    enumeration.failed = true;
    return FALSE;
  }
}

template <class Wanted>
std::vector<HWND> ThreadWindows(Wanted wanted) {
  Enumeration<Wanted> enumeration{wanted, {}, false};
  EnumThreadWindows(GetCurrentThreadId(), &CollectWindow<Wanted>,
                    reinterpret_cast<LPARAM>(&enumeration));
  if (enumeration.failed) throw std::bad_alloc();
  return std::move(enumeration.windows);
}

// A stay-on-top form that gives up its place while the box shows, with the
// windows it owns (its hint window), found beforehand so that nothing needs
// memory once the program's windows are disabled.
struct SteppedDownForm {
  HWND form;
  HWND owner;
  std::vector<HWND> owned;
};

// This and the moves below can't fail: each window is one of this thread's,
// which no other can destroy, and all of them outlive the box.
void SetOwner(HWND hwnd, HWND owner) noexcept {
  SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// Gives a window its top-most place or takes it away. Windows moves a window
// together with its owner and the windows it owns; Wine instead files it next
// to them, so that an owned window keeps its top-most place, and one that owns
// a window (the form owns its hint window) doesn't regain it. Cutting those
// links for the moment of the call gives the same result on both.
void SetTopMost(const SteppedDownForm& form, bool topMost) noexcept {
  for (HWND window : form.owned) SetOwner(window, nullptr);
  if (form.owner) SetOwner(form.form, nullptr);
  SetWindowPos(form.form, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (form.owner) SetOwner(form.form, form.owner);
  for (HWND window : form.owned) SetOwner(window, form.form);
}

bool CanBeActive(HWND window) noexcept {
  return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window);
}

// Once a box is closed, Windows activates its owner, the application's
// invisible window, where no key does anything. So the window that was
// active gets the activation back, and the focus goes where it was. If none
// of ours was active, but the user has just closed our box, the main form
// takes it.
void GiveBackActivation(HWND active, HWND focus, HWND application, HWND mainForm) noexcept {
  if (!CanBeActive(active) || active == application) {
    if (GetActiveWindow() == nullptr || !CanBeActive(mainForm)) return;
    active = mainForm;
  }
  SetActiveWindow(active);
  if (CanBeActive(focus) && IsChild(active, focus)) SetFocus(focus);
}

// Everything that needs memory comes first, so that a failure leaves the
// windows as they are. False if the system could not show the box.
bool ShowPreparedErrorBox(const char* message, std::string_view caption, HWND owner,
                          std::span<const std::unique_ptr<TForm>> forms, HWND mainForm) {
  const std::wstring text = Wide(ErrorBoxText(message));
  const std::wstring wideCaption = Wide(caption);
  const std::vector<HWND> disabled =
      ThreadWindows([](HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); });
  std::vector<SteppedDownForm> steppedDown;
  for (const auto& form : forms) {
    const HWND hwnd = form->Handle();
    if (!hwnd || !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
    steppedDown.push_back({hwnd, GetWindow(hwnd, GW_OWNER), ThreadWindows([hwnd](HWND w) {
                             return GetWindow(w, GW_OWNER) == hwnd;
                           })});
  }
  const HWND active = GetActiveWindow();
  const HWND focus = GetFocus();

  for (HWND hwnd : disabled) EnableWindow(hwnd, FALSE);
  // A top-most form would hide the box; it steps down while the box shows.
  for (const SteppedDownForm& form : steppedDown) SetTopMost(form, false);

  // A box that showed answers IDOK, or, ended by the WM_QUIT of a session's
  // end, leaves no error; one that could not show says why.
  SetLastError(ERROR_SUCCESS);
  bool shown = false;
  {
    const ShowingBox shows;
    shown = MessageBoxW(owner, text.c_str(), wideCaption.c_str(), MB_OK | MB_ICONSTOP) == IDOK ||
            GetLastError() == ERROR_SUCCESS;
  }

  for (HWND hwnd : disabled) EnableWindow(hwnd, TRUE);
  for (const SteppedDownForm& form : steppedDown) SetTopMost(form, true);
  GiveBackActivation(active, focus, owner, mainForm);
  return shown;
}

// The box with no memory of its own: the texts converted on the stack (a
// message too long for that is cut short), the thread's windows disabled by
// the system, and the box above every window.
void ShowPlainErrorBox(const char* message, std::string_view caption, HWND owner,
                       HWND mainForm) noexcept {
  wchar_t text[1024];
  wchar_t wideCaption[256];
  const std::size_t length = WideInto(message, text);
  WideInto(caption, wideCaption);
  if (NeedsFullStop(message) && length + 1 < std::size(text)) {
    text[length] = L'.';
    text[length + 1] = L'\0';
  }
  const HWND active = GetActiveWindow();
  const HWND focus = GetFocus();
  // Should this one fail too, nothing is left to show the message with: the
  // program carries on as after the box.
  {
    const ShowingBox shows;
    MessageBoxW(nullptr, text, wideCaption, MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_TOPMOST);
  }
  GiveBackActivation(active, focus, owner, mainForm);
}

}  // namespace

void ShowErrorBox(const char* message, std::string_view caption, HWND owner,
                  std::span<const std::unique_ptr<TForm>> forms, const TForm* mainForm) noexcept {
  const HWND mainFormHandle = mainForm ? mainForm->Handle() : nullptr;
  bool shown = false;
  try {
    shown = ShowPreparedErrorBox(message, caption, owner, forms, mainFormHandle);
  } catch (...) {
    // Even preparing the box failed, most likely for want of memory.
  }
  // The plain box needs the least, of the program's memory and the system's.
  if (!shown) ShowPlainErrorBox(message, caption, owner, mainFormHandle);
}

bool ErrorBoxShowing() noexcept { return showing > 0; }

}  // namespace platform
