// The parse window: a salutation and the first and last name VOK_Parse takes from it. The
// names are computed when the salutation is completed, not while it is typed, and each
// visit of the salutation starts from an empty field.

#include "windows/vok_parse.h"
#include "runtime/fixed_text.h"
#include "vok16w/names.h"
#include "windows.h"

namespace vedivir {
namespace {

using rt::EventKind;

class VokParse final : public TableWindow<defs::kVokParse, "VOKParse"> {
  public:
    VokParse() : TableWindow("Purpose", EventKind::Accepted) {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"Salute">(salute_),
            result<"FirstName">(first_, {"Salute"},
                                [this] { return VOK_Parse(salute_.view(), 0); }),
            result<"LastName">(last_, {"Salute"}, [this] { return VOK_Parse(salute_.view(), 1); }),
        };
    }

    void initLocals() override {
        salute_.clear();
        first_.clear();
        last_.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.control == id("Salute") && e.kind == EventKind::Selected) {
            salute_.clear();
            window().display(e.control);
        } else if (e.control == id("Close") && e.kind == EventKind::Accepted) {
            window().post(EventKind::CloseWindow);
        }
        return Step::Continue;
    }

    rt::FixedText<40> salute_;
    rt::FixedText<20> first_;
    rt::FixedText<20> last_;
};

}  // namespace

constinit const ProgramWindow kVokParseWindow = programWindow<VokParse>();

}  // namespace vedivir
