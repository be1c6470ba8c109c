#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// The error log: each VOK_ErrorSave appends one block of ten lines to ERROR.LOG in the
/// current directory, a file that only ever grows and that nothing here reads.
///
///   "  DATE         Feb 12, 1996"          the date of the call (picture D3)
///   "  TIME         02:05PM"               its time (picture T3)
///   "  USER         " UserName             all 32 characters
///   "  ERRORCODE()  -5"                    ErrNum in decimal
///   "  ERROR()      " ErrName
///   "  ERRORFILE    " ErrFile
///   "  PROGRAM      VEDIVIR.EXE"           ProgramName, all 20 characters
///   "  LOCATION     " ProgramLocation      all 20 characters
///   "  USER MEMO    " Memo1
///   "!------------------------------------------------------------"   "!" and 60 hyphens
///
/// Every line is exactly 180 characters, cut or filled with blanks, so a memo keeps its
/// first 165. The texts are taken whole, trailing blanks included; a line break in them is
/// a blank. The log is UTF-8, and a character is what a reader counts as one
/// (runtime/fixed_text.h), so a line holds 180 of any script; ill-formed bytes in a text
/// become U+FFFD. A log begun by an older program may hold Latin-1 lines: where this one
/// reads the log's end back (below), a line that is not well-formed UTF-8 is Latin-1, one
/// byte a character.
///
/// The block goes to the file in one write on a descriptor opened for appending: blocks of
/// concurrent writers, threads or processes, never interleave and none is lost. A writer
/// killed in the middle of that write can leave the start of its block, since the system
/// stops a write between pages when its process is killed; the next block's writer, under a
/// lock every writer of a block takes, cuts that start off before it writes. A missing
/// file is created. A failure (a read-only file, a folder the user may not write) returns
/// normally and the block is lost (on a disk that fills up meanwhile, its rest); the
/// runtime's error state (runtime/error_state.h) then holds the code and message of the
/// operation that failed. After a block was written the error code is 0. A caller reads a
/// failure right after the call and, once it has reported it, clears it (rt::clearError()):
/// while it is set the date and time queries answer 0. The windows' runtime clears it before
/// each event it hands to a window, and the Python module raises OSError and clears it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "vok16w/types.h"

/// What a block names as program, location and user. The toolbox owns them; the program
/// fills them at start-up. They carry no lock: every window runs on the one GUI thread and a
/// block reads them within one call. Callers on other threads pass their own values to
/// vok::errorLogBlock.
/** @{ */
extern VOK16W_API FixedText<20> ProgramName;
extern VOK16W_API FixedText<20> ProgramLocation;
extern VOK16W_API FixedText<32> UserName;
///@}

namespace vok {

/// Characters in every line of a block.
inline constexpr std::size_t kErrorLogLineSize = 180;
/// The ten lines of a block, without line breaks.
using ErrorLogBlock = std::array<std::string, 10>;

/// The program fields of a block, as values.
struct ErrorLogProgram {
    FixedText<20> name;      ///< What the PROGRAM line names.
    FixedText<20> location;  ///< What the LOCATION line names.
    FixedText<32> user;      ///< What the USER line names.
};

/// The ten lines of the block for a call at `when`, each kErrorLogLineSize characters. No
/// shared field is read. errorLogBlock("", "", -1, "", {}, when)[3] starts "  ERRORCODE()  -1"
VOK16W_API ErrorLogBlock errorLogBlock(std::string_view ErrFile, std::string_view ErrName,
                                       std::int16_t ErrNum, std::string_view Memo1,
                                       const ErrorLogProgram& program, rt::Moment when);

/// Appends `block` to `file` in one write, creating the file when it is missing. False
/// when that failed, with the runtime's error state naming the failure.
VOK16W_API bool appendErrorLog(const std::filesystem::path& file, const ErrorLogBlock& block);

}  // namespace vok

/// Appends the block of this call, with ProgramName, ProgramLocation and UserName and the
/// clock's date and time, to ERROR.LOG in the current directory. Returns nothing; see the
/// runtime's error state for a failure.
VOK16W_API void VOK_ErrorSave(std::string_view ErrFile, std::string_view ErrName,
                              std::int16_t ErrNum, std::string_view Memo1);

/// The same routine under the name the demonstration window shows.
inline void Vok_ErrorSave(std::string_view ErrFile, std::string_view ErrName, std::int16_t ErrNum,
                          std::string_view Memo1) {
    VOK_ErrorSave(ErrFile, ErrName, ErrNum, Memo1);
}
