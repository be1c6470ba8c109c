// Prints the runtime clock's date and time, for the faketime test in clock_test.cpp.
#include <cstdio>

#include "runtime/clock.h"

int main() {
    const rt::Moment m = rt::now();
    std::printf("%d %d %d\n", m.date, m.time, rt::today());
    return 0;
}
