// Faults the compiler must refuse, one per CASE; CASE 0 is the sound form, which must
// build, so that a refusal below means the fault and not a broken harness.

#include <array>

#include "runtime/fixed_text.h"
#include "standard_window.h"
#include "windows/controls.h"

namespace {

using namespace vedivir::defs::build;

inline constexpr auto kRows = rt::resolveNames(std::to_array<ControlDef>({
    named("Sheet", tabSheet({}, 0, 0, 100, 100)), named("Page", tab("Sheet", "Page")),
        named("Field", spin("Page", 10, 10, "N6")), named("Name", entry("Page", 10, 30, "S8")),
#if CASE == 2
        spin("NoSuchPage", 10, 30, "N6"),
#elif CASE == 3
        named("Field", spin("Page", 10, 30, "N6")),
#endif
}));
inline constexpr rt::WindowDef kDef{.module = "test", .name = "T$WINDOW", .controls = kRows};

class Checked final : public vedivir::TableWindow<kDef, "Checked"> {
  public:
    Checked() : TableWindow("Field") {}

  private:
    std::vector<vedivir::Binding> bindings() override {
#if CASE == 5
        return {input<"Field">(field_), input<"Name">(shortName_)};
#elif CASE == 6
        return {input<"Field">(name_), input<"Name">(name_)};
#else
        return {input<"Field">(field_), input<"Name">(name_)};
#endif
    }
    vedivir::Step command(const rt::Event& e) override {
#if CASE == 1
        if (e.control == id("NoSuchControl")) return returnStep();
#elif CASE == 4
        if (e.control == id("Field")) returnStep();
#else
        if (e.control == id("Field")) return returnStep();
#endif
        return vedivir::Step::Continue;
    }
    int field_ = 0;
    rt::FixedText<8> name_;
    rt::FixedText<7> shortName_;  // one less than its picture
};

}  // namespace

void checkedNames() {
    Checked w;
}
