#pragma once
// Reports: one band of texts, fields and lines placed in thousandths of an inch from the
// top left corner of the page area, printed on the current printer.
//
// Composing the page is kept apart from sending it. render() lays the printed bands out on
// any paged device, a printer and a PDF file alike; close() sends them to the current
// printer (currentPrinter(), chosen with the standard printer-setup action) through
// render(). When the system has no printer at all the pages go to a PDF file in the current
// directory instead, named after the report (RP_ORDER.PDF, then RP_ORDER2.PDF, ... so that
// no earlier file is overwritten). A page that reaches neither comes back as a failure with
// its reason, including a job the print system refused: nothing is lost without a word.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/definition.h"
#include "runtime/window.h"

class QPagedPaintDevice;

namespace rt {

enum class ReportKind : std::uint8_t {
    Text,   // fixed text
    Field,  // a bound field, shown through its picture
    Line,   // a horizontal rule
};

enum class Align : std::uint8_t { Left, Centre, Right };

struct ReportControl {
    ReportKind kind = ReportKind::Text;
    int x = 0, y = 0;  // the top left corner; for a line its left end
    // The width the text is aligned in, or a line's length; 0: the text's own width, for a
    // number field the width of its picture's characters.
    int w = 0;
    std::string_view text{};     // Text
    std::string_view picture{};  // Field
    FontSpec font{};             // what it leaves unset is the report's font
    Align align = Align::Left;
    bool underline = false;
};

struct ReportDef {
    std::string_view module;
    std::string_view name;           // "RP_ORDER$REPORT"
    std::string_view title;          // the print job's name
    int x = 0, y = 0, w = 0, h = 0;  // the page area on the paper, thousandths of an inch
    FontSpec font{"Times New Roman", 10};
    std::span<const ReportControl> band;
};

/// A field a report prints: any field a window binds, or a decimal amount.
using ReportField = std::variant<FieldRef, const Decimal*>;

/// Where close() sent the pages.
struct PrintOutcome {
    enum class Kind : std::uint8_t {
        Printed,    // handed to the printer
        ToFile,     // to the file the printer setup chose
        NoPrinter,  // the system has no printer: to a PDF file of the report's name
        Failed,     // neither; `where` says why
    };
    Kind kind = Kind::Failed;
    std::string where;  // the printer, the file's full path, or the reason
    // Characters that no installed font has, printed as U+FFFD (the replacement mark)
    // instead of the gap the page would show.
    int unprintable = 0;
};

class Report {
  public:
    /// Loads `def`, binding `fields` to its Field controls in control order.
    Report(const ReportDef& def, std::vector<ReportField> fields);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void open();
    /// Prints the band with the fields as they are now, on a page of its own.
    void printBand();
    /// Sends the pages printed since open() (see the top of this file) and ends the report.
    PrintOutcome close();
    /// Lays out the pages printed so far on `device`, from its current page; false when the
    /// device cannot be painted on.
    bool render(QPagedPaintDevice& device) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Tells the user, in a box over `window`, where the pages went when there was no printer,
/// or why they were not printed, and how many characters were printed as the replacement
/// mark. Pages handed to a printer or to a chosen file, all printed, say nothing.
void tellOutcome(Window& window, const PrintOutcome& outcome);

}  // namespace rt
