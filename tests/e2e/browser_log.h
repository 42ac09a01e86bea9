// The file in which the test session's browser recorder (the browser Wine
// starts for an address handed to the shell) writes one line per address.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Empties the log; false if the session gave none ($WEXMOR_BROWSER_LOG).
bool clear_browser_log();

// The addresses recorded so far.
std::vector<std::string> browser_log_lines();

}  // namespace e2e
