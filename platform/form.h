#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/controls.h"
#include "platform/form_description.h"
#include "platform/gdi_object.h"
#include "platform/hints.h"
#include "platform/window.h"

namespace platform {

// A top-level window built from a TFormDescription: the window, its controls
// (owned by the form), fonts and hints, scaled to the screen's resolution.
class TForm : public Window, public TObject {
 public:
  ~TForm() override;

  // Outer top-left corner of the window in screen pixels.
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);

  // Asks the form to close: runs OnClose, and unless it chose caNone, hides
  // the window; closing the main form ends the application. Ignored while a
  // close is under way.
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

  std::function<void(TObject* sender)> OnCreate;
  std::function<void(TObject* sender, TCloseAction& action)> OnClose;

 protected:
  TForm() = default;

  // Builds the window and its controls, assigns each control to its field of
  // `form`, wires the events and finally runs OnCreate, while the window
  // exists but is not yet visible.
  template <class Form>
  void Load(Form& form, const TFormDescription<Form>& description);

 private:
  void CreateWindowFor(const char* className, const char* caption, int left, int top,
                       int clientWidth, int clientHeight, TBorderStyle borderStyle,
                       TFormStyle formStyle, TColor color, const char* icon);
  void PrepareFonts(const TFontDescription& font, int designPixelsPerInch, int designTextHeight);
  void SetClientWidth(int clientWidth);
  TRect Scale(const TRect& rect) const;
  int Scale(int value) const;
  HFONT FontFor(bool underline);
  void AddControl(std::unique_ptr<TControl> control, const char* hint, bool showHint);
  HBRUSH BackgroundBrush() const;
  RECT WindowRect() const;
  void RunOnCreate();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  TControl* ControlOf(HWND hwnd) const;
  TButton* DefaultButton() const;
  void FocusControl(HWND control);
  bool HandleAccelerator(char key);

  std::vector<std::unique_ptr<TControl>> controls_;
  GdiObject<HFONT> font_;
  GdiObject<HFONT> underlinedFont_;
  TColor color_ = clBtnFace;
  GdiObject<HBRUSH> ownBackground_;  // for a colour that is not a system one
  LOGFONTA logFont_{};
  int scaleNumerator_ = 1;
  int scaleDenominator_ = 1;
  THints hints_;
  HWND lastFocus_ = nullptr;
  bool closing_ = false;

  friend class TApplication;
};

template <class Form>
void TForm::Load(Form& form, const TFormDescription<Form>& description) {
  static_assert(std::is_base_of_v<TForm, Form>);
  PrepareFonts(description.font, description.pixelsPerInch, description.textHeight);
  CreateWindowFor(description.className, description.caption, description.left, description.top,
                  description.clientWidth, description.clientHeight, description.borderStyle,
                  description.formStyle, description.color, description.icon);
  hints_.Create(Handle());

  std::vector<std::pair<TLabel*, TEdit * Form::*>> focusLinks;
  int clientWidth = Scale(description.clientWidth);
  for (const TControlDescription<Form>& entry : description.controls) {
    const TRect bounds = Scale(entry.bounds);
    std::unique_ptr<TControl> control;
    if (auto* labelField = std::get_if<TLabel * Form::*>(&entry.field)) {
      auto label = std::make_unique<TLabel>();
      label->Create(*this, entry.id, bounds, entry.text, FontFor(entry.fontUnderline),
                    entry.fontColor.value_or(description.font.color));
      form.*(*labelField) = label.get();
      if (entry.focusControl) focusLinks.emplace_back(label.get(), entry.focusControl);
      // A caption longer than the designer's widens the form rather than being
      // cut off at its edge; the label keeps its designed right margin.
      const int margin = description.clientWidth - entry.bounds.left - entry.bounds.width;
      if (margin >= 0) {
        const TRect sized = label->Bounds();
        clientWidth = std::max(clientWidth, sized.left + sized.width + Scale(margin));
      }
      control = std::move(label);
    } else if (auto* editField = std::get_if<TEdit * Form::*>(&entry.field)) {
      auto edit = std::make_unique<TEdit>();
      edit->Create(*this, entry.id, bounds, entry.text, FontFor(entry.fontUnderline),
                   entry.charCase, entry.maxLength);
      form.*(*editField) = edit.get();
      control = std::move(edit);
    } else {
      auto button = std::make_unique<TButton>();
      button->Create(*this, entry.id, bounds, entry.text, FontFor(entry.fontUnderline),
                     entry.isDefault);
      form.*std::get<TButton * Form::*>(entry.field) = button.get();
      control = std::move(button);
    }
    if (entry.onClick) {
      control->OnClick = [&form, handler = entry.onClick](TObject* sender) {
        (form.*handler)(sender);
      };
    }
    AddControl(std::move(control), entry.hint, entry.showHint);
  }
  for (auto& [label, target] : focusLinks) label->FocusControl = form.*target;
  SetClientWidth(clientWidth);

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
}

}  // namespace platform
