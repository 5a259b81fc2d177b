// Another thread that leaves work for the main thread wakes it, so that a still screen need not look for that work.
#pragma once

namespace gorvex::MainThread {

// The host that sleeps between frames says how to wake it; the waker must be safe to call from any thread.
void SetWaker(void (*waker)());
// From any thread, after the work is where the main thread will find it. Does nothing without a waker.
void Wake();

}  // namespace gorvex::MainThread
