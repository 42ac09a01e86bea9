#include "platform/form.h"

#include <algorithm>

#include "platform/text/scaling.h"
#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

// The stay-on-top tool window that every form is (see TForm).
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kExStyle =
    WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

// The height of a line of text in `font`, as the form designer measured it.
int TextHeightOf(HFONT font) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, L"0", 1, &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size.cy;
}

}  // namespace

TForm::~TForm() {
  // The window goes first, while the form and every control are whole: its
  // controls and its hint window go with it, each forgetting its own handle.
  // The objects follow, and the fonts and brush they used last.
  DestroyHandle();
  controls_.clear();
}

void TForm::PrepareFonts(const TFontDescription& font, int designPixelsPerInch,
                         int designTextHeight) {
  const int pixelsPerInch = ScreenPixelsPerInch();
  logFont_ = LOGFONTW{};
  fontColor_ = font.color;
  logFont_.lfHeight = font.height;
  logFont_.lfWeight = FW_NORMAL;
  logFont_.lfCharSet = DEFAULT_CHARSET;
  Wide(font.name).copy(logFont_.lfFaceName, LF_FACESIZE - 1);  // the rest stays zero
  if (pixelsPerInch != designPixelsPerInch) {
    // Scale the font to the screen first, then everything else by how much
    // taller its text came out than at design time.
    logFont_.lfHeight = MulDivRound(font.height, pixelsPerInch, designPixelsPerInch);
  }
  font_ = GdiObject<HFONT>(CreateFontIndirectW(&logFont_));
  if (!font_.Get()) RaiseLastWin32Error("CreateFontIndirect");
  if (pixelsPerInch != designPixelsPerInch) {
    scaleNumerator_ = TextHeightOf(font_.Get());
    scaleDenominator_ = designTextHeight;
  }
}

HFONT TForm::FontFor(bool underline) {
  if (!underline) return font_.Get();
  if (!underlinedFont_.Get()) {
    LOGFONTW underlined = logFont_;
    underlined.lfUnderline = TRUE;
    underlinedFont_ = GdiObject<HFONT>(CreateFontIndirectW(&underlined));
    if (!underlinedFont_.Get()) RaiseLastWin32Error("CreateFontIndirect");
  }
  return underlinedFont_.Get();
}

int TForm::Scale(int value) const { return MulDivRound(value, scaleNumerator_, scaleDenominator_); }

TRect TForm::Scale(const TRect& designed) const {
  return {Scale(designed.left), Scale(designed.top), Scale(designed.width), Scale(designed.height)};
}

void TForm::MakeRoomFor(const TRect& designed, const TRect& actual) {
  const int margin = designedClientWidth_ - designed.left - designed.width;
  if (margin < 0) return;  // designed to reach beyond the edge: nothing to keep
  clientWidth_ = std::max(clientWidth_, actual.left + actual.width + Scale(margin));
}

void TForm::CreateWindowFor(const char* className, const char* caption, int left, int top,
                            int clientWidth, int clientHeight, TColor color, const char* icon) {
  designedClientWidth_ = clientWidth;
  clientWidth_ = Scale(clientWidth);
  color_ = color;
  if (!color.IsSystem()) ownBackground_ = GdiObject<HBRUSH>(CreateSolidBrush(color.RgbValue()));
  RECT outer{0, 0, Scale(clientWidth), Scale(clientHeight)};
  if (!AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle)) {
    RaiseLastWin32Error("AdjustWindowRectEx");
  }
  // The icons go with the window class: set on the window after its
  // creation (WM_SETICON), the same icons made the start slower.
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring iconName = Wide(icon);
  const auto bigIcon = static_cast<HICON>(
      LoadImageW(instance, iconName.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  const auto smallIcon = static_cast<HICON>(LoadImageW(instance, iconName.c_str(), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  CreateHandle({className, caption, kStyle, kExStyle, left, top, outer.right - outer.left,
                outer.bottom - outer.top, host_.owner, bigIcon, smallIcon, host_.showError});
}

HBRUSH TForm::BackgroundBrush() const {
  if (HBRUSH system = color_.SystemBrush()) return system;
  return ownBackground_.Get();
}

void TForm::SetClientWidth(int clientWidth) {
  RECT client{};
  if (!GetClientRect(Handle(), &client)) RaiseLastWin32Error("GetClientRect");
  if (client.right == clientWidth) return;
  RECT outer{0, 0, clientWidth, client.bottom};
  if (!AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                          static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)))) {
    RaiseLastWin32Error("AdjustWindowRectEx");
  }
  if (!SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    RaiseLastWin32Error("SetWindowPos");
  }
}

