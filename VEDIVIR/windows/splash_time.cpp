// The timed splash window: it closes itself at its first timer event, five seconds after
// it opened, whatever the user does meanwhile.

#include "windows/splash_time.h"
#include "windows.h"

namespace vedivir {
namespace {

constexpr int kCloseAfter = 500;  // hundredths of a second

class SplashTime final : public TableWindow<defs::kSplashTime, "SplashTime"> {
  public:
    SplashTime() : TableWindow("Heading") {}

  private:
    Step postOpen() override {
        window().setTimer(kCloseAfter);
        return Step::Continue;
    }

    Step command(const rt::Event& e) override {
        if (e.kind == rt::EventKind::Timer) window().post(rt::EventKind::CloseWindow);
        return Step::Continue;
    }

    bool refreshOnResize() const override { return true; }
};

}  // namespace

constinit const ProgramWindow kSplashTimeWindow = programWindow<SplashTime>();

}  // namespace vedivir
