/*
 * Rethrows the exception being handled to choose its message by type.
 */
#include "platform/guard.h"

#include <exception>
#include <new>

namespace platform {

void ShowCaughtError(const TErrorHandler& showError) noexcept {
  try {
    // With no exception being handled, this would end the program.
    throw;
  } catch (const std::bad_alloc&) {
    showError(kOutOfMemoryMessage);
  } catch (const std::exception& error) {
    showError(error.what());
  } catch (...) {
    showError(kUnknownErrorMessage);
  }
}

}  // namespace platform
