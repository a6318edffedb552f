// Starts a program and watches the X server from outside for its first
// top-level window with a given title to become viewable (mapped on the root
// window: no window manager runs on the bench's private display). It prints,
// on one line: the milliseconds from exec to that window, the CPU time the
// program had used by then, and its resident memory and CPU time a settling
// time later. The program is then ended with SIGTERM.
//
//   startup_probe TITLE SETTLE_MS PROGRAM [ARGS...]
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netName, xcb_atom_t utf8) {
    for (auto [prop, type] : {std::pair{netName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME),
                                                                  xcb_atom_t(XCB_ATOM_STRING)}}) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 256), nullptr);
        std::string s;
        if (r)
            s.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     xcb_get_property_value_length(r));
        std::free(r);
        if (!s.empty()) return s;
    }
    return {};
}

// CPU time of a process so far, all its living threads, in milliseconds
// (the scheduler's own count, finer than the clock ticks of /proc/PID/stat).
double CpuMs(pid_t pid) {
    double ns = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return -1;
    while (dirent* t = readdir(d)) {
        if (t->d_name[0] == '.') continue;
        std::ifstream f(tasks + "/" + t->d_name + "/schedstat");
        double run = 0;
        if (f >> run) ns += run;
    }
    closedir(d);
    return ns / 1e6;
}

// Resident memory in kB (VmRSS).
long RssKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int settleMs = std::atoi(argv[2]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    pid_t pid = 0;
    const Clock::time_point t0 = Clock::now();
    if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[3], std::strerror(errno));
        return 2;
    }

    double shownMs = -1, cpuAtShown = -1;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (shownMs < 0 && MsSince(t0) < 30000) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c)) break;
            poll(&pfd, 1, 100);
            continue;
        }
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (m->event == root && !m->override_redirect &&
                Title(c, m->window, netName, utf8) == title) {
                shownMs = MsSince(t0);
                cpuAtShown = CpuMs(pid);
            }
        }
        std::free(e);
    }
    int status = 0;
    if (shownMs < 0) {
        std::fprintf(stderr, "startup_probe: no window titled \"%s\" within 30 s\n", title.c_str());
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = RssKb(pid);
    const double cpuSettled = CpuMs(pid);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    xcb_disconnect(c);
    std::printf("%.1f %.1f %ld %.1f\n", shownMs, cpuAtShown, rss, cpuSettled);
    return 0;
}
