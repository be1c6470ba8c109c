#include "program_windows.h"

#include "windows.h"
#include "windows/definitions.h"

namespace vedivir {

std::span<const ProgramWindow> programWindows() {
    static constexpr ProgramWindow kWindows[] = {
        {"Main", makeMainMenu, &defs::kMainMenu},
        {"DateRoutines", makeDateRoutines, &defs::kDateRoutines},
        {"TimeRoutines", makeTimeRoutines, &defs::kTimeRoutines},
        {"VOKParse", makeVokParse, &defs::kVokParse},
        {"VOKSalute", makeVokSalute, &defs::kVokSalute},
        {"VOKCapsstr", makeVokCapsStr, &defs::kVokCapsStr},
        {"VOKMsgFunc", makeVokMsgFunc, &defs::kVokMsgFunc},
        {"Mesg_Help", makeMesgHelp, &defs::kMesgHelp},
        {"VokErrorSave", makeVokErrorSave, &defs::kVokErrorSave},
        {"SplashTime", makeSplashTime, &defs::kSplashTime},
        {"SplashMouse", makeSplashMouse, &defs::kSplashMouse},
        {"Order_Form", makeOrderForm, &defs::kOrderForm},
    };
    return kWindows;
}

}  // namespace vedivir
