// The message window's help: fixed texts on the two byte arguments, and Close.

#include "windows/mesg_help.h"
#include "windows.h"

namespace vedivir {
namespace {

class MesgHelp final : public TableWindow<defs::kMesgHelp, "Mesg_Help"> {
  public:
    MesgHelp() : TableWindow("Parameter") {}

  private:
    Step command(const rt::Event& e) override {
        if (e.kind == rt::EventKind::Accepted && e.control == id("Close")) {
            window().post(rt::EventKind::CloseWindow);
        }
        return Step::Continue;
    }
};

}  // namespace

constinit const ProgramWindow kMesgHelpWindow = programWindow<MesgHelp>();

}  // namespace vedivir
