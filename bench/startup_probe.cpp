// startup_probe: how long a program takes to put its window on the screen, and how much memory
// it has needed once that window is drawn.
//
//   startup_probe [-s SETTLE_MS] [-t TIMEOUT_MS] [-q] TITLE COMMAND [ARG...]
//
// Starts COMMAND in the current directory on $DISPLAY and times from just before its exec to
// the first mapping of a top-level window titled TITLE. After SETTLE_MS more (so the first paint
// is done) the program is ended and its peak resident memory read from the kernel. Prints
//
//   startup_ms=<float> maxrss_kib=<int>
//
// -q sends the program's own output to /dev/null. Needs no window manager: without one a
// top-level window is a direct child of the root window.
//
// Mapping is not drawing: work a program puts off until its first paint (Qt resolves fonts
// there unless something measures text sooner) falls outside startup_ms.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int DefaultSettleMs = 300;
constexpr int DefaultTimeoutMs = 10000;
constexpr int KillGraceMs = 2000;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: startup_probe [-s SETTLE_MS] [-t TIMEOUT_MS] [-q] TITLE COMMAND [ARG...]\n");
  std::exit(2);
}

int ParseMs(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 3600000) Usage();
  return static_cast<int>(value);
}

// The window's title, from _NET_WM_NAME (UTF-8) if it has one, else WM_NAME.
std::optional<std::string> TitleOf(Display* display, Window window) {
  static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    std::optional<std::string> title;
    if (type == utf8 && format == 8) title.emplace(reinterpret_cast<const char*>(data), count);
    XFree(data);
    if (title) return title;
  }
  XTextProperty text{};
  if (XGetWMName(display, window, &text) && text.value != nullptr) {
    std::string title(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return title;
  }
  return std::nullopt;
}

// A window that is gone before its properties are read is simply not the one looked for.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct Child {
  pid_t pid = -1;
  double execStartMs = 0;  // on the child's clock, which is the same monotonic clock
};

// Forks and execs the command. A close-on-exec pipe carries the child's time just before exec,
// then, only if exec fails, its errno; end of file after the time means exec succeeded.
Child Start(char** argv, bool quiet) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::perror("startup_probe: pipe");
    std::exit(1);
  }
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("startup_probe: fork");
    std::exit(1);
  }
  if (pid == 0) {
    close(pipeFds[0]);
    if (quiet) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
      }
    }
    const double start = NowMs();
    (void)!write(pipeFds[1], &start, sizeof start);
    execvp(argv[0], argv);
    const int error = errno;
    (void)!write(pipeFds[1], &error, sizeof error);
    _exit(127);
  }
  close(pipeFds[1]);
  Child child{pid, 0};
  double start = 0;
  int error = 0;
  const bool gotStart = read(pipeFds[0], &start, sizeof start) == sizeof start;
  const ssize_t errorBytes = read(pipeFds[0], &error, sizeof error);
  close(pipeFds[0]);
  if (!gotStart || errorBytes != 0) {
    std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[0],
                 errorBytes == sizeof error ? std::strerror(error) : "the child failed to start");
    waitpid(pid, nullptr, 0);
    std::exit(1);
  }
  child.execStartMs = start;
  return child;
}

// Reaps the child if it has ended; its resource use then includes its peak memory.
bool Reaped(pid_t pid, int options, int& status, rusage& usage) {
  for (;;) {
    const pid_t done = wait4(pid, &status, options, &usage);
    if (done == pid) return true;
    if (done < 0 && errno == EINTR) continue;
    return false;
  }
}

void DescribeEnd(const char* program, int status) {
  if (WIFEXITED(status)) {
    std::fprintf(stderr, "startup_probe: %s exited with status %d before its window appeared\n",
                 program, WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "startup_probe: %s was killed by signal %d before its window appeared\n",
                 program, WTERMSIG(status));
  }
}

// Ends the child: SIGTERM, and SIGKILL if it is still there after a grace period.
rusage Stop(pid_t pid) {
  int status = 0;
  rusage usage{};
  if (Reaped(pid, WNOHANG, status, usage)) return usage;
  kill(pid, SIGTERM);
  const double deadline = NowMs() + KillGraceMs;
  while (NowMs() < deadline) {
    if (Reaped(pid, WNOHANG, status, usage)) return usage;
    usleep(5000);
  }
  kill(pid, SIGKILL);
  Reaped(pid, 0, status, usage);
  return usage;
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = DefaultSettleMs, timeoutMs = DefaultTimeoutMs;
  bool quiet = false;
  int opt = 0;
  // "+": stop at the first operand, so the command's own options are left alone.
  while ((opt = getopt(argc, argv, "+s:t:q")) != -1) {
    switch (opt) {
      case 's':
        settleMs = ParseMs(optarg);
        break;
      case 't':
        timeoutMs = ParseMs(optarg);
        break;
      case 'q':
        quiet = true;
        break;
      default:
        Usage();
    }
  }
  if (argc - optind < 2) Usage();
  const std::string_view title = argv[optind];
  char** command = argv + optind + 1;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "startup_probe: cannot open display %s\n", name ? name : "(unset)");
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // The selection must reach the server before the child can map anything.
  XSync(display, False);

  const Child child = Start(command, quiet);
  const double deadline = child.execStartMs + timeoutMs;
  std::optional<double> mappedMs;
  int status = 0;
  rusage usage{};

  while (!mappedMs) {
    while (!mappedMs && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.event != root) continue;
      const double at = NowMs();
      const auto name = TitleOf(display, event.xmap.window);
      if (name && *name == title) mappedMs = at;
    }
    if (mappedMs) break;
    if (Reaped(child.pid, WNOHANG, status, usage)) {
      DescribeEnd(command[0], status);
      XCloseDisplay(display);
      return 1;
    }
    const double left = deadline - NowMs();
    if (left <= 0) {
      std::fprintf(stderr, "startup_probe: no window titled \"%.*s\" within %d ms\n",
                   static_cast<int>(title.size()), title.data(), timeoutMs);
      Stop(child.pid);
      XCloseDisplay(display);
      return 1;
    }
    // Wake for X events, and now and then to notice a child that ended without a window.
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left < 20 ? left + 1 : 20));
  }

  usleep(static_cast<useconds_t>(settleMs) * 1000);
  if (Reaped(child.pid, WNOHANG, status, usage)) {
    std::fprintf(stderr, "startup_probe: %s ended during the settle time\n", command[0]);
    XCloseDisplay(display);
    return 1;
  }
  usage = Stop(child.pid);
  XCloseDisplay(display);
  std::printf("startup_ms=%.1f maxrss_kib=%ld\n", *mappedMs - child.execStartMs, usage.ru_maxrss);
  return 0;
}
