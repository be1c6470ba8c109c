// The error log window: the four arguments of VOK_ErrorSave and the button that appends a
// block with them to ERROR.LOG, beside a help page. The fields keep their values, so each
// press appends another block. A block that could not be written is said so in the window,
// with the runtime's message (the routine itself returns as if all went well), and the
// error code is cleared once it has been shown.

#include <cstdint>
#include <string>

#include "runtime/error_state.h"
#include "runtime/fixed_text.h"
#include "runtime/window.h"
#include "vok16w/error_log.h"
#include "windows.h"
#include "windows/vok_errorsave.h"

namespace vedivir {
namespace {

using rt::EventKind;

class VokErrorSave final : public TableWindow<defs::kVokErrorSave, "VokErrorSave"> {
  public:
    VokErrorSave() : TableWindow("Badge") {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"ErrFile">(errFile_), input<"ErrName">(errName_), input<"ErrNum">(errNum_),
            input<"Memo1">(memo1_),     input<"Failure">(failure_),
        };
    }

    void initLocals() override {
        errFile_.clear();
        errName_.clear();
        memo1_.clear();
        failure_.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.kind != EventKind::Accepted) return Step::Continue;
        if (e.control == id("Save")) {
            Vok_ErrorSave(errFile_.view(), errName_.view(), errNum_, memo1_.view());
            if (rt::errorCode() == 0) {
                failure_.clear();
            } else {
                failure_ = "Block not written: " + rt::errorMessage();
                rt::clearError();  // reported here; left set, every date would answer 0
                rt::beep();
            }
            window().display(id("Failure"));
        } else if (e.control == id("OK")) {
            window().post(EventKind::CloseWindow);
        }
        return Step::Continue;
    }

    rt::FixedText<40> errFile_;
    rt::FixedText<40> errName_;
    std::int16_t errNum_ = 0;
    rt::FixedText<40> memo1_;
    rt::FixedText<120> failure_;
};

}  // namespace

constinit const ProgramWindow kVokErrorSaveWindow = programWindow<VokErrorSave>();

}  // namespace vedivir