void TForm::AddControl(std::unique_ptr<TControl> control, const char* hint, bool showHint) {
  if (showHint && hint && *hint) hints_.Add(control->Handle(), hint);
  controls_.push_back(std::move(control));
}

void TForm::RunOnCreate() {
  // An error in OnCreate is shown, and the form is still built and shown.
  if (OnCreate) Guarded(host_.showError, [&] { OnCreate(this); });
}

// A position that could not be read is an error, never a 0 that would be
// saved as the place the user left the window.
RECT TForm::WindowRect() const {
  RECT rect{};
  if (!GetWindowRect(Handle(), &rect)) RaiseLastWin32Error("GetWindowRect");
  return rect;
}

int TForm::Left() const { return WindowRect().left; }

int TForm::Top() const { return WindowRect().top; }

// A move that failed is an error, as a position that could not be read is.
// A window already there is left alone: the system's move is not free (0.7
// ms of a start under Wine), and most starts find the window where it
// opens.
void TForm::MoveTo(int left, int top) {
  const RECT outer = WindowRect();
  if (outer.left == left && outer.top == top) return;
  if (!SetWindowPos(Handle(), nullptr, left, top, 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    RaiseLastWin32Error("SetWindowPos");
  }
}

TPlace TForm::PlaceInView(TPlace asked) const {
  POINT client{0, 0};
  // Can't fail for the window whose rectangle could be read.
  const RECT outer = WindowRect();
  MapWindowPoints(Handle(), HWND_DESKTOP, &client, 1);
  return platform::PlaceInView(asked, outer, client);
}

// The scheme's colours, or whether high contrast is on, changed: the form
// and its controls paint again, each asking for its colours anew.
void TForm::RepaintAll() {
  // Can't fail for a window of our own; at worst the old colours stay until
  // the next paint.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
  if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) FocusControl(first);
}

void TForm::Close() {
  // A request while a close runs (its error box may be showing) or after it
  // is ignored, rather than stacking a box of its own.
  if (closing_) return;
  closing_ = true;
  TCloseAction action = TCloseAction::caHide;
  // An error in OnClose is shown, and the form closes all the same: a settings
  // file that can't be written must not keep the user from quitting.
  if (OnClose) Guarded(host_.showError, [&] { OnClose(this, action); });
  ShowWindow(Handle(), SW_HIDE);
  if (host_.onClosed) host_.onClosed();
}

void TForm::CloseForEndOfSession() noexcept {
  closing_ = true;
  TCloseAction action = TCloseAction::caHide;
  try {
    if (OnClose) OnClose(this, action);
  } catch (...) {
    // Windows is ending the session: no box may hold that up, and a save
    // that fails now can't be tried again later. The file keeps what it had.
  }
  ShowWindow(Handle(), SW_HIDE);
}

TControl* TForm::ControlOf(HWND hwnd) const {
  // No window names no control, not one that has forgotten its window.
  if (!hwnd) return nullptr;
  for (const auto& control : controls_) {
    if (control->Handle() == hwnd) return control.get();
  }
  return nullptr;
}

TControl* TForm::DefaultButton() const {
  for (const auto& control : controls_) {
    if (control->IsDefault()) return control.get();
  }
  return nullptr;
}

void TForm::FocusControl(HWND hwnd) {
  if (TControl* control = ControlOf(hwnd)) control->Focus();
}

// The first control in creation order whose accelerator `key` is runs it.
bool TForm::HandleAccelerator(wchar_t key) {
  return std::any_of(controls_.begin(), controls_.end(),
                     [key](const auto& control) { return control->RunAccelerator(key); });
}

