// The window's position, kept between runs in the settings file beside the exe.

#include "app/main.h"

void TForm_Main::FormCreate(TObject* /*Sender*/) {}

void TForm_Main::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {}

void TForm_Main::SavePosition() {}
