// Program entry: the application object, its title, the one form, the loop.

#include <windows.h>

#include "app/main.h"
#include "platform/application.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  platform::TApplication application;
  application.Initialize();
  application.SetTitle("Wexmor by Tolvane");
  application.CreateForm(Form_Main);
  application.Run();
  return 0;
}
