#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/object.h"

namespace platform {

class TForm;

enum class TEditCharCase { ecNormal, ecUpperCase };

// Position and size of a control in its form's client area.
struct TRect {
  int left, top, width, height;
};

// A child control: one system control window (STATIC, EDIT or BUTTON) on a
// form. The form creates it from its description, and routes the control's
// notifications (WM_COMMAND, WM_CTLCOLORSTATIC) back to it, so each control
// handles its own.
class TControl : public TObject {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  HWND Handle() const { return handle_; }
  int Id() const { return id_; }
  std::string Text() const;
  TRect Bounds() const;

  std::function<void(TObject* sender)> OnClick;

 protected:
  TControl() = default;
  void CreateHandle(TForm& form, int id, const char* className, DWORD style, DWORD exStyle,
                    const TRect& bounds, const std::string& text, HFONT font);
  void Click();

 private:
  friend class TForm;
  // A notification code from WM_COMMAND.
  virtual void HandleCommand(WORD /*code*/) {}
  // WM_CTLCOLORSTATIC: returns the brush, or nullptr for the system's default.
  // `parentBrush` paints the form's background.
  virtual HBRUSH HandleColor(HDC /*dc*/, HBRUSH /*parentBrush*/) { return nullptr; }

  HWND handle_ = nullptr;
  int id_ = 0;
};

// A caption that sizes itself to its text. Its accelerator moves the focus to
// FocusControl; it clicks when the left button is pressed and released over it.
class TLabel final : public TControl {
 public:
  void Create(TForm& form, int id, const TRect& bounds, const std::string& caption, HFONT font,
              TColor fontColor);

  TControl* FocusControl = nullptr;

 private:
  static LRESULT CALLBACK MouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR subclassId, DWORD_PTR refData);
  void HandleCommand(WORD code) override;
  HBRUSH HandleColor(HDC dc, HBRUSH parentBrush) override;
  void AutoSize(HFONT font, const TRect& bounds);

  TColor fontColor_ = clWindowText;
  bool pressed_ = false;
};

// A one-line edit box. Whenever it gains the focus other than by a mouse
// click, its whole text is selected, so that typing replaces it.
class TEdit final : public TControl {
 public:
  void Create(TForm& form, int id, const TRect& bounds, const std::string& text, HFONT font,
              TEditCharCase charCase, int maxLength);
  void SelectAll();

 private:
  void HandleCommand(WORD code) override;
};

// A push button; the default button is the one Enter presses.
class TButton final : public TControl {
 public:
  void Create(TForm& form, int id, const TRect& bounds, const std::string& caption, HFONT font,
              bool isDefault);
  bool Default() const { return default_; }

 private:
  void HandleCommand(WORD code) override;

  bool default_ = false;
};

}  // namespace platform
