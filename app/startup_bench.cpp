// Compares the start-up of tavendor with a bare Qt window holding the same controls: the time
// from starting the process until the window manager shows its window, and the peak resident
// memory once it has had time to paint. Both run alternately in a private Xvfb under openbox;
// the benchmark prints the medians and the ratios tavendor / bare.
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

// The environment for the programs started, pointing them at the private display.
class Environment
{
public:
    explicit Environment(const std::string &display)
    {
        for (char **entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
                entries.push_back(text);
        }
        entries.push_back("DISPLAY=" + display);
        entries.push_back("QT_QPA_PLATFORM=xcb");
        for (std::string &entry : entries)
            pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }

    char *const *Get() const { return pointers.data(); }

private:
    std::vector<std::string> entries;
    std::vector<char *> pointers;
};

// Starts a program with its output thrown away.
pid_t Spawn(const std::vector<std::string> &arguments, char *const *environment)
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
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Die(arguments[0] + ": " + std::strerror(error));
    started.push_back(pid);
    return pid;
}

// Xvfb on a display number it picks itself; returns the display name.
std::string StartXvfb(pid_t &pid)
{
    int fds[2];
    if (pipe(fds) != 0)
        Die("pipe failed");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid = Spawn({ "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp" },
        environ);
    close(fds[1]);
    // Xvfb writes the number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        Die("Xvfb did not start");
    return ":" + number;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_window_t Root(xcb_connection_t *x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

bool WindowManagerReady(xcb_connection_t *x)
{
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto *atom = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return false;
    auto *property = xcb_get_property_reply(
        x, xcb_get_property(x, 0, Root(x), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool ready = property && xcb_get_property_value_length(property) > 0;
    std::free(property);
    std::free(atom);
    return ready;
}

struct Sample
{
    double startupMs;
    long peakRssKb;
};

// Starts the program and waits until a top-level window is mapped: with openbox, the frame
// around the program's window, which appears once the window is in it.
Sample Measure(xcb_connection_t *x, const std::string &program, char *const *environment)
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(x))
        std::free(event);

    const auto start = Clock::now();
    const pid_t pid = Spawn({ program }, environment);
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

    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    const Environment environment(display);
    Connection x(xcb_connect(display.c_str(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(x.get()))
        Die("cannot connect to " + display);
    const pid_t openbox = Spawn({ "openbox", "--sm-disable" }, environment.Get());
    const auto deadline = Clock::now() + StartTimeout;
    while (!WindowManagerReady(x.get())) {
        if (Clock::now() > deadline)
            Die("openbox did not start");
        std::this_thread::sleep_for(50ms);
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(), Root(x.get()), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.get());

    // One run each first, so that both find the libraries and fonts in the page cache.
    Measure(x.get(), tavendor, environment.Get());
    Measure(x.get(), bare, environment.Get());
    // Alternating evens out whatever else the machine does meanwhile.
    std::vector<Sample> tavendorSamples;
    std::vector<Sample> bareSamples;
    for (int i = 0; i < runs; ++i) {
        tavendorSamples.push_back(Measure(x.get(), tavendor, environment.Get()));
        bareSamples.push_back(Measure(x.get(), bare, environment.Get()));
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

    x.reset();
    Stop(openbox);
    Stop(xvfb);
    return EXIT_SUCCESS;
}
