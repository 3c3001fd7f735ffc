/*
 * Watches the X display for a program's main window. The constructor connects to the default
 * display and finds the first screen's root window and the _NET_WM_PID atom. Arm asks the root for
 * substructure notifications and drops events already queued. WaitForMainWindow then reads events
 * until a large enough top-level window is mapped, times it, and counts the libraries of the
 * process named by the window's _NET_WM_PID. A failed connection, a closed display or a timeout
 * raise std::runtime_error.
 */
#include "bench/WindowMapWatch.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <xcb/xcb.h>

namespace {

// Both sides are compared with >=, so a window of exactly 300 x 200 pixels counts.
constexpr int MainWindowMinWidth = 300;
constexpr int MainWindowMinHeight = 200;

// A reply of xcb that frees itself.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// xcb replies are malloc'd, so std::free releases them on every return path; a failed request
// gives a null reply, which callers test.
template <typename T>
TReply<T> Reply(T* reply) {
    return TReply<T>(reply, &std::free);
}

// A library file: a path whose name has ".so" as its end or before a version.
bool IsLibraryFile(const std::string& path) {
    // Only the last path component is tested: "libc.so.6" matches because a dot follows ".so",
    // "libfoo.so" matches because ".so" ends the name, and "foo.sock" does not.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t so = name.find(".so");
    return so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.');
}

} // namespace

int MappedLibraryCount(long pid) {
    // A library mapped in several segments appears on several lines; its path starts at the line's
    // first '/', and the set keeps it once.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    if (!maps)
        return -1;
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && IsLibraryFile(line.substr(path)))
            libraries.insert(line.substr(path));
    }
    // A readable map that holds no library file also gives -1, the same as one that cannot be
    // read.
    return libraries.empty() ? -1 : int(libraries.size());
}

TWindowMapWatch::TWindowMapWatch() {
    FConnection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error is read from that
    // object, which is still disconnected before the throw.
    if (const int error = xcb_connection_has_error(FConnection)) {
        xcb_disconnect(FConnection);
        throw std::runtime_error("cannot open the X display (xcb error " + std::to_string(error) + ")");
    }
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    const char pidName[] = "_NET_WM_PID";
    // With only_if_exists 0 the atom is created if it is missing; a failed reply leaves
    // XCB_ATOM_NONE, and LibrariesOfOwner then answers -1.
    auto atom = Reply(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, std::strlen(pidName), pidName), nullptr));
    FPidAtom = atom ? unsigned(atom->atom) : unsigned(XCB_ATOM_NONE);
}

TWindowMapWatch::~TWindowMapWatch() {
    xcb_disconnect(FConnection);
}

void TWindowMapWatch::Arm() {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the mask when it answers.
    Reply(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    // What came before belongs to earlier programs.
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection))
        std::free(event);
}

bool TWindowMapWatch::IsMainWindow(unsigned window) const {
    auto geometry =
        Reply(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    return geometry && geometry->width >= MainWindowMinWidth && geometry->height >= MainWindowMinHeight;
}

int TWindowMapWatch::LibrariesOfOwner(unsigned window) const {
    if (FPidAtom == XCB_ATOM_NONE)
        return -1;
    auto property = Reply(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, FPidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // _NET_WM_PID holds one 32-bit CARDINAL, so one long is requested, and fewer than 4 bytes
    // means no process is named.
    if (!property || xcb_get_property_value_length(property.get()) < 4)
        return -1;
    return MappedLibraryCount(long(*static_cast<const uint32_t*>(xcb_get_property_value(property.get()))));
}

TWindowMapWatch::TMapped TWindowMapWatch::WaitForMainWindow(std::chrono::milliseconds timeout) {
    const TClock::time_point deadline = TClock::now() + timeout;
    pollfd descriptor{xcb_get_file_descriptor(FConnection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
            // The time is taken before the geometry and /proc round trips, so those do not delay
            // At.
            const TClock::time_point at = TClock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            // The mask drops the bit the server sets on events sent by another client;
            // override-redirect windows are skipped, and a root parent makes the window top-level.
            const bool candidate = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                   !map->override_redirect && map->event == FRoot;
            const unsigned window = map->window;
            // The window id is copied out first because map points into the event being freed.
            std::free(event);
            if (candidate && IsMainWindow(window))
                return {at, LibrariesOfOwner(window)};
        }
        if (xcb_connection_has_error(FConnection))
            throw std::runtime_error("the X display closed the connection");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0)
            throw std::runtime_error("no main window was mapped within " + std::to_string(timeout.count()) +
                                     " ms");
        // The result of poll is not checked: a timeout is caught by the deadline test in the next
        // round, and ready data is read by xcb_poll_for_event.
        poll(&descriptor, 1, int(left.count()));
    }
}
