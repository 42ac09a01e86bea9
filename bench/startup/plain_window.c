/* Wexmor's window written in plain C, straight on Win32: the reference that
 * the start-up time of Wexmor.exe is held to. It has what a user sees of
 * Wexmor at its start: an owner window that carries the taskbar button, the
 * stay-on-top tool window owned by it, with the icon in its window class,
 * the font (and its underlined form for the link), the caption label, the
 * locator edit box, the default button, the link label, their hints, the
 * window's position read from an INI file beside the exe (written back at a
 * close, so that later starts read a file that exists), and the same
 * manifest (visual styles, DPI awareness). Clicking does nothing: only the
 * start is measured. */
#include <windows.h>
/* After windows.h, which it needs. */
#include <commctrl.h>

#define CLIENT_WIDTH 216
#define CLIENT_HEIGHT 23
#define STYLE (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
#define EX_STYLE (WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

static HWND owner_window;
static HWND main_window;
static HWND link_label;
static HFONT font;
static HFONT underlined_font;
static int pixels_per_inch = 96;
static wchar_t ini_path[MAX_PATH];

static int scaled(int value) { return MulDiv(value, pixels_per_inch, 96); }

/* Wexmor.ini's counterpart: the exe's path with ".ini" in place of ".exe". */
static void find_ini_path(void) {
  DWORD length = GetModuleFileNameW(NULL, ini_path, MAX_PATH);
  if (length < 4 || length >= MAX_PATH) {
    ini_path[0] = L'\0';
    return;
  }
  lstrcpyW(ini_path + length - 4, L".ini");
}

static void save_position(void) {
  RECT rect;
  wchar_t number[16];
  if (ini_path[0] == L'\0' || !GetWindowRect(main_window, &rect)) return;
  wsprintfW(number, L"%d", (int)rect.left);
  WritePrivateProfileStringW(L"Wexmor", L"Left", number, ini_path);
  wsprintfW(number, L"%d", (int)rect.top);
  WritePrivateProfileStringW(L"Wexmor", L"Top", number, ini_path);
}

static HWND add_control(const wchar_t* class_name, const wchar_t* text, DWORD style, DWORD ex_style,
                        int left, int top, int width, int height, int id, HFONT control_font) {
  HWND control = CreateWindowExW(ex_style, class_name, text, WS_CHILD | WS_VISIBLE | style,
                                 scaled(left), scaled(top), scaled(width), scaled(height),
                                 main_window, (HMENU)(INT_PTR)id, GetModuleHandleW(NULL), NULL);
  SendMessageW(control, WM_SETFONT, (WPARAM)control_font, FALSE);
  return control;
}

/* A label takes the size of its caption, as Wexmor's labels do; returns its
 * right edge. */
static int fit_label(HWND label, HFONT label_font, int left, int top) {
  wchar_t caption[32];
  RECT rect = {0, 0, 0, 0};
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, label_font);
  int length = GetWindowTextW(label, caption, 32);
  DrawTextW(dc, caption, length, &rect, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, NULL, scaled(left), scaled(top), rect.right, rect.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return scaled(left) + rect.right;
}

/* The client area widens to keep the link's margin to the right edge. */
static void fit_client_width(int link_right) {
  RECT outer = {0, 0, 0, 0};
  RECT window;
  outer.right = link_right + scaled(CLIENT_WIDTH - 184 - 30);
  if (outer.right < scaled(CLIENT_WIDTH)) return;
  outer.bottom = scaled(CLIENT_HEIGHT);
  AdjustWindowRectEx(&outer, STYLE, FALSE, EX_STYLE);
  GetWindowRect(main_window, &window);
  SetWindowPos(main_window, NULL, 0, 0, outer.right - outer.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void add_hint(HWND tooltip, HWND control, const wchar_t* text) {
  TOOLINFOW tool;
  ZeroMemory(&tool, sizeof tool);
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = main_window;
  tool.uId = (UINT_PTR)control;
  tool.lpszText = (wchar_t*)text;
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, (LPARAM)&tool);
}

static void create_controls(void) {
  HWND tooltip;
  HWND label = add_control(WC_STATICW, L"&Locator:", SS_LEFT | SS_NOTIFY, 0, 5, 4, 39, 13, 1, font);
  HWND edit =
      add_control(WC_EDITW, L"JO65FR24", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT | ES_UPPERCASE,
                  WS_EX_CLIENTEDGE, 48, 1, 65, 21, 2, font);
  HWND button = add_control(WC_BUTTONW, L"&Clipboard", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 120, 1, 57,
                            21, 3, font);
  link_label = add_control(WC_STATICW, L"Tolvane", SS_LEFT | SS_NOTIFY, 0, 184, 0, 30, 13, 4,
                           underlined_font);
  SendMessageW(edit, EM_LIMITTEXT, 8, 0);
  fit_label(label, font, 5, 4);
  fit_client_width(fit_label(link_label, underlined_font, 184, 0));

  tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, NULL, WS_POPUP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main_window,
                            NULL, GetModuleHandleW(NULL), NULL);
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(500, 0));
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(2500, 0));
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(0, 0));
  add_hint(tooltip, label, L"Locator (2, 4, 6 og 8 chars)");
  add_hint(tooltip, edit, L"Locator (2, 4, 6 og 8 chars)");
  add_hint(tooltip, button, L"Copy latitude and longitude to clipboard");
  add_hint(tooltip, link_label, L"Go to Tolvane's home page");
}

