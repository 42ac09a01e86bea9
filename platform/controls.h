#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/callback.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/window.h"

namespace platform {

class TForm;

enum class TEditCharCase { ecNormal, ecUpperCase };

// Position and size of a control in its form's client area.
struct TRect {
  int left, top, width, height;
};

// The descriptions of the kinds of control, as a form file lists them: each
// gives the control ID (unique among the form's controls), the place and
// size at the design resolution, the text, the hint and whether it shows;
// a member with a default may be left out. Each kind creates itself from
// its own description.

struct TLabelDescription {
  int id;
  TRect bounds;  // the label then sizes itself to its caption
  const char* caption;
  const char* hint = "";
  bool showHint = true;
  std::optional<TColor> fontColor = std::nullopt;  // none: the form's font colour
  bool fontUnderline = false;
};

struct TEditDescription {
  int id;
  TRect bounds;
  const char* text;
  const char* hint = "";
  bool showHint = true;
  TEditCharCase charCase = TEditCharCase::ecNormal;
  int maxLength = 0;  // 0: no limit of ours
};

struct TButtonDescription {
  int id;
  TRect bounds;
  const char* caption;
  const char* hint = "";
  bool showHint = true;
  bool isDefault = false;  // the button that Enter presses
};

// A child control: one system control window (STATIC, EDIT or BUTTON) on a
// form, subclassed, so that its own messages reach it (see Window). Each
// kind creates itself from its own description (its Description), and the
// form routes the control's notifications (WM_COMMAND, WM_CTLCOLORSTATIC)
// back to it, so each control handles its own. The form never asks what
// kind a control is: the control answers for itself whether Enter presses
// it, what its accelerator does and how it takes the focus; each kind says
// whether the keyboard gives it the focus at all (kTakesFocus). Each is
// made where its layout puts it on its form, and laid out anew by the same
// rule whenever the form's DPI changes.
class TControl : public Window, public TObject {
 public:
  int Id() const { return id_; }
  std::string Text() const;

  TCallback<void(TObject* sender)> OnClick;

  // Whether this is the form's default button, the one Enter presses.
  virtual bool IsDefault() const { return false; }

  // Runs the control's accelerator if `key` (a character as typed, with or
  // without Alt) is the one its caption marks; true if it ran.
  virtual bool RunAccelerator(wchar_t /*key*/) { return false; }

  // Takes the focus as the keyboard gives it: by Tab, by an accelerator, or
  // when the form becomes active again. Nothing happens while it is disabled.
  virtual void Focus();

 protected:
  TControl() = default;
  // Where the control goes on its form and in which font.
  struct Layout {
    TRect bounds;
    HFONT font;
  };

  // Creates the window, designed at `designed`, where its layout puts it
  // (see LayoutOn), and gives it its font. Made in its place, it is spared
  // the move that a window made bare and placed afterwards costs (about a
  // millisecond a control under Wine).
  void CreateHandle(TForm& form, int id, const char* className, DWORD style, DWORD exStyle,
                    const TRect& designed, const char* text);
  const TRect& Designed() const { return designed_; }
  void Click();
  // The form's window, where the control's messages to its form go.
  HWND FormHandle() const { return GetParent(Handle()); }

 private:
  friend class TForm;
  // A notification code from WM_COMMAND.
  virtual void HandleCommand(WORD /*code*/) {}
  // WM_CTLCOLORSTATIC: returns the brush, or nullptr for the system's default.
  // `parentBrush` paints the form's background.
  virtual HBRUSH HandleColor(HDC /*dc*/, HBRUSH /*parentBrush*/) { return nullptr; }
  // The one layout rule, of a start and of every DPI change alike: where
  // the control with `text` goes on `form` for the form's present DPI, and
  // in which font. The default is its designed place and size, scaled, in
  // the form's font.
  virtual Layout LayoutOn(TForm& form, std::wstring_view text) const;
  // Lays the made control out anew on `form`, by that rule: first the place
  // and then the font, as at its creation, since an edit box sets its
  // margins for the font in the size it has then.
  void LayOut(TForm& form);

  int id_ = 0;
  TRect designed_{};
};

// A caption that sizes itself to its text. Its accelerator moves the focus to
// its focus control; it clicks when the left button is pressed and released
// over it.
class TLabel final : public TControl {
 public:
  using Description = TLabelDescription;
  static constexpr bool kTakesFocus = false;

  void Create(TForm& form, const TLabelDescription& description);

  // The control that the accelerator focuses. Asked for when the accelerator
  // runs, since that control may be created after the label.
  TCallback<TControl*()> FocusControl;

  bool RunAccelerator(wchar_t key) override;

  // A label never takes the focus, whoever asks for it (the dialog
  // manager's arrow keys may name one).
  void Focus() override {}

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnButtonUp(POINT point);
  HBRUSH HandleColor(HDC dc, HBRUSH parentBrush) override;
  // The label takes the size of its caption at its scaled place, and a
  // caption longer than designed widens the form rather than being cut off
  // at its edge.
  Layout LayoutOn(TForm& form, std::wstring_view caption) const override;

  TColor fontColor_ = clWindowText;
  bool underline_ = false;
  bool pressed_ = false;
};

// A one-line edit box. Whenever the keyboard brings the focus to it, its
// whole text is selected, so that typing replaces it.
class TEdit final : public TControl {
 public:
  using Description = TEditDescription;
  static constexpr bool kTakesFocus = true;

  void Create(TForm& form, const TEditDescription& description);
  void SelectAll();

  void Focus() override;
};

// A push button; the default button is the one Enter presses. Its
// accelerator clicks it.
class TButton final : public TControl {
 public:
  using Description = TButtonDescription;
  static constexpr bool kTakesFocus = true;

  void Create(TForm& form, const TButtonDescription& description);

  bool IsDefault() const override { return default_; }
  bool RunAccelerator(wchar_t key) override;

 private:
  void HandleCommand(WORD code) override;

  bool default_ = false;
};

}  // namespace platform
