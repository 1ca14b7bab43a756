// A handler that may wait for an answer: a C++20 coroutine that runs at once, until its first
// wait, and goes on when the answer comes, without holding the thread. The desktop's boxes
// answer at once, so there it never pauses; the page's answer later, from the page's script.
#pragma once

#if __has_include(<coroutine>) && (!defined(__clang__) || defined(__cpp_impl_coroutine))
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_never;
}  // namespace platform::coro
#else
// Emscripten's C++ library still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

// A coroutine that finishes hands on to the caller waiting for it, which goes on once the
// finished one has suspended, from the loop that resumed the chain, not from inside the
// finished one: what a symmetric transfer (await_suspend returning the caller) gives, without
// the tail call that the page's compiler builds for WebAssembly only with a feature not every
// browser has. So no frame stays on the stack below the caller, however long the chain.
namespace handing_on {
inline coro::coroutine_handle<>& Next() {
  static coro::coroutine_handle<> next;  // one thread
  return next;
}
}  // namespace handing_on

// Resumes a waiting coroutine, and then each caller that a finished one hands on to, in turn.
inline void Resume(coro::coroutine_handle<> waiting) {
  for (coro::coroutine_handle<> next = waiting; next;) {
    next.resume();
    next = std::exchange(handing_on::Next(), {});
  }
}

// A handler's run: started on the call, finished when its last wait is answered. Awaiting it
// goes on once it has finished, with the error it threw, if any. Only its awaiter resumes it.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    coro::coroutine_handle<> awaiting;  // the caller waiting for this one to finish
    std::exception_ptr error;

    Task get_return_object() {
      return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    // Stays suspended at the end, so that the Task can still read its error, and hands on to
    // its caller, if one waits (see Resume).
    struct Finished {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> self) noexcept {
        handing_on::Next() = self.promise().awaiting;
      }
      void await_resume() noexcept {}
    };
    Finished final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  // Whether it has run to its end (or thrown).
  bool Done() const { return !handle_ || handle_.done(); }
  // The error it threw, once done; thrown here.
  void RethrowError() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

  bool await_ready() const noexcept { return Done(); }
  void await_suspend(coro::coroutine_handle<> awaiting) noexcept {
    handle_.promise().awaiting = awaiting;
  }
  void await_resume() const { RethrowError(); }

 private:
  explicit Task(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
  coro::coroutine_handle<promise_type> handle_;
};

// Waits for an answer that a provider gives at once or later: a T, or only that it came (void).
// `ask(request, reply)` is handed the request and the reply to call with the answer, exactly
// once; a provider that answers at once never pauses the caller.
//
// Await it in a statement of its own, never inside a condition or an expression that decides
// what runs (an if, while or switch condition, a ?: or a && or ||): g++ 12 miscompiles those,
// and the program crashes when the answer comes. Write
//   const bool yes = co_await AskYesNo(...);
//   if (yes) ...
// tools/check-co-await, in the formatting stage of the tests, refuses the other forms.
template <class T, class Request>
class [[nodiscard]] Answer {
  struct Nothing {};
  using Value = std::conditional_t<std::is_void_v<T>, Nothing, T>;

 public:
  // Hands the answer in: the caller goes on with it, at once or from the provider's own call.
  class Reply {
   public:
    explicit Reply(Answer* answer) : answer_(answer) {}
    void operator()(Value value) const requires(!std::is_void_v<T>) {
      answer_->Give(std::move(value));
    }
    void operator()() const requires std::is_void_v<T> { answer_->Give({}); }

   private:
    Answer* answer_;
  };
  using Asker = void (*)(const Request& request, Reply reply);

  Answer(Asker ask, Request request) : ask_(ask), request_(request) {}

  bool await_ready() const noexcept { return false; }
  // True: paused until the answer comes; false: it came while asking, and the caller goes on.
  bool await_suspend(coro::coroutine_handle<> waiting) {
    waiting_ = waiting;
    ask_(request_, Reply(this));
    if (answered_) return false;
    paused_ = true;
    return true;
  }
  T await_resume() const {
    if constexpr (!std::is_void_v<T>) return value_;
  }

 private:
  void Give(Value value) {
    value_ = std::move(value);
    answered_ = true;
    if (paused_) Resume(waiting_);
  }

  Asker ask_;
  Request request_;
  coro::coroutine_handle<> waiting_;
  Value value_{};
  bool answered_ = false;  // the answer has come
  bool paused_ = false;    // the caller waits for it
};

// Runs a task whose waits are all answered at once (the desktop's boxes, a script's or a
// test's answers) to its end here, and throws what it threw.
inline void Finish(Task task) {
  if (!task.Done()) throw std::logic_error("a handler waits for an answer that nobody gives");
  task.RethrowError();
}

}  // namespace platform
