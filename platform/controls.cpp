#include "platform/controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/error_box.h"
#include "platform/font_measure.h"
#include "platform/form.h"
#include "platform/text/mnemonic.h"
#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

// A window's text as Windows keeps it, in UTF-16. Both calls answer 0 for an
// empty text too; only the error code tells a failure.
std::wstring WindowTextOf(HWND hwnd) {
  SetLastError(ERROR_SUCCESS);
  const int length = GetWindowTextLengthW(hwnd);
  if (length == 0 && GetLastError() != ERROR_SUCCESS) RaiseLastWin32Error("GetWindowTextLength");
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  if (copied == 0 && length > 0) RaiseLastWin32Error("GetWindowText");
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

// Measured on the form's DC, which the label's own would share, so that the
// label can be measured before it exists.
SIZE CaptionSize(HWND form, std::wstring_view caption, HFONT font) {
  RECT rect{0, 0, 0, 0};
  if (!MeasureInFont(form, font, [&](HDC dc) {
        return DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &rect,
                         DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS) != 0;
      })) {
    RaiseLastWin32Error("DrawText");
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void TControl::CreateHandle(TForm& form, int id, const char* className, DWORD style, DWORD exStyle,
                            const TRect& designed, const char* text) {
  designed_ = designed;
  const Layout layout = LayoutOn(form, Wide(text));
  const TRect& bounds = layout.bounds;
  CreateSystemWindow({className, text, WS_CHILD | WS_VISIBLE | style, exStyle, bounds.left,
                      bounds.top, bounds.width, bounds.height, form.Handle(), nullptr, nullptr,
                      form.ErrorHandler(), id});
  id_ = id;
  SetFont(layout.font);
}

TControl::Layout TControl::LayoutOn(TForm& form, std::wstring_view /*text*/) const {
  return {form.Scale(designed_), form.FontFor(false)};
}

void TControl::LayOut(TForm& form) {
  const Layout layout = LayoutOn(form, WindowTextOf(Handle()));
  const TRect& bounds = layout.bounds;
  if (!SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                    SWP_NOZORDER | SWP_NOACTIVATE)) {
    RaiseLastWin32Error("SetWindowPos");
  }
  SetFont(layout.font);
}

// Read in UTF-16, so that a character beyond the ANSI code page arrives as
// itself, never as a look-alike that the system would put in its place.
std::string TControl::Text() const { return Utf8(WindowTextOf(Handle())); }

// While an error box shows, the form is disabled and no key or click of the
// user reaches it, but the box's own message loop still hands on what other
// programs post to it. A click that comes then is dropped: each that failed
// again would show a box of its own on top of the last, without end.
void TControl::Click() {
  if (OnClick && !ErrorBoxShowing()) OnClick(this);
}

void TControl::Focus() {
  // Should the focus not move, it stays where it was, and the user sees so.
  if (IsWindowEnabled(Handle())) SetFocus(Handle());
}

// --- TLabel -----------------------------------------------------------------

void TLabel::Create(TForm& form, const TLabelDescription& description) {
  underline_ = description.fontUnderline;
  // SS_NOTIFY makes the label take mouse input, for its hint and its click.
  CreateHandle(form, description.id, WC_STATICA, SS_LEFT | SS_NOTIFY, 0, description.bounds,
               description.caption);
  fontColor_ = description.fontColor.value_or(form.FontColor());
}

TControl::Layout TLabel::LayoutOn(TForm& form, std::wstring_view caption) const {
  const HFONT font = form.FontFor(underline_);
  const TRect scaled = form.Scale(Designed());
  const SIZE size = CaptionSize(form.Handle(), caption, font);
  const TRect bounds{scaled.left, scaled.top, size.cx, size.cy};
  form.MakeRoomFor(Designed(), bounds);
  return {bounds, font};
}

// The move is the form's WM_NEXTDLGCTL, as the arrow keys' are, so that the
// keyboard moves the focus one way.
bool TLabel::RunAccelerator(wchar_t key) {
  TControl* target = FocusControl ? FocusControl() : nullptr;
  if (!target || !IsAcceleratorOf(Text(), key)) return false;
  SendMessageW(FormHandle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target->Handle()), TRUE);
  return true;
}

// A failure here paints the label in the default colours: better than an
// error box at every paint.
HBRUSH TLabel::HandleColor(HDC dc, HBRUSH parentBrush) {
  SetTextColor(dc, fontColor_.ToColorRef());
  SetBkMode(dc, TRANSPARENT);
  return parentBrush;
}

// The system's static control reports a click as soon as the button goes down.
// A label clicks like a button instead: on release over it, after a press on
// it; the second press of a double click starts no click of its own.
LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(Handle());  // so that the release is heard of wherever it is
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      break;
    default:
      break;
  }
  return TControl::HandleMessage(message, wParam, lParam);
}

void TLabel::OnButtonUp(POINT point) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  RECT client{};
  // Can't fail: the window is handling a message of its own.
  GetClientRect(Handle(), &client);
  if (wasPressed && PtInRect(&client, point)) Click();
}

// --- TEdit ------------------------------------------------------------------

void TEdit::Create(TForm& form, const TEditDescription& description) {
  DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
  if (description.charCase == TEditCharCase::ecUpperCase) style |= ES_UPPERCASE;
  CreateHandle(form, description.id, WC_EDITA, style, WS_EX_CLIENTEDGE, description.bounds,
               description.text);
  // The message answers nothing.
  if (description.maxLength > 0) {
    SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(description.maxLength), 0);
  }
}

void TEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

// As the dialog manager does for an edit box that Tab or a mnemonic reaches,
// the whole text is selected, also when the box has the focus already: after
// a copy, the accelerator leaves the box ready for the next locator. A mouse
// click never comes here and places the caret where it lands.
void TEdit::Focus() {
  TControl::Focus();
  if (GetFocus() == Handle()) SelectAll();
}

// --- TButton ----------------------------------------------------------------

void TButton::Create(TForm& form, const TButtonDescription& description) {
  default_ = description.isDefault;
  CreateHandle(form, description.id, WC_BUTTONA,
               WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, description.bounds,
               description.caption);
}

// Sent as the button's own notification, so that the click runs as a click
// with the mouse does, but leaves the focus where it is.
bool TButton::RunAccelerator(wchar_t key) {
  if (!IsAcceleratorOf(Text(), key)) return false;
  SendMessageW(FormHandle(), WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED),
               reinterpret_cast<LPARAM>(Handle()));
  return true;
}

void TButton::HandleCommand(WORD code) {
  if (code == BN_CLICKED) Click();
}

}  // namespace platform
