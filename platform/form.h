#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/callback.h"
#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/form_description.h"
#include "platform/gdi_object.h"
#include "platform/guard.h"
#include "platform/hints.h"
#include "platform/monitors.h"
#include "platform/window.h"

namespace platform {

// What a form needs from the program that makes it, handed down when the form
// is built: the window that owns it (none: it stands alone), where the errors
// of its handlers are shown, and what its close and the end of the Windows
// session mean for the program. The form knows nothing else of the program.
struct TFormHost {
  HWND owner = nullptr;
  TErrorHandler showError;         // must not be empty
  TCallback<void()> onClosed;      // after the form has closed and hidden
  TCallback<void()> onEndSession;  // Windows is logging off or shutting down
};

// A top-level window built from a TFormDescription: the window, its controls
// (owned by the form), fonts and hints, scaled to the resolution of the
// monitor it is on. It opens laid out for the monitor it opens on, and lays
// itself out anew when Windows moves it to a monitor of another DPI.
//
// Every form is a tool window that stays on top: a small caption with the
// close box only, no minimise or maximise box, not sizeable, no taskbar
// button of its own, and top-most from its creation on, also while other
// programs are active.
class TForm : public Window, public TObject {
 public:
  ~TForm() override;

  // Builds this form, of class Form, from `description` for `host`: the
  // window and its controls, each assigned to its field; wires the events and
  // finally runs OnCreate, while the window exists but is not yet visible.
  template <class Form>
  void Load(const TFormDescription<Form>& description, const TFormHost& host);

  // Outer top-left corner of the window in screen pixels.
  int Left() const;
  int Top() const;
  // Puts the outer top-left corner there, in one move.
  void MoveTo(int left, int top);
  // Where this window goes when it is asked for at `asked`, so that the user
  // can see it and take hold of it (see platform::PlaceInView).
  TPlace PlaceInView(TPlace asked) const;

  // Asks the form to close: runs OnClose, then hides the window and tells
  // the host. Only the first request counts: one while that close runs (its
  // error box may be showing) or after it is ignored.
  void Close();

  // The close at the end of a Windows session: OnClose runs as at any close,
  // but an error it raises can't be shown and is let go; the window hides.
  void CloseForEndOfSession() noexcept;

  // Shows the window and puts the focus on the first control of the tab order.
  void Show();

  // Handles accelerators and dialog keys for this form's controls; true if the
  // message was consumed. Called by the message loop.
  bool PreTranslateMessage(MSG& message);

  void CancelHint() { hints_.Cancel(); }

  TCallback<void(TObject* sender)> OnCreate;
  TCallback<void(TObject* sender, TCloseAction& action)> OnClose;

  // For the controls as they are laid out: a place or size at the design
  // resolution, scaled for the form's present DPI; the form's font for that
  // DPI, plain or underlined, and its colour.
  TRect Scale(const TRect& designed) const;
  HFONT FontFor(bool underline) const;
  TColor FontColor() const { return fontColor_; }
  // Where the errors of the controls' own messages are shown.
  const TErrorHandler& ErrorHandler() const { return host_.showError; }

  // A control that came out wider than designed (a label sized to a long
  // caption) widens the form rather than being cut off at its edge; it keeps
  // its designed margin to the right edge.
  void MakeRoomFor(const TRect& designed, const TRect& actual);

  // Creates a control on this form, of class Form, from its description: the
  // form owns it and shows its hint, `field` of the form gets it, and its
  // clicks run `onClick` of the form.
  template <class Form, class Control>
  Control& Add(TControlField<Form, Control> field, const typename Control::Description& description,
               std::type_identity_t<void (Form::*)(TObject* Sender)> onClick);

 protected:
  TForm() = default;

 private:
  // What the form is designed as: its font's face and height and its client
  // size at the design resolution, and its text height there.
  struct Design {
    const char* fontName;
    int fontHeight;
    int pixelsPerInch;
    int textHeight;
    int clientWidth;
    int clientHeight;
  };

