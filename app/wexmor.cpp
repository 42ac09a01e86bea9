// Program entry: the application object, its title, the one form, the loop.

#include <windows.h>

#include "app/main.h"
#include "platform/application.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  platform::TApplication application;
  // A form that can't be built ends the program with its message shown.
  return application.Execute([&] {
    application.Initialize();
    application.SetTitle("Wexmor by Tolvane");
    application.CreateForm(Form_Main);
    application.Run();
  });
}
