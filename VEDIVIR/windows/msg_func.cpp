// The message demonstration window: the arguments of the message box and the warning box,
// the buttons that open them, and the message box's last result. The entries and lists
// have no handling of their own: what they hold is passed when a box button is pressed.

#include <cstdint>

#include "runtime/fixed_text.h"
#include "vok16w_gui/boxes.h"
#include "windows.h"
#include "windows/msg_func.h"

namespace vedivir {
namespace {

class VokMsgFunc final : public TableWindow<defs::kVokMsgFunc, "VOKMsgFunc"> {
  public:
    VokMsgFunc() : TableWindow("Title2Prompt") {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"Title2">(title2_),
            input<"Message1">(message1_),
            input<"Message2">(message2_),
            input<"Message3">(message3_),
            input<"YesNo">(yesNo_, std::uint8_t{0}),
            input<"BeepIt">(beepIt_, std::uint8_t{0}),
            input<"CallFunc">(callFunc_),
        };
    }

    void initLocals() override {
        title2_.clear();
        message1_.clear();
        message2_.clear();
        message3_.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.kind != rt::EventKind::Accepted) return Step::Continue;
        switch (e.control) {
            case id("ShowMsgFunc"):
                callFunc_ = 0;
                // Every text passed, so a blank Title2 gives the box an empty title.
                callFunc_ = VOK_MsgFunc(title2_.view(), message1_.view(), message2_.view(),
                                        message3_.view(), yesNo_, beepIt_);
                refresh();
                break;
            case id("ShowWarning"):
                VOK_Warning(message1_.view(), message2_.view(), message3_.view(), beepIt_);
                break;
            case id("Close"):
                window().post(rt::EventKind::CloseWindow);
                break;
            case id("Help"):
                start(makeMesgHelp());
                refresh();
                break;
            default:
                break;
        }
        return Step::Continue;
    }

    rt::FixedText<50> title2_;
    rt::FixedText<50> message1_;
    rt::FixedText<50> message2_;
    rt::FixedText<50> message3_;
    std::uint8_t yesNo_ = 0;
    std::uint8_t beepIt_ = 0;
    std::uint8_t callFunc_ = 0;  // the message box's last result
};

}  // namespace

constinit const ProgramWindow kVokMsgFuncWindow = programWindow<VokMsgFunc>();

}  // namespace vedivir
