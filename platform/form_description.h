#pragma once

#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/controls.h"
#include "platform/object.h"

namespace platform {

enum class TBorderStyle {
  bsToolWindow,  // small caption, close box only, not sizeable
};

enum class TFormStyle {
  fsNormal,
  fsStayOnTop,  // top-most from creation on, also while other programs are active
};

struct TFontDescription {
  const char* name;
  int height;  // in pixels at the design resolution; negative: character height
  TColor color;
};

// One control of a form, as a form file would list it. `field` names the
// form's member that receives the control, and so also its class; `id` is its
// control ID, unique among the form's controls.
template <class Form>
struct TControlDescription {
  std::variant<TLabel * Form::*, TEdit * Form::*, TButton * Form::*> field;
  int id;
  TRect bounds;  // at the design resolution
  const char* text;
  const char* hint;
  bool showHint = true;
  // Labels
  TEdit* Form::*focusControl = nullptr;
  std::optional<TColor> fontColor = std::nullopt;  // none: the form's font colour
  bool fontUnderline = false;
  // Edit boxes
  TEditCharCase charCase = TEditCharCase::ecNormal;
  int maxLength = 0;  // 0: no limit of ours
  // Buttons
  bool isDefault = false;
  // Events
  void (Form::*onClick)(TObject* Sender) = nullptr;
};

// A whole form: its own settings and its controls in creation order, which is
// also their z-order and their tab order. The form itself shows no hint; each
// control says for itself whether it shows one. Coordinates are in pixels at
// `pixelsPerInch`; the form scales them to the screen when it is created.
template <class Form>
struct TFormDescription {
  const char* className;
  const char* caption;
  int left, top;
  int clientWidth, clientHeight;
  TBorderStyle borderStyle;
  TFormStyle formStyle;
  TColor color;
  TFontDescription font;
  int pixelsPerInch;
  int textHeight;
  const char* icon;  // resource name
  void (Form::*onCreate)(TObject* Sender);
  void (Form::*onClose)(TObject* Sender, TCloseAction& Action);
  std::vector<TControlDescription<Form>> controls;
};

}  // namespace platform
