// The main menu: its items open the demonstration windows; its client area only presents.
// Closing it (Exit or the system menu) ends the main procedure and with it the program.

#include <memory>

#include "vok16w_gui/about.h"
#include "windows.h"
#include "windows/main_menu.h"

namespace vedivir {
namespace {

class MainMenu final : public TableWindow<defs::kMainMenu, "Main"> {
  public:
    MainMenu() : TableWindow("Heading") {}

  private:
    // What each item opens. A started window runs beside the menu, which stays usable and
    // may open another of the same kind; a called one holds the menu's loop until it closes.
    enum class How : bool { Start, Call };
    struct Opens {
        Name item;
        std::unique_ptr<StandardWindow> (*make)();
        How how;
    };
    static constexpr Opens kOpens[] = {
        {"DateRoutines", makeDateRoutines, How::Start},
        {"TimeRoutines", makeTimeRoutines, How::Start},
        {"Parse", makeVokParse, How::Start},
        {"Salute", makeVokSalute, How::Call},
        {"CapsStr", makeVokCapsStr, How::Start},
        {"MsgFunc", makeVokMsgFunc, How::Start},
        {"ErrorSave", makeVokErrorSave, How::Start},
        {"SplashTime", makeSplashTime, How::Call},
        {"SplashMouse", makeSplashMouse, How::Call},
        {"Order", makeOrderForm, How::Start},
        {"BusinessCalendar", makeBusinessCalendar, How::Start},
    };

    Command calls(const rt::Event& e) override {
        if (e.kind != rt::EventKind::Accepted) co_return Step::Continue;
        for (const Opens& row : kOpens) {
            if (row.item.number != e.control) continue;
            if (row.how == How::Start)
                start(row.make());
            else
                co_await callWindow(row.make());
            refresh();
            co_return Step::Continue;
        }
        if (e.control == id("About")) {
            VOK_About();  // the toolbox's box: it too holds the menu until it closes
            refresh();
        } else if (e.control == id("Exit")) {
            // The item carries the runtime's close action, which closes the window.
        }
        co_return Step::Continue;
    }
};

}  // namespace

std::unique_ptr<StandardWindow> makeMainMenu() {
    return std::make_unique<MainMenu>();
}
constinit const ProgramWindow kMainMenuWindow = programWindow<MainMenu>(makeMainMenu);

void Main() {
    makeMainMenu()->call();
}

}  // namespace vedivir
