// The order form: the orderer's details in the program globals, so that they outlive the
// form and every open order form edits the same ones (each shows the others' changes when it
// regains the focus). Printing copies what the entries show first, so text still being
// typed is printed too.
//
// The copies box holds 0 to 255. A larger number typed into it, like any text it cannot
// read, is rejected when the edit is committed: a beep, and the box shows the count it held.

#include "windows/order_form.h"
#include "globals.h"
#include "runtime/report.h"
#include "windows.h"
#include "windows/order_report.h"

namespace vedivir {
namespace {

class OrderForm final : public TableWindow<defs::kOrderForm, "Order_Form"> {
  public:
    OrderForm() : TableWindow("Name") {}

  private:
    std::vector<Binding> bindings() override {
        return {
            input<"Name">(OrderName),
            input<"Company">(OrderCompany),
            input<"Address1">(OrderAddress1),
            input<"Address2">(OrderAddress2),
            input<"CityStateZip">(OrderCityStateZip),
            input<"WorkPhone">(OrderWorkPhone),
            input<"HomePhone">(OrderHomePhone),
            input<"FaxPhone">(OrderFaxPhone),
            input<"Email">(OrderEmail),
            input<"Kansas">(KansasResident),
            input<"US">(USResident),
            input<"Copies">(OrderCopies),
        };
    }

    // Every time the form opens; what was typed stays.
    Step presets() override {
        USResident = 1;
        KansasResident = 0;
        return Step::Continue;
    }

    Step command(const rt::Event& e) override {
        if (e.kind != rt::EventKind::Accepted) return Step::Continue;
        switch (e.control) {
            case id("PrinterSetup"):  // the item's action shows the printer setup
            case id("Exit"):          // the item's action closes the window
                break;
            case id("PrintOrder"):
                window().update();
                rt::tellOutcome(window(), RP_ORDER());
                refresh();
                break;
            case id("Close"):
                window().post(rt::EventKind::CloseWindow);
                break;
            default:
                break;
        }
        return Step::Continue;
    }
};

}  // namespace

constinit const ProgramWindow kOrderFormWindow = programWindow<OrderForm>();

}  // namespace vedivir
