#include "platform/form.h"

#include <algorithm>

#include "platform/dpi.h"
#include "platform/font_measure.h"
#include "platform/text/scaling.h"
#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

// The stay-on-top tool window that every form is (see TForm).
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kExStyle =
    WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// The height of a line of text in `font`, as the form designer measured it.
// Every size of the form is scaled by it: a height of 0 would make every
// control 0 pixels, so a measure that failed is an error.
int TextHeightOf(HFONT font) {
  SIZE size{};
  if (!MeasureInFont(nullptr, font, [&size](HDC screen) {
        return GetTextExtentPoint32W(screen, L"0", 1, &size) && size.cy > 0;
      })) {
    RaiseLastWin32Error("GetTextExtentPoint32");
  }
  return size.cy;
}

GdiObject<HFONT> FontOf(const LOGFONTW& font) {
  GdiObject<HFONT> made(CreateFontIndirectW(&font));
  if (!made.Get()) RaiseLastWin32Error("CreateFontIndirect");
  return made;
}

}  // namespace

TForm::~TForm() {
  // The window goes first, while the form and every control are whole: its
  // controls and its hint window go with it, each forgetting its own handle.
  // The objects follow, and the fonts and brush they used last.
  DestroyHandle();
  controls_.clear();
}

// The fonts and the scale for `pixelsPerInch`, the same whether the form is
// made at that DPI or comes to it later: so a form moved to a monitor looks
// just like one that opened there.
void TForm::PrepareFonts(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  LOGFONTW font{};
  font.lfHeight = design_.fontHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  Wide(design_.fontName).copy(font.lfFaceName, LF_FACESIZE - 1);  // the rest stays zero
  if (pixelsPerInch != design_.pixelsPerInch) {
    // Scale the font to the screen first, then everything else by how much
    // taller its text came out than at design time.
    font.lfHeight = MulDivRound(design_.fontHeight, pixelsPerInch, design_.pixelsPerInch);
  }
  fonts_[kPlain] = FontOf(font);
  font.lfUnderline = TRUE;
  fonts_[kUnderlined] = FontOf(font);
  scaleNumerator_ = 1;
  scaleDenominator_ = 1;
  if (pixelsPerInch != design_.pixelsPerInch) {
    scaleNumerator_ = TextHeightOf(fonts_[kPlain].Get());
    scaleDenominator_ = design_.textHeight;
  }
  clientWidth_ = Scale(design_.clientWidth);
  // The hints' font is the system's status font, as the tooltip takes it by
  // itself, at the form's DPI; the system gives it for its own.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    RaiseLastWin32Error("SystemParametersInfo");
  }
  LOGFONTW& hint = metrics.lfStatusFont;
  hint.lfHeight = MulDivRound(hint.lfHeight, pixelsPerInch, SystemPixelsPerInch());
  fonts_[kHint] = FontOf(hint);
}

HFONT TForm::FontFor(bool underline) const {
  return fonts_[underline ? kUnderlined : kPlain].Get();
}

int TForm::Scale(int value) const { return MulDivRound(value, scaleNumerator_, scaleDenominator_); }

TRect TForm::Scale(const TRect& designed) const {
  return {Scale(designed.left), Scale(designed.top), Scale(designed.width), Scale(designed.height)};
}

void TForm::MakeRoomFor(const TRect& designed, const TRect& actual) {
  const int margin = design_.clientWidth - designed.left - designed.width;
  if (margin < 0) return;  // designed to reach beyond the edge: nothing to keep
  clientWidth_ = std::max(clientWidth_, actual.left + actual.width + Scale(margin));
}

