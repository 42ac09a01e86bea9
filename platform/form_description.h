#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/callback.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/object.h"

namespace platform {

// A form's font; by default the classic one of Windows' dialogs, 8 points.
struct TFontDescription {
  const char* name = "MS Sans Serif";
  int height = -11;  // in pixels at the design resolution; negative: character height
  TColor color = clWindowText;
};

// A kind of control that the keyboard can give the focus to.
template <class Control>
concept FocusableControl = std::is_base_of_v<TControl, Control> && Control::kTakesFocus;

// The member of a form that holds one of its controls.
template <class Form, class Control>
using TControlField = Control* Form::*;

// A member of the form that holds such a control, of any kind: what a
// label's accelerator names.
template <class Form>
class TFocusControlField {
 public:
  TFocusControlField() = default;
  template <FocusableControl Control>
  TFocusControlField(TControlField<Form, Control> field)
      : of_([field](const Form& form) -> TControl* { return form.*field; }) {}

  explicit operator bool() const { return static_cast<bool>(of_); }
  TControl* Of(const Form& form) const { return of_(form); }

 private:
  TCallback<TControl*(const Form&), sizeof(TControlField<Form, TControl>)> of_;
};

// The entries of a form's table: each kind's own description, and apart from
// it what binds the control to the form: the member of the form that
// receives it (`field`) and the form's handler of its click.

template <class Form>
struct TLabelEntry {
  TControlField<Form, TLabel> field;
  TLabelDescription label;
  TFocusControlField<Form> focusControl = {};  // where the accelerator puts the focus
  void (Form::*onClick)(TObject* Sender) = nullptr;

  void CreateOn(Form& form) const {
    TLabel& created = form.Add(field, label, onClick);
    // Asked for when the accelerator runs: the control may come later in the
    // table than the label.
    if (focusControl) {
      created.FocusControl = [&form, target = focusControl] { return target.Of(form); };
    }
  }
};

template <class Form>
struct TEditEntry {
  TControlField<Form, TEdit> field;
  TEditDescription edit;

  void CreateOn(Form& form) const { form.Add(field, edit, nullptr); }
};

template <class Form>
struct TButtonEntry {
  TControlField<Form, TButton> field;
  TButtonDescription button;
  void (Form::*onClick)(TObject* Sender) = nullptr;

  void CreateOn(Form& form) const { form.Add(field, button, onClick); }
};

// One entry of a form's table of controls, of any kind, that creates its
// control when the form is loaded. It converts implicitly, so that the table
// lists the entries themselves, and keeps a copy of the entry in place.
template <class Form>
class TControlEntry {
 public:
  template <class Entry>
  TControlEntry(const Entry& entry) : create_([entry](Form& form) { entry.CreateOn(form); }) {}

  void CreateOn(Form& form) const { create_(form); }

 private:
  static constexpr std::size_t kLargestEntry =
      std::max({sizeof(TLabelEntry<Form>), sizeof(TEditEntry<Form>), sizeof(TButtonEntry<Form>)});

  TCallback<void(Form&), kLargestEntry> create_;
};

// A whole form, a stay-on-top tool window (see TForm): its own settings and
// its controls in creation order, which is also their z-order and their tab
// order. The form itself shows no hint; each control says for itself whether
// it shows one. Coordinates are in pixels at `pixelsPerInch`; the form scales
// them to the screen when it is created. A member with a default may be
// left out.
template <class Form>
struct TFormDescription {
  const char* className;
  const char* caption;
  int left, top;
  int clientWidth, clientHeight;
  TColor color = clBtnFace;
  TFontDescription font = {};
  // The design resolution, and the height of a line of text in `font`
  // there (13 pixels for the default font at 96 dpi). On a screen of
  // another resolution the font is scaled to it, and every place and size
  // by how much taller the text came out: a form with another font states
  // its text height.
  int pixelsPerInch = 96;
  int textHeight = 13;
  const char* icon;  // resource name
  void (Form::*onCreate)(TObject* Sender) = nullptr;
  void (Form::*onClose)(TObject* Sender, TCloseAction& Action) = nullptr;
  std::vector<TControlEntry<Form>> controls = {};
};

}  // namespace platform
