#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// Watches the display for the windows of one process and prints moments, in milliseconds since
// the epoch (the clock the measuring scripts read when they start a program or click):
//   paint_watch icon PID [TIMEOUT_MS]
//     shown MS   the tray icon's window became viewable (mapped into the tray),
//     drawn MS   the first frame in which that window holds more than one colour: the icon's
//                pixels, not only the tray's background;
//   paint_watch window PID QUIET_MS [TIMEOUT_MS]
//     shown MS   a window larger than an icon became viewable (the panel),
//     painted MS the last change of its pixels, once they have stayed the same for QUIET_MS.
// Exits 1 when what it waits for does not happen in time.

namespace {

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

template<typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template<typename T> Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = own(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool hasPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, unsigned pid)
{
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const unsigned*>(xcb_get_property_value(reply.get())) == pid;
}

// The viewable windows under `parent` that carry the process's id; a window is viewable only when
// all its ancestors are mapped, so the walk goes down viewable windows only.
void findWindows(xcb_connection_t* connection, xcb_window_t parent, xcb_atom_t pidAtom, unsigned pid,
                 std::vector<xcb_window_t>& found)
{
    const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        const auto attributes = own(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (hasPid(connection, children[i], pidAtom, pid))
            found.push_back(children[i]);
        findWindows(connection, children[i], pidAtom, pid, found);
    }
}

// The window's pixels as the screen shows them, without the unused byte of each; empty when it
// cannot be read or is smaller than `least` on a side.
std::vector<std::uint32_t> pixels(xcb_connection_t* connection, xcb_window_t window, int least)
{
    const auto geometry =
        own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || geometry->width < least || geometry->height < least)
        return {};
    const auto image = own(xcb_get_image_reply(connection,
                                               xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                             0, geometry->width, geometry->height, ~0u),
                                               nullptr));
    if (!image)
        return {};
    const int length = xcb_get_image_data_length(image.get()) / 4;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    std::vector<std::uint32_t> out(data, data + length);
    for (auto& pixel : out)
        pixel &= 0xffffff;
    return out;
}

// Whether the window's pixels, as the screen shows them, are of more than one colour.
bool drawn(xcb_connection_t* connection, xcb_window_t window)
{
    const auto image = pixels(connection, window, 2);
    for (const auto pixel : image) {
        if (pixel != image.front())
            return true;
    }
    return false;
}

bool viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes =
        own(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

constexpr int largestIcon = 64;

int watchWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t pidAtom, unsigned pid,
                long long quiet, long long deadline)
{
    xcb_window_t watched = XCB_WINDOW_NONE;
    std::vector<std::uint32_t> last;
    long long changed = 0;
    while (nowMs() < deadline) {
        if (watched == XCB_WINDOW_NONE) {
            std::vector<xcb_window_t> windows;
            findWindows(connection, root, pidAtom, pid, windows);
            for (const auto window : windows) {
                const auto geometry =
                    own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
                if (geometry && geometry->width > largestIcon && geometry->height > largestIcon) {
                    watched = window;
                    changed = nowMs();
                    std::printf("shown %lld\n", changed);
                    break;
                }
            }
        } else {
            auto now = pixels(connection, watched, largestIcon);
            const long long at = nowMs();
            if (now.empty()) {
                // A window resized between the two requests cannot be read whole; it is a window
                // that changes. One that is gone ends the watch.
                if (!viewable(connection, watched))
                    return 1;
                changed = at;
            } else if (now != last) {
                last = std::move(now);
                changed = at;
            } else if (at - changed >= quiet) {
                std::printf("painted %lld\n", changed);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool icon = argc >= 3 && std::strcmp(argv[1], "icon") == 0;
    const bool window = argc >= 4 && std::strcmp(argv[1], "window") == 0;
    if (!icon && !window) {
        std::fputs(
            "usage: paint_watch icon PID [TIMEOUT_MS] | paint_watch window PID QUIET_MS [TIMEOUT_MS]\n",
            stderr);
        return 2;
    }
    const unsigned pid = unsigned(std::strtoul(argv[2], nullptr, 10));
    const int timeoutArgument = icon ? 3 : 4;
    const long long deadline = nowMs() + (argc > timeoutArgument ? std::atoll(argv[timeoutArgument]) : 10000);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("paint_watch: no display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    if (window) {
        const int result = watchWindow(connection, root, pidAtom, pid, std::atoll(argv[3]), deadline);
        xcb_disconnect(connection);
        return result;
    }
    bool shown = false;
    while (nowMs() < deadline) {
        std::vector<xcb_window_t> windows;
        findWindows(connection, root, pidAtom, pid, windows);
        if (!windows.empty() && !shown) {
            shown = true;
            std::printf("shown %lld\n", nowMs());
        }
        for (const auto window : windows) {
            if (drawn(connection, window)) {
                std::printf("drawn %lld\n", nowMs());
                xcb_disconnect(connection);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    xcb_disconnect(connection);
    return 1;
}
