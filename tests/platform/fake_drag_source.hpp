// A drag source of the tests' own, on its own X connection: owns the drag selection, sends the
// drag-and-drop messages and answers the window's requests for the list as it is told to.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include <X11/Xlib.h>

namespace dovrelle::test {

// The atom of the name on the display.
[[nodiscard]] Atom atom(Display* display, const char* name);
// The one 32-bit item of a window's property, as a drag source reads XdndProxy and XdndAware;
// nothing when the property is missing or holds something else.
[[nodiscard]] std::optional<unsigned long> window_property(Display* display, Window window, const char* name,
                                                           Atom type);

class FakeSource {
public:
    // How the source answers a request for the list.
    enum class Answer { Whole, Incremental, Refuse, Silent };
    // The size of each increment of an incremental answer.
    static constexpr std::size_t k_increment = 65536;

    FakeSource();
    FakeSource(const FakeSource&) = delete;
    FakeSource& operator=(const FakeSource&) = delete;
    ~FakeSource();

    // The list offered from now on, and how it is handed over.
    void offer(std::string list, Answer answer);
    // Puts the full type list on the source window, for an enter that says there are more types.
    void set_type_list(const std::vector<const char*>& names);

    // A client message to the proxy, for the window the pointer is over.
    void send(Window proxy, Window target, const char* type, std::array<long, 5> words, int format = 32);
    void enter(Window proxy, Window target, int version = 5, bool more_types = false);
    void position(Window proxy, Window target, int root_x, int root_y, long time);
    void drop(Window proxy, Window target, long time);
    // The source dies mid-drag.
    void destroy_window();

    // Handles what arrived, without waiting: answers requests, keeps the window's messages.
    void pump();

    [[nodiscard]] long id() const { return static_cast<long>(window_); }
    [[nodiscard]] Display* display() const { return display_; }
    [[nodiscard]] Atom copy_action() const;

    std::vector<XClientMessageEvent> statuses;  // the window's XdndStatus messages
    std::vector<XClientMessageEvent> finished;  // its XdndFinished messages
    int requests = 0;                           // how often it asked for the list

private:
    void notify(const XSelectionRequestEvent& request, Atom property);
    void answer(const XSelectionRequestEvent& request);
    void next_increment(const XPropertyEvent& event);

    struct Incremental {
        Window requestor = 0;
        Atom property = 0;
        std::size_t sent = 0;
        bool active = false;
    };

    Display* display_;
    Window window_ = 0;
    std::string list_;
    Answer answer_ = Answer::Whole;
    Incremental incremental_;
};

}  // namespace dovrelle::test