static LRESULT CALLBACK main_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetTextColor((HDC)wparam,
                   (HWND)lparam == link_label ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
      SetBkMode((HDC)wparam, TRANSPARENT);
      return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    case WM_CLOSE:
      save_position();
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

static LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  /* The Close command of the taskbar button closes the tool window. */
  if (message == WM_CLOSE) return SendMessageW(main_window, WM_CLOSE, 0, 0);
  return DefWindowProcW(window, message, wparam, lparam);
}

static BOOL register_class(const wchar_t* name, WNDPROC procedure, HINSTANCE instance) {
  WNDCLASSEXW window_class;
  ZeroMemory(&window_class, sizeof window_class);
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon =
      (HICON)LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
  window_class.hIconSm =
      (HICON)LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                        GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  window_class.hCursor = LoadCursorW(NULL, MAKEINTRESOURCEW(32512)); /* IDC_ARROW */
  window_class.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  window_class.lpszClassName = name;
  return RegisterClassExW(&window_class) != 0;
}

static void prepare_fonts(void) {
  HDC screen = GetDC(NULL);
  LOGFONTW log_font;
  pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(NULL, screen);
  ZeroMemory(&log_font, sizeof log_font);
  log_font.lfHeight = scaled(-11);
  log_font.lfWeight = FW_NORMAL;
  log_font.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(log_font.lfFaceName, L"MS Sans Serif");
  font = CreateFontIndirectW(&log_font);
  log_font.lfUnderline = TRUE;
  underlined_font = CreateFontIndirectW(&log_font);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  RECT outer = {0, 0, 0, 0};
  int left;
  int top;
  MSG message;
  (void)previous;
  (void)command_line;
  (void)show;

  if (!InitCommonControlsEx(&classes)) return 1;
  if (!register_class(L"PlainOwner", owner_procedure, instance) ||
      !register_class(L"PlainWindow", main_procedure, instance)) {
    return 1;
  }
  owner_window =
      CreateWindowExW(0, L"PlainOwner", L"Wexmor by Tolvane",
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                      NULL, NULL, instance, NULL);
  if (!owner_window) return 1;

  prepare_fonts();
  find_ini_path();
  left = (int)GetPrivateProfileIntW(L"Wexmor", L"Left", 100, ini_path);
  top = (int)GetPrivateProfileIntW(L"Wexmor", L"Top", 100, ini_path);
  outer.right = scaled(CLIENT_WIDTH);
  outer.bottom = scaled(CLIENT_HEIGHT);
  AdjustWindowRectEx(&outer, STYLE, FALSE, EX_STYLE);
  main_window = CreateWindowExW(EX_STYLE, L"PlainWindow", L"Locator to Google Earth by Tolvane",
                                STYLE, left, top, outer.right - outer.left,
                                outer.bottom - outer.top, owner_window, NULL, instance, NULL);
  if (!main_window) return 1;
  create_controls();

  ShowWindow(owner_window, SW_SHOWNOACTIVATE);
  ShowWindow(main_window, SW_SHOWNORMAL);
  SetForegroundWindow(main_window);
  SetFocus(GetDlgItem(main_window, 2));
  SendMessageW(GetDlgItem(main_window, 2), EM_SETSEL, 0, -1);
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    if (IsDialogMessageW(main_window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return (int)message.wParam;
}
