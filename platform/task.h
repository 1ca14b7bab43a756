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
#include <utility>

namespace platform {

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
    // its caller, if one waits. The chains of callers are short: a plain resume.
    struct Finished {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> self) noexcept {
        if (coro::coroutine_handle<> awaiting = self.promise().awaiting) awaiting.resume();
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

// Waits for an answer that a provider gives at once or later. `ask(request, reply)` is handed
// the request and the reply to call with the answer, exactly once; a provider that answers at
// once never pauses the caller.
//
// g++ 12 lays a co_await in an if's condition over the coroutine's own state: await into a
// local first (`const bool yes = co_await AskYesNo(...); if (yes) ...`).
template <class T, class Request>
class [[nodiscard]] Answer {
 public:
  // Hands the answer in: the caller goes on with it, at once or from the provider's own call.
  class Reply {
   public:
    explicit Reply(Answer* answer) : answer_(answer) {}
    void operator()(T value) const { answer_->Give(value); }

   private:
    Answer* answer_;
  };
  using Asker = void (*)(const Request& request, Reply reply);

  Answer(Asker ask, Request request) : ask_(ask), request_(request) {}

  bool await_ready() const noexcept { return false; }
  bool await_suspend(coro::coroutine_handle<> waiting) {
    waiting_ = waiting;
    ask_(request_, Reply(this));
    // True: paused until the answer comes; false: it came while asking.
    return !std::exchange(answered_, false) && (paused_ = true);
  }
  T await_resume() const { return value_; }

 private:
  void Give(T value) {
    value_ = value;
    if (paused_) return waiting_.resume();
    answered_ = true;
  }

  Asker ask_;
  Request request_;
  coro::coroutine_handle<> waiting_;
  T value_{};
  bool answered_ = false;
  bool paused_ = false;
};

// Runs a task whose waits are all answered at once (the desktop's boxes, a script's or a
// test's answers) to its end here, and throws what it threw.
inline void Finish(Task task) {
  if (!task.Done()) throw std::logic_error("a handler waits for an answer that nobody gives");
  task.RethrowError();
}

}  // namespace platform
