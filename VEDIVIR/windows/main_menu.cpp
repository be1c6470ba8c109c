// The main menu: its items open the demonstration windows; its client area only presents.
// Closing it (Exit or the system menu) ends the main procedure and with it the program.

#include <memory>
#include <utility>

#include "vok16w_gui/about.h"
#include "windows.h"
#include "windows/main_menu.h"

namespace vedivir {
namespace {

class MainMenu final : public TableWindow<defs::kMainMenu, "Main"> {
  public:
    MainMenu() : TableWindow("Heading") {}

  private:
    Command calls(const rt::Event& e) override {
        if (e.kind != rt::EventKind::Accepted) co_return Step::Continue;
        for (const defs::WindowItem& row : defs::main_menu::kWindowItems) {
            if (row.control != e.control) continue;
            auto window = programWindows()[row.window].make();
            if (row.how == MenuItem::How::Start)
                start(std::move(window));
            else
                co_await callWindow(std::move(window));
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

constinit const ProgramWindow kMainMenuWindow = programWindow<MainMenu>();

void Main() {
    makeMainMenu()->call();
}

}  // namespace vedivir
