// Links the installed toolbox and checks one routine end to end.

#include <cstdio>
#include <string>

#include <vok16w/vok16w.h>

int main() {
    const std::string text = VOK_FmatDate(1, 71268);
    if (text != "Monday February 12, 1996") {
        std::fprintf(stderr, "VOK_FmatDate(1, 71268) gave \"%s\"\n", text.c_str());
        return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
}
