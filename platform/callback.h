#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// A function object of the given signature, held in place: what an event
// runs (a handler of the form, bound to the form), what a form's table entry
// does. What it holds is small and trivially copyable, as a lambda that
// captures the form and a member pointer is; so, unlike std::function, it
// never allocates, and a copy is a copy of its bytes. A function object too
// large for `Capacity`, or one that is not trivially copyable, is refused at
// compile time. An empty callback must not be called.
template <class Signature, std::size_t Capacity = 3 * sizeof(void*)>
class TCallback;

template <class Result, class... Args, std::size_t Capacity>
class TCallback<Result(Args...), Capacity> {
 public:
  TCallback() = default;

  // Implicit, so that a handler is assigned as it is written.
  template <std::invocable<Args...> Function>
  TCallback(const Function& function) : call_(&Call<Function>) {
    static_assert(sizeof(Function) <= Capacity, "the function object is too large to hold");
    static_assert(alignof(Function) <= alignof(void*), "the function object is aligned too far");
    static_assert(
        std::is_trivially_copyable_v<Function> && std::is_trivially_destructible_v<Function>,
        "the function object must be copied as bytes");
    ::new (static_cast<void*>(storage_)) Function(function);
  }

  explicit operator bool() const { return call_ != nullptr; }

  Result operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

 private:
  template <class Function>
  static Result Call(const void* storage, Args... args) {
    return (*std::launder(static_cast<const Function*>(storage)))(std::forward<Args>(args)...);
  }

  Result (*call_)(const void*, Args...) = nullptr;
  alignas(void*) unsigned char storage_[Capacity] = {};
};

}  // namespace platform