// The window is made at its designed size, before the DPI of its monitor is
// known; the form sizes it once its controls are laid out for that DPI.
void TForm::CreateWindowFor(const char* className, const char* caption, int left, int top,
                            TColor color, const char* icon) {
  color_ = color;
  if (!color.IsSystem()) ownBackground_ = GdiObject<HBRUSH>(CreateSolidBrush(color.RgbValue()));
  RECT outer{0, 0, design_.clientWidth, design_.clientHeight};
  if (!AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle)) {
    RaiseLastWin32Error("AdjustWindowRectEx");
  }
  // The icons go with the window class: set on the window after its
  // creation (WM_SETICON), the same icons made the start slower. They are
  // the system's sizes, at any DPI: a tool window's caption shows no icon,
  // nor do the taskbar and the task switcher, which stand for the program
  // by the application's window. So an icon that can't be loaded costs
  // nothing a user sees, and the window is made without it.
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

// Gives the client area its size, and the window its outer top-left corner
// at that of `place` if there is one. The frame is the one the system draws for the
// window at its present DPI, which only the window knows: Windows gives a
// window the frame of a new DPI once it is sized there, Wine keeps one frame
// on every monitor. So the window is sized with the frame it has, and once
// more should its frame have come out otherwise.
void TForm::SetClientSize(int clientWidth, int clientHeight, const RECT* place) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const RECT outer = WindowRect();
    RECT client{};
    if (!GetClientRect(Handle(), &client)) RaiseLastWin32Error("GetClientRect");
    if (client.right == clientWidth && client.bottom == clientHeight && !place) return;
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    const UINT move = place ? 0 : SWP_NOMOVE;
    if (!SetWindowPos(Handle(), nullptr, place ? place->left : 0, place ? place->top : 0,
                      clientWidth + frameWidth, clientHeight + frameHeight,
                      move | SWP_NOZORDER | SWP_NOACTIVATE)) {
      RaiseLastWin32Error("SetWindowPos");
    }
    place = nullptr;
  }
}

// The hints in their font, and the client area sized to fit the controls as
// they were laid out, the window's corner at that of `place` if there is
// one: the end of every layout, a start's and a DPI change's.
void TForm::FitToControls(const RECT* place) {
  hints_.SetFont(fonts_[kHint].Get());
  SetClientSize(clientWidth_, Scale(design_.clientHeight), place);
}

// Every control laid out anew for the DPI the fonts were prepared for, by
// the rule that placed it when it was made; then the form fits them.
void TForm::LayOutControls(const RECT* place) {
  for (const auto& control : controls_) control->LayOut(*this);
  FitToControls(place);
}

// Lays the form out for `pixelsPerInch` just as a form made at that DPI is:
// new fonts, and every control laid out in them. The text, the selection,
// the focus and the hint timings stay as they are. The fonts of the layout
// before stay until the next one: a control that a failure part way left
// with them still draws with them.
void TForm::LayOutAnew(int pixelsPerInch, const RECT* place) {
  // The swap leaves the fonts of the layout before that one in their place,
  // and PrepareFonts lets go of them.
  std::swap(fonts_, retiredFonts_);
  PrepareFonts(pixelsPerInch);
  LayOutControls(place);
  RepaintAll();
}

// OnCreate may have moved the window to a monitor of another DPI (the place
// the user left it): there it opens as if it had been made there.
void TForm::FollowMonitor() {
  const int pixelsPerInch = WindowPixelsPerInch(Handle());
  if (pixelsPerInch != pixelsPerInch_) LayOutAnew(pixelsPerInch, nullptr);
}

// Windows moved the window to a monitor of another DPI, or that monitor's
// DPI changed. Once shown, the window takes the place that Windows suggests
// for it there (where it keeps the window on that monitor), at the size of
// its own layout. Before it is shown, the move is OnCreate's, to the place
// the user left it, and the window stays just there.
void TForm::OnDpiChanged(int pixelsPerInch, const RECT& suggested) {
  LayOutAnew(pixelsPerInch, IsWindowVisible(Handle()) ? &suggested : nullptr);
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
    case WM_DPICHANGED:
      // Both halves of wParam hold the new DPI; the vertical one scales text.
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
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
