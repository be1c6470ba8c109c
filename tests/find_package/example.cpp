#include <cstdio>

#include <vok16w/vok16w.h>

int main() {
    const vok::DateParts d = vok::decomposeDate(71268);  // a value: safe on any thread
    std::printf("%s is day %d of %d\n", VOK_FmatDate(1, 71268).c_str(), d.dayOfYr, d.year);
}