  void CreateWindowFor(const char* className, const char* caption, int left, int top, TColor color,
                       const char* icon);
  void PrepareFonts(int pixelsPerInch);
  void SetClientSize(int clientWidth, int clientHeight, const RECT* place);
  void FitToControls(const RECT* place);
  void LayOutControls(const RECT* place);
  void LayOutAnew(int pixelsPerInch, const RECT* place);
  void FollowMonitor();
  int Scale(int value) const;
  void AddControl(std::unique_ptr<TControl> control, const char* hint, bool showHint);
  HBRUSH BackgroundBrush() const;
  RECT WindowRect() const;
  void RepaintAll();
  void RunOnCreate();

  // Dispatches each message to one of the small handlers below.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(HWND control, WORD code);
  HBRUSH OnCtlColorStatic(HDC dc, HWND control);
  LRESULT OnGetDefId() const;
  void OnNextDlgCtl(WPARAM target, bool named);
  void OnActivate(bool active);
  static bool RefusesSysCommand(WPARAM command);
  void OnEraseBackground(HDC dc) const;
  void OnDpiChanged(int pixelsPerInch, const RECT& suggested);
  void OnEndSession();

  TControl* ControlOf(HWND hwnd) const;
  TControl* DefaultButton() const;
  void FocusControl(HWND control);
  bool HandleAccelerator(wchar_t key);

  std::vector<std::unique_ptr<TControl>> controls_;
  Design design_{};
  int pixelsPerInch_ = 0;  // the DPI the form is laid out for
  // The form's font, plain and underlined, and its hints' font, for the DPI
  // it is laid out for; and those of the layout before (see LayOutAnew).
  enum Font { kPlain, kUnderlined, kHint, kFonts };
  GdiObject<HFONT> fonts_[kFonts];
  GdiObject<HFONT> retiredFonts_[kFonts];
  TColor color_ = clBtnFace;
  TColor fontColor_ = clWindowText;
  GdiObject<HBRUSH> ownBackground_;  // for a colour that is not a system one
  int scaleNumerator_ = 1;
  int scaleDenominator_ = 1;
  int clientWidth_ = 0;  // as the controls laid out so far need it
  THints hints_;
  HWND lastFocus_ = nullptr;
  bool closing_ = false;
  TFormHost host_;
};

template <class Form>
void TForm::Load(const TFormDescription<Form>& description, const TFormHost& host) {
  static_assert(std::is_base_of_v<TForm, Form>);
  Form& form = static_cast<Form&>(*this);
  host_ = host;
  design_ = {description.font.name,  description.font.height, description.pixelsPerInch,
             description.textHeight, description.clientWidth, description.clientHeight};
  fontColor_ = description.font.color;
  CreateWindowFor(description.className, description.caption, description.left, description.top,
                  description.color, description.icon);
  // The DPI of the monitor that the window is made on.
  PrepareFonts(WindowPixelsPerInch(Handle()));
  hints_.Create(Handle(), host_.showError);
  // Each control is made where its layout puts it.
  for (const TControlEntry<Form>& entry : description.controls) entry.CreateOn(form);
  FitToControls(nullptr);

  if (description.onCreate) {
    OnCreate = [&form, handler = description.onCreate](TObject* sender) {
      (form.*handler)(sender);
    };
  }
  if (description.onClose) {
    OnClose = [&form, handler = description.onClose](TObject* sender, TCloseAction& action) {
      (form.*handler)(sender, action);
    };
  }
  RunOnCreate();
  FollowMonitor();
}

template <class Form, class Control>
Control& TForm::Add(TControlField<Form, Control> field,
                    const typename Control::Description& description,
                    std::type_identity_t<void (Form::*)(TObject* Sender)> onClick) {
  Form& form = static_cast<Form&>(*this);
  auto control = std::make_unique<Control>();
  control->Create(*this, description);
  if (onClick) {
    control->OnClick = [&form, onClick](TObject* sender) { (form.*onClick)(sender); };
  }
  Control& added = *control;
  AddControl(std::move(control), description.hint, description.showHint);
  form.*field = &added;
  return added;
}

}  // namespace platform
