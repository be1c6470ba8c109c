// The date routines window: every toolbox date routine beside its arguments and result.

#include "windows.h"
#include "windows/definitions.h"

namespace vedivir {
namespace {

class DateRoutines final : public StandardWindow {
public:
    DateRoutines() : StandardWindow(defs::kDateRoutines, "DateRoutines", 1) {}
};

}  // namespace

std::unique_ptr<StandardWindow> makeDateRoutines() { return std::make_unique<DateRoutines>(); }

}  // namespace vedivir
