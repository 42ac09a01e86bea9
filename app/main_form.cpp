// The main form's settings and controls, read by the platform when the form is
// created. Coordinates and sizes are pixels at 96 dots per inch; the platform
// scales them on other screens.

#include "app/main.h"
#include "app/main_ids.h"

TForm_Main* Form_Main = nullptr;

using platform::TEditCharCase;

using Label = platform::TLabelEntry<TForm_Main>;
using Edit = platform::TEditEntry<TForm_Main>;
using Button = platform::TButtonEntry<TForm_Main>;

const platform::TFormDescription<TForm_Main>& TForm_Main::Description() {
  static const platform::TFormDescription<TForm_Main> description{
      .className = "TForm_Main",
      .caption = "Locator to Google Earth by Tolvane",
      .left = 100,
      .top = 100,
      .clientWidth = 216,
      .clientHeight = 23,
      .color = platform::clBtnFace,
      .font = {.name = "MS Sans Serif", .height = -11, .color = platform::clWindowText},
      .pixelsPerInch = 96,
      .textHeight = 13,
      .icon = "MAINICON",
      .onCreate = &TForm_Main::FormCreate,
      .onClose = &TForm_Main::FormClose,
      .controls =
          {
              Label{.field = &TForm_Main::Label_Locator,
                    .label = {.id = kLocatorLabelId,
                              .bounds = {5, 4, 39, 13},
                              .caption = "&Locator:",
                              .hint = "Locator (2, 4, 6 og 8 chars)"},
                    .focusControl = &TForm_Main::Edit_Locator},
              Edit{.field = &TForm_Main::Edit_Locator,
                   .edit = {.id = kLocatorEditId,
                            .bounds = {48, 1, 65, 21},
                            .text = "JO65FR24",
                            .hint = "Locator (2, 4, 6 og 8 chars)",
                            .charCase = TEditCharCase::ecUpperCase,
                            .maxLength = 8}},
              Button{.field = &TForm_Main::Button_Clipboard,
                     .button = {.id = kClipboardButtonId,
                                .bounds = {120, 1, 57, 21},
                                .caption = "&Clipboard",
                                .hint = "Copy latitude and longitude to clipboard",
                                .isDefault = true},
                     .onClick = &TForm_Main::Button_ClipboardClick},
              Label{.field = &TForm_Main::Label_Tolvane,
                    .label = {.id = kLinkLabelId,
                              .bounds = {184, 0, 30, 13},
                              .caption = "Tolvane",
                              .hint = "Go to Tolvane's home page",
                              // Blue on the black of a high-contrast scheme
                              // is 2.4:1, too faint to read; Windows draws
                              // its own links in the hot-light colour there.
                              .fontColor = platform::clBlue.UnderHighContrast(COLOR_HOTLIGHT),
                              .fontUnderline = true},
                    .onClick = &TForm_Main::Label_TolvaneClick},
          },
  };
  return description;
}
