#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/callback.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/object.h"

namespace platform {

struct TFontDescription {
  const char* name;
  int height;  // in pixels at the design resolution; negative: character height
  TColor color;
};

// The descriptions of the kinds of control, as a form file lists them. Each
// names the member of the form that receives the control (`field`), its
// control ID (unique among the form's controls), its place and size at the
// design resolution, its text and its hint; a member with a default may be
// left out. Each kind creates its control from its own description.

template <class Form>
struct TLabelDescription {
  TLabel* Form::*field;
  int id;
  TRect bounds;  // the label then sizes itself to its caption
  const char* caption;
  const char* hint = "";
  bool showHint = true;
  TEdit* Form::*focusControl = nullptr;            // where the accelerator puts the focus
  std::optional<TColor> fontColor = std::nullopt;  // none: the form's font colour
  bool fontUnderline = false;
  void (Form::*onClick)(TObject* Sender) = nullptr;

  void CreateOn(Form& form) const {
    auto label = std::make_unique<TLabel>();
    label->Create(form, id, bounds, caption, fontColor, fontUnderline);
    if (focusControl) {
      label->FocusControl = [&form, target = focusControl]() -> TControl* { return form.*target; };
    }
    form.Adopt(std::move(label), field, hint, showHint, onClick);
  }
};

template <class Form>
struct TEditDescription {
  TEdit* Form::*field;
  int id;
  TRect bounds;
  const char* text;
  const char* hint = "";
  bool showHint = true;
  TEditCharCase charCase = TEditCharCase::ecNormal;
  int maxLength = 0;  // 0: no limit of ours

  void CreateOn(Form& form) const {
    auto edit = std::make_unique<TEdit>();
    edit->Create(form, id, bounds, text, charCase, maxLength);
    form.Adopt(std::move(edit), field, hint, showHint, nullptr);
  }
};

template <class Form>
struct TButtonDescription {
  TButton* Form::*field;
  int id;
  TRect bounds;
  const char* caption;
  const char* hint = "";
  bool showHint = true;
  bool isDefault = false;  // the button that Enter presses
  void (Form::*onClick)(TObject* Sender) = nullptr;

  void CreateOn(Form& form) const {
    auto button = std::make_unique<TButton>();
    button->Create(form, id, bounds, caption, isDefault);
    form.Adopt(std::move(button), field, hint, showHint, onClick);
  }
};

// One entry of a form's table of controls: made from the description of any
// kind of control, it creates that control when the form is loaded. It
// converts implicitly, so that the table lists the descriptions themselves,
// and keeps a copy of the description in place.
template <class Form>
class TControlEntry {
 public:
  template <class Description>
  TControlEntry(const Description& description)
      : create_([description](Form& form) { description.CreateOn(form); }) {}

  void CreateOn(Form& form) const { create_(form); }

 private:
  static constexpr std::size_t kLargestDescription =
      std::max({sizeof(TLabelDescription<Form>), sizeof(TEditDescription<Form>),
                sizeof(TButtonDescription<Form>)});

  TCallback<void(Form&), kLargestDescription> create_;
};

// A whole form, a stay-on-top tool window (see TForm): its own settings and
// its controls in creation order, which is also their z-order and their tab
// order. The form itself shows no hint; each control says for itself whether
// it shows one. Coordinates are in pixels at `pixelsPerInch`; the form scales
// them to the screen when it is created.
template <class Form>
struct TFormDescription {
  const char* className;
  const char* caption;
  int left, top;
  int clientWidth, clientHeight;
  TColor color;
  TFontDescription font;
  int pixelsPerInch;
  int textHeight;
  const char* icon;  // resource name
  void (Form::*onCreate)(TObject* Sender);
  void (Form::*onClose)(TObject* Sender, TCloseAction& Action);
  std::vector<TControlEntry<Form>> controls;
};

}  // namespace platform
