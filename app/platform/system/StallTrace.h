#pragma once

// With TANDREL_STALL_TRACE set, every pause of the UI thread's event loop over 50 ms goes to
// stderr ("stall: N ms", as a 10 ms timer sees it: the benchmarks' measure of a frozen
// window), followed by the UI thread's stack as a watchdog thread sampled it during the
// pause ("stall-stack:" lines), so a benchmark can say what the thread was doing.
namespace StallTrace {

void start(); // on the UI thread, once

}
