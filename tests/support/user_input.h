// Keyboard and mouse input as a user gives it.
//
// Keys go through SendInput to the foreground window rather than PostMessage:
// only real input sets the key state that GetKeyState reads, so only then do
// Shift, Ctrl and Alt really reach the program (its message loop, the dialog
// navigation of IsDialogMessage, TranslateMessage and the edit control all
// look at that state). Under Wine with unmanaged windows another process may
// make the form the foreground window, and the input then goes to the thread
// that owns it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Makes `window` the foreground window; false if it is not within a bounded
// wait.
bool bring_to_foreground(HWND window);

// Presses and releases `key` while holding `modifiers` (VK_SHIFT, VK_CONTROL,
// VK_MENU), in one SendInput call so nothing can come between.
void press_key(WORD key, const std::vector<WORD>& modifiers = {});

// One key going down or up.
struct KeyStroke {
  WORD key;
  bool up;
};

// Sends the strokes in exactly this order, in one SendInput call.
void send_keys(const std::vector<KeyStroke>& strokes);

// Types letters, digits and spaces as key presses (letters unshifted: the
// edit control's uppercase style is what makes them capitals).
void type_text(const std::string& text);

// Types each character as a user's keyboard gives it: letters (unshifted),
// digits and spaces as key presses, any other character as the Unicode input
// of a keyboard layout or input method that has it (VK_PACKET), in one
// SendInput call.
void type_characters(const std::wstring& text);

// Moves the pointer to a point on the screen as the mouse does, so that a
// button held down meanwhile drags.
void slide_pointer_to(POINT screen_point);

// Moves the pointer to a point on the screen and clicks the left button
// `clicks` times in quick succession (2 is a double click).
void click_at(POINT screen_point, int clicks = 1);

// Moves the pointer to a point and presses or lets go of the left button
// there, in one SendInput call: the button then acts where the pointer went,
// even while an earlier move of the pointer is still on its way.
void left_button_at(POINT screen_point, bool up);

// Presses or lets go of the left button where the pointer is.
void left_button(bool up);

// Moves the pointer to a point and clicks the right button there, in one
// SendInput call.
void right_click_at(POINT screen_point);

// Moves the pointer without clicking.
void move_pointer_to(POINT screen_point);

// Hands this thread's own windows their messages while a test waits.
void pump_messages();

// A plain window of the driver's own, to be the foreground instead of the form.
class ForegroundWindow {
 public:
  // `corner`: the window's bottom right pixel.
  explicit ForegroundWindow(POINT corner);
  ~ForegroundWindow();
  ForegroundWindow(const ForegroundWindow&) = delete;
  ForegroundWindow& operator=(const ForegroundWindow&) = delete;
  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace e2e
