// The main menu: its items open the demonstration windows; its client area only presents.
// Closing it (Exit or the system menu) ends the main procedure and with it the program.

#include "windows.h"
#include "windows/definitions.h"

namespace vedivir {
namespace {

// Menu items (see resources/windows/main_menu.cpp).
enum Control : int {
    kDateRoutines = 2,
    kTimeRoutines = 3,
    kParse = 5,
    kSalute = 6,
    kCapsStr = 7,
    kMsgFunc = 8,
    kErrorSave = 9,
    kSplashTime = 10,
    kSplashMouse = 11,
    kExit = 13,
    kOrder = 14,
    kAbout = 15,
    kHeading = 16,  // focus on opening
};

class MainMenu final : public StandardWindow {
  public:
    MainMenu() : StandardWindow(defs::kMainMenu, "Main", kHeading) {}

  private:
    void command(const rt::Event& e) override {
        if (e.kind != rt::EventKind::Accepted) return;
        switch (e.control) {
            case kDateRoutines:
                sync();
                start(makeDateRoutines());
                refresh();
                break;
            case kTimeRoutines:  // opens nothing yet: the time routines window is not built
            case kParse:         // opens nothing yet: the parse window is not built
            case kSalute:        // opens nothing yet: the salute window is not built
            case kCapsStr:       // opens nothing yet: the capitalisation window is not built
            case kMsgFunc:       // opens nothing yet: the message function window is not built
            case kErrorSave:     // opens nothing yet: the error log window is not built
            case kSplashTime:    // opens nothing yet: the timed splash window is not built
            case kSplashMouse:   // opens nothing yet: the mouse splash window is not built
            case kOrder:         // opens nothing yet: the order form is not built
            case kAbout:         // opens nothing yet: the about box is not built
                break;
            case kExit:
                // The item carries the runtime's close action, which closes the window.
                sync();
                break;
            default:
                break;
        }
    }
};

}  // namespace

std::unique_ptr<StandardWindow> makeMainMenu() {
    return std::make_unique<MainMenu>();
}

void Main() {
    makeMainMenu()->call();
}

}  // namespace vedivir
