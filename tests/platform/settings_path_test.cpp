#include "platform/text/settings_path.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(SettingsFilePath, ReplacesTheExtensionOfTheLastComponentOrAppends) {
  struct Case {
    std::string_view executable;
    std::string_view settings;
  };
  const Case cases[] = {
      {R"(C:\Tools\Wexmor.exe)", R"(C:\Tools\Wexmor.ini)"},
      {R"(C:\Tools\Wexmor.setup.exe)", R"(C:\Tools\Wexmor.setup.ini)"},  // only the last dot
      {R"(C:\Tools.d\Wexmor)", R"(C:\Tools.d\Wexmor.ini)"},              // dot only in a directory
      {R"(C:\Tools\Wexmor)", R"(C:\Tools\Wexmor.ini)"},
      {"Wexmor", "Wexmor.ini"},                           // none of '.', '\' and ':'
      {R"(C:\Tools\Wexmor.)", R"(C:\Tools\Wexmor.ini)"},  // trailing dot
      {R"(C:\Tools\.exe)", R"(C:\Tools\.ini)"},
      {R"(C:\Tools\)", R"(C:\Tools\.ini)"},
      {"C:Wexmor", "C:Wexmor.ini"},  // drive-relative
      {"C:Wexmor.exe", "C:Wexmor.ini"},
      {R"(C:\Tools\Wexmor.exe:stream)", R"(C:\Tools\Wexmor.exe:stream.ini)"},  // ':' after the dot
      {R"(\\server\share.x\Wexmor)", R"(\\server\share.x\Wexmor.ini)"},
      {"C:/Tools.d/Wexmor", "C:/Tools.ini"},  // '/' is no separator
      {"", ".ini"},
      // UTF-8 paths: no byte of a letter beyond ASCII is a '.', '\' or ':'.
      {"C:\\Привет\\Wexmor.exe", "C:\\Привет\\Wexmor.ini"},
      {"C:\\日.本\\語", "C:\\日.本\\語.ini"},
      {"C:\\Jürgen\\Ĉlient.éxé", "C:\\Jürgen\\Ĉlient.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SettingsFilePath(c.executable), c.settings)
        << "executable: " << c.executable;
  }
}

}  // namespace
