#pragma once

#include <windows.h>

#include <utility>

namespace platform {

// Owns one GDI object (font, brush, ...) and deletes it when done.
template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~GdiObject() {
    if (handle_) DeleteObject(handle_);
  }

  Handle Get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

}  // namespace platform
