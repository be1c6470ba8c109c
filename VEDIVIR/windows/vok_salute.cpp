// The salute window: first name, initial and last name, and the salutation VOK_Salute
// makes of them. The salutation is made when the last name, the last field in the tab
// order, is completed; completing the first name clears an old one, and each visit of one
// of the three fields starts from an empty field.

#include "windows/vok_salute.h"
#include "runtime/fixed_text.h"
#include "vok16w/names.h"
#include "windows.h"

namespace vedivir {
namespace {

using rt::EventKind;

class VokSalute final : public TableWindow<defs::kVokSalute, "VOKSalute"> {
  public:
    VokSalute() : TableWindow("Purpose", EventKind::Accepted) {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"FirstName">(first_),
            input<"InitName">(init_),
            input<"LastName">(last_),
            run({"FirstName"}, [this] { salutation_.clear(); }),
            result<"Salutation">(
                salutation_, {"LastName"},
                [this] { return VOK_Salute(first_.view(), init_.view(), last_.view()); }),
        };
    }

    void initLocals() override {
        first_.clear();
        init_.clear();
        last_.clear();
        salutation_.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.kind == EventKind::Selected) {
            switch (e.control) {
                case id("FirstName"):
                    return clearOnVisit(first_, e.control);
                case id("InitName"):
                    return clearOnVisit(init_, e.control);
                case id("LastName"):
                    return clearOnVisit(last_, e.control);
                default:
                    break;
            }
        } else if (e.control == id("Close") && e.kind == EventKind::Accepted) {
            window().post(EventKind::CloseWindow);
        }
        return Step::Continue;
    }

    Step clearOnVisit(rt::FixedText<20>& field, int control) {
        field.clear();
        window().display(control);
        return Step::Continue;
    }

    rt::FixedText<20> first_;
    rt::FixedText<20> init_;
    rt::FixedText<20> last_;
    rt::FixedText<50> salutation_;
};

}  // namespace

constinit const ProgramWindow kVokSaluteWindow = programWindow<VokSalute>();

}  // namespace vedivir
