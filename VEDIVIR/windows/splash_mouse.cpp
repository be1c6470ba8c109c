// The mouse splash window: it closes as soon as the pointer moves into or over its region,
// and not while it moves elsewhere.

#include "windows/splash_mouse.h"
#include "windows.h"

namespace vedivir {
namespace {

class SplashMouse final : public TableWindow<defs::kSplashMouse, "SplashMouse"> {
  public:
    SplashMouse() : TableWindow("Heading") {}

  private:
    Step command(const rt::Event& e) override {
        if (e.kind == rt::EventKind::RegionMouse && e.control == id("Region"))
            window().post(rt::EventKind::CloseWindow);
        return Step::Continue;
    }

    bool refreshOnResize() const override { return true; }
};

}  // namespace

constinit const ProgramWindow kSplashMouseWindow = programWindow<SplashMouse>();

}  // namespace vedivir
