/*
 * Builds keyboard and mouse events as INPUT records and hands them to SendInput, with a whole
 * sequence in one call so that other input cannot fall between its events. Key presses go wherever
 * the focus is, so the target window has to be in the foreground first. A small window of the
 * driver's own can take that place from another program.
 */
#include "tests/support/user_input.h"

#include <cctype>

#include "tests/support/bounded_wait.h"

namespace e2e {
namespace {

INPUT key_event(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT mouse_event_of(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

INPUT unicode_event(wchar_t c, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  // A Unicode event carries its character in the scan code field and leaves the virtual key at 0.
  input.ki.wScan = c;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

// Absolute input is in 65536ths of the primary screen; rounded up, it lands
// on the pixel meant.
INPUT pointer_event_at(POINT screen_point, DWORD flags) {
  // On a screen 1920 wide, pixel 100 gives 3413.33, rounded up to 3414, which maps back to 100.02
  // and so to pixel 100; 3413 would map to 99.99 and land on pixel 99.
  const auto normalised = [](LONG pixel, int metric) {
    const LONG size = GetSystemMetrics(metric);
    return size > 0 ? (pixel * 65536 + size - 1) / size : 0;
  };
  INPUT input = mouse_event_of(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags);
  input.mi.dx = normalised(screen_point.x, SM_CXSCREEN);
  input.mi.dy = normalised(screen_point.y, SM_CYSCREEN);
  return input;
}

void send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The virtual keys of letters and digits equal their uppercase ASCII codes, so 'j' gives 0x4A. 0
// means that no key is known for the character.
WORD virtual_key_of(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u) != 0) return static_cast<WORD>(std::toupper(u));
  if (std::isdigit(u) != 0 || c == ' ') return static_cast<WORD>(u);
  return 0;
}

}  // namespace

bool bring_to_foreground(HWND window) {
  return wait_until(
      [&] {
        // Asking comes before setting, so success is reported only once the system itself names
        // the window, at the earliest one poll after the request.
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
      },
      3000);
}

void press_key(WORD key, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  inputs.reserve(2 * modifiers.size() + 2);
  for (WORD modifier : modifiers) inputs.push_back(key_event(modifier, false));
  inputs.push_back(key_event(key, false));
  inputs.push_back(key_event(key, true));
  // Modifiers come up in reverse order: Ctrl, Shift and a key go down in that order, then the key,
  // Shift and Ctrl come up.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    inputs.push_back(key_event(*it, true));
  }
  send(inputs);
}

void send_keys(const std::vector<KeyStroke>& strokes) {
  std::vector<INPUT> inputs;
  inputs.reserve(strokes.size());
  for (const KeyStroke& stroke : strokes) inputs.push_back(key_event(stroke.key, stroke.up));
  send(inputs);
}

void type_text(const std::string& text) {
  std::vector<INPUT> inputs;
  for (char c : text) {
    const WORD key = virtual_key_of(c);
    // A character without a key is left out: "a-1" types only a and 1.
    if (key == 0) continue;
    inputs.push_back(key_event(key, false));
    inputs.push_back(key_event(key, true));
  }
  send(inputs);
}

void type_characters(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    // The range is tested before the cast, since U+0141 cut down to a byte would be 0x41 and type
    // an A.
    const WORD key = c < 128 ? virtual_key_of(static_cast<char>(c)) : 0;
    inputs.push_back(key != 0 ? key_event(key, false) : unicode_event(c, false));
    inputs.push_back(key != 0 ? key_event(key, true) : unicode_event(c, true));
  }
  send(inputs);
}

void move_pointer_to(POINT screen_point) { SetCursorPos(screen_point.x, screen_point.y); }

void slide_pointer_to(POINT screen_point) {
  INPUT input = pointer_event_at(screen_point, 0);
  SendInput(1, &input, sizeof input);
}

void click_at(POINT screen_point, int clicks) {
  // The button events below carry no position, so the pointer has to be there first.
  move_pointer_to(screen_point);
  std::vector<INPUT> inputs;
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(mouse_event_of(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(mouse_event_of(MOUSEEVENTF_LEFTUP));
  }
  send(inputs);
}

void left_button_at(POINT screen_point, bool up) {
  INPUT input = pointer_event_at(screen_point, up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN);
  SendInput(1, &input, sizeof input);
}

void left_button(bool up) {
  INPUT input = mouse_event_of(up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN);
  SendInput(1, &input, sizeof input);
}

void right_click_at(POINT screen_point) {
  std::vector<INPUT> inputs{pointer_event_at(screen_point, MOUSEEVENTF_RIGHTDOWN),
                            mouse_event_of(MOUSEEVENTF_RIGHTUP)};
  send(inputs);
}

void pump_messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

ForegroundWindow::ForegroundWindow(POINT corner) {
  // The corner pixel itself belongs to the window: for corner (100, 100) it covers 21 to 100
  // across and 61 to 100 down.
  window_ =
      CreateWindowExW(0, L"Static", L"e2e foreground", WS_POPUP | WS_VISIBLE, corner.x - 79,
                      corner.y - 39, 80, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

ForegroundWindow::~ForegroundWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  pump_messages();
}

}  // namespace e2e
