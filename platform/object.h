#pragma once

namespace platform {

// Root of the objects that send events; handlers receive the sender as one.
class TObject {
 public:
  virtual ~TObject() = default;
};

// What closing a form should do, as its OnClose handler may decide: keep it
// open, or hide it.
enum class TCloseAction { caNone, caHide };

}  // namespace platform
