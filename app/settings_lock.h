#pragma once

#include <string_view>

// The family of the settings file's locks (see platform::FileLock): every
// copy of Wexmor takes its turn with a settings file under the lock
// "Local\Wexmor.Settings." and the file's hash, and the end-to-end tests that
// hold a copy's lock name it so too.
inline constexpr std::string_view kSettingsLockFamily = "Wexmor.Settings";
