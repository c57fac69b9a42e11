// Starts a program on the X display and ends it as soon as it maps its first window; prints how
// long that took and how many shared objects the program had loaded by then. With no window
// manager every top-level window's mapping reaches the root window's listeners.
//
//   window_shown PROGRAM [ARG ...]
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
int sharedObjectsOf(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            objects.insert(line.substr(slash));
    }
    return int(objects.size());
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shown PROGRAM [ARG ...]\n");
        return 2;
    }
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nullptr, nullptr),
                                                                   xcb_disconnect);
    if (xcb_connection_has_error(x.get())) {
        std::fprintf(stderr, "window_shown: no X display (DISPLAY)\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(), root, XCB_CW_EVENT_MASK, &mask);
    // Listening before the program starts, so no mapping is missed.
    free(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    pollfd watch{xcb_get_file_descriptor(x.get()), POLLIN, 0};
    for (bool mapped = false; !mapped;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "window_shown: %s ended without a window\n", argv[1]);
            return 1;
        }
        poll(&watch, 1, 100);
        while (xcb_generic_event_t *event = xcb_poll_for_event(x.get())) {
            mapped = mapped || (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            free(event);
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int objects = sharedObjectsOf(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::printf("window mapped after %.1f ms, %d shared objects loaded\n", ms, objects);
    return 0;
}
