// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Compares the start-up of tavendor with a bare Qt window holding the same controls: the time
// from starting the process until the window manager shows its window, and the peak resident
// memory once it has had time to paint. Both run alternately on the display of $DISPLAY, which
// needs a window manager (startup_bench.sh provides both); the benchmark prints the medians and
// the ratios tavendor / bare.
//
// Usage: startup_bench [runs [tavendor bare_window]]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for the first frame to be painted, so that the memory for it is counted.
constexpr auto SettleTime = 500ms;
constexpr auto StartTimeout = 20s;

// Everything started and not yet ended, newest last.
std::vector<pid_t> started;

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::erase(started, pid);
}

[[noreturn]] void Die(const std::string &message)
{
    std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
    while (!started.empty())
        Stop(started.back());
    std::exit(EXIT_FAILURE);
}

// Starts a program with its output thrown away.
pid_t Spawn(const std::vector<std::string> &arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Die(arguments[0] + ": " + std::strerror(error));
    started.push_back(pid);
    return pid;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

struct Sample
{
    double startupMs;
    long peakRssKb;
};

// Starts the program and waits until a top-level window is mapped: with openbox, the frame
// around the program's window, which appears once the window is in it.
Sample Measure(xcb_connection_t *x, const std::string &program)
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(x))
        std::free(event);

    const auto start = Clock::now();
    const pid_t pid = Spawn({ program });
    bool shown = false;
    while (!shown) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                shown = !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
            std::free(event);
            if (shown)
                break;
        }
        if (shown)
            break;
        if (xcb_connection_has_error(x))
            Die("lost the X connection");
        if (Clock::now() - start > StartTimeout)
            Die(program + ": no window shown");
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::erase(started, pid);
            Die(program + ": ended before showing a window");
        }
        pollfd fd { xcb_get_file_descriptor(x), POLLIN, 0 };
        poll(&fd, 1, 50);
    }
    const auto startup = Clock::now() - start;

    std::this_thread::sleep_for(SettleTime);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::erase(started, pid);
    // Lets openbox finish with the old window before the next one comes.
    std::this_thread::sleep_for(200ms);
    return { std::chrono::duration<double, std::milli>(startup).count(), usage.ru_maxrss };
}

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Summary
{
    double startupMs;
    double peakRssKb;
};

Summary Print(const char *name, const std::vector<Sample> &samples)
{
    std::vector<double> startup;
    std::vector<double> rss;
    for (const Sample &sample : samples) {
        startup.push_back(sample.startupMs);
        rss.push_back(sample.peakRssKb);
    }
    const Summary summary { Median(startup), Median(rss) };
    std::printf("%-12s %8.1f %8.1f %8.1f   %9.0f %9.0f %9.0f\n", name, summary.startupMs,
        *std::min_element(startup.begin(), startup.end()),
        *std::max_element(startup.begin(), startup.end()), summary.peakRssKb,
        *std::min_element(rss.begin(), rss.end()), *std::max_element(rss.begin(), rss.end()));
    return summary;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string tavendor = argc > 3 ? argv[2] : TAVENDOR_EXE;
    const std::string bare = argc > 3 ? argv[3] : BARE_WINDOW_EXE;
    if (runs < 1)
        Die("usage: startup_bench [runs [tavendor bare_window]]");

    Connection x(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(x.get()))
        Die("cannot connect to the display");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(),
        xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.get());

    // One run each first, so that both find the libraries and fonts in the page cache.
    Measure(x.get(), tavendor);
    Measure(x.get(), bare);
    // Alternating evens out whatever else the machine does meanwhile.
    std::vector<Sample> tavendorSamples;
    std::vector<Sample> bareSamples;
    for (int i = 0; i < runs; ++i) {
        tavendorSamples.push_back(Measure(x.get(), tavendor));
        bareSamples.push_back(Measure(x.get(), bare));
    }

    std::printf("%d runs each; start-up: from process start until the window is shown; peak "
                "RSS: %lld ms later\n\n",
        runs, static_cast<long long>(SettleTime.count()));
    std::printf("             start-up (ms)                  peak RSS (KiB)\n");
    std::printf("program        median      min      max      median       min       max\n");
    const Summary t = Print("tavendor", tavendorSamples);
    const Summary b = Print("bare_window", bareSamples);
    std::printf("\nratio tavendor / bare: start-up %.2f, peak RSS %.2f (goal: both at most 1.2)\n",
        t.startupMs / b.startupMs, t.peakRssKb / b.peakRssKb);

    return EXIT_SUCCESS;
}
