// The message window's help: fixed texts on the two byte arguments, and Close.

#include "windows.h"
#include "windows/definitions.h"

namespace vedivir {
namespace {

class MesgHelp final : public TableWindow<defs::kMesgHelp> {
  public:
    MesgHelp() : TableWindow("Mesg_Help", "Parameter") {}

  private:
    Step command(const rt::Event& e) override {
        if (e.kind == rt::EventKind::Accepted && e.control == id("Close")) {
            sync();
            window().post(rt::EventKind::CloseWindow);
        }
        return Step::Continue;
    }
};

}  // namespace

std::unique_ptr<StandardWindow> makeMesgHelp() {
    return std::make_unique<MesgHelp>();
}

}  // namespace vedivir
