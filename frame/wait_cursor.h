#pragma once
// The wait cursor for the life of a long step, for the person at this thread's windows; a
// thread that nobody works (a report run, a test) has no cursor to show.
//
//   { WaitCursor waiting; buildTheTree(); }
namespace krv {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

}  // namespace krv