bool TForm::PreTranslateMessage(MSG& message) {
  if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
  switch (message.message) {
    case WM_KEYDOWN:
      CancelHint();
      // The dialog manager presses the default button on Enter with Shift or
      // Ctrl too, which here do nothing (copy_test's KeyThatDoesNothingTest).
      // Alt+Enter comes as a system key, which it leaves alone.
      if (message.wParam == VK_RETURN &&
          (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)) {
        return true;
      }
      break;
    case WM_SYSKEYDOWN:
      CancelHint();
      break;
    // The controls' accelerators, with Alt, and while the focused control
    // takes no characters (the button, not the edit box) without it. The
    // dialog manager has them too, but gets both kinds wrong here, on Windows
    // as under Wine: it clicks a button with BM_CLICK, which takes the focus
    // from the box (copy_test's AltCCopiesAndLeavesTheFocusInTheBox), and
    // sends a label's to the control after the label by focusing the label
    // first, which a label refuses, so the focus moves on from wherever it is
    // (keyboard_test's AltLInTheBoxSelectsTheLocatorForTheNextOne), never to
    // the control that the label names (window_test's
    // ALabelsAcceleratorFocusesTheControlItNames).
    case WM_SYSCHAR:
      if (HandleAccelerator(static_cast<wchar_t>(message.wParam))) return true;
      break;
    case WM_CHAR: {
      const LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                                        reinterpret_cast<LPARAM>(&message));
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) &&
          HandleAccelerator(static_cast<wchar_t>(message.wParam))) {
        return true;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      CancelHint();
      break;
    default:
      break;
  }
  return IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;  // IDOK and IDCANCEL from the dialog manager do nothing
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush =
              OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case DM_GETDEFID:
      return OnGetDefId();
    case WM_NEXTDLGCTL:
      OnNextDlgCtl(wParam, LOWORD(lParam) != 0);
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SYSCOMMAND:
      if (RefusesSysCommand(wParam)) return 0;
      break;
    case WM_ERASEBKGND:
      OnEraseBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) RepaintAll();
      break;
    case WM_SYSCOLORCHANGE:
      RepaintAll();
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ENDSESSION:
      if (wParam) OnEndSession();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

// A control's notification goes back to the control.
void TForm::OnCommand(HWND control, WORD code) {
  if (TControl* sender = ControlOf(control)) sender->HandleCommand(code);
}

// A static control asks its parent for its colours: the control answers.
HBRUSH TForm::OnCtlColorStatic(HDC dc, HWND control) {
  TControl* sender = ControlOf(control);
  return sender ? sender->HandleColor(dc, BackgroundBrush()) : nullptr;
}

// The form is a window of a class of its own, not a dialog, so no DefDlgProc
// answers the dialog manager's requests: DefWindowProc ignores them. The form
// answers the two it makes here as DefDlgProc would: this one asks for the
// button that Enter presses.
LRESULT TForm::OnGetDefId() const {
  const TControl* button = DefaultButton();
  return button ? MAKELRESULT(button->Id(), DC_HASDEFID) : 0;
}

// Sent by the dialog manager for the arrow keys (Tab, on a window that is no
// dialog, it handles itself) and by the labels' accelerators: `named` says
// that `target` is the control; otherwise it says next (0) or previous. The
// control takes the focus as it takes it from the keyboard (see Focus).
void TForm::OnNextDlgCtl(WPARAM target, bool named) {
  if (named) {
    FocusControl(reinterpret_cast<HWND>(target));
  } else {
    FocusControl(GetNextDlgTabItem(Handle(), GetFocus(), target != 0));
  }
}

// The focus leaves with the activation and comes back to where it was.
void TForm::OnActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
  } else {
    FocusControl(lastFocus_ ? lastFocus_ : GetNextDlgTabItem(Handle(), nullptr, FALSE));
  }
}

// A tool window is not sizeable and has no minimise or maximise box; the same
// commands sent by other means are refused too.
bool TForm::RefusesSysCommand(WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_SIZE:
      return true;
    default:
      return false;
  }
}

void TForm::OnEraseBackground(HDC dc) const {
  RECT client{};
  GetClientRect(Handle(), &client);  // can't fail: the window is handling a message of its own
  FillRect(dc, &client, BackgroundBrush());
}

void TForm::OnEndSession() {
  if (host_.onEndSession) host_.onEndSession();
}

}  // namespace platform
