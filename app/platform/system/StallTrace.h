#pragma once

class QQuickWindow;

// With TANDREL_STALL_TRACE set, every pause of the UI thread's event loop over 50 ms goes to
// stderr ("stall: N ms", as a 10 ms timer sees it: the benchmarks' measure of a frozen
// window). A watchdog thread samples the stacks of the UI thread and of the window's render
// thread 60 ms into the pause and every 40 ms after, up to four times; each sample follows
// as a "stall-sample: <ui|render> <ms into the pause>" line and its "stall-stack:" lines, so
// a benchmark can say what the UI thread was doing, or what it was waiting for.
namespace StallTrace {

void start(QQuickWindow *window); // on the UI thread, once

}
