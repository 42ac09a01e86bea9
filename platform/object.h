#pragma once

namespace platform {

// Root of the objects that send events; handlers receive the sender as one.
class TObject {
 public:
  virtual ~TObject() = default;
};

// What closing a form does, as its OnClose handler is told: it hides. The
// one value keeps the handler's shape, FormClose(Sender, Action).
enum class TCloseAction { caHide };

}  // namespace platform
