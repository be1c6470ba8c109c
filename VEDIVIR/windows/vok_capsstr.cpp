// The capitalisation window: a text and its words capitalised by VOK_CapsStr, computed
// after opening (so the window opens showing "And Of The To Too Is") and whenever the text
// is completed.

#include "windows/vok_capsstr.h"
#include "runtime/fixed_text.h"
#include "vok16w/strings.h"
#include "windows.h"

namespace vedivir {
namespace {

using rt::EventKind;

class VokCapsStr final : public TableWindow<defs::kVokCapsStr, "VOKCapsstr"> {
  public:
    VokCapsStr() : TableWindow("Purpose", EventKind::Accepted) {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"StringIn">(stringIn_),
            // A blank text gives an empty result, so this also covers the opening's
            // "only when the text is not blank".
            result<"Capitalised">(capitalised_, {"StringIn"},
                                  [this] { return VOK_CapsStr(stringIn_.view()); }),
        };
    }

    void initLocals() override {
        stringIn_ = "and of the to too is";
        capitalised_.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.control == id("Close") && e.kind == EventKind::Accepted) {
            window().post(EventKind::CloseWindow);
        }
        return Step::Continue;
    }

    rt::FixedText<80> stringIn_;
    rt::FixedText<80> capitalised_;
};

}  // namespace

constinit const ProgramWindow kVokCapsStrWindow = programWindow<VokCapsStr>();

}  // namespace vedivir
