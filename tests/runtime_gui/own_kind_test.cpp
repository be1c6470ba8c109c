// A control kind of the program's own: a slider over a number field, written as one class
// and one ControlType line, in a window beside the runtime's kinds.

#include <array>
#include <cstdint>
#include <optional>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>

#include "fixture.h"
#include "runtime/control.h"
#include "runtime/dialog_units.h"

using namespace fixture;
using rt::ControlKind;

namespace {

// The example kind: shows its field as the slider's position; moving the slider stores the
// position and reports a new selection, as a spin box's arrows do.
class Slider final : public rt::Control {
  public:
    using Control::Control;
    void display() override {
        const QSignalBlocker quiet(slider_);  // showing the field is no move of the user's
        slider_->setValue(*fieldOf());
    }
    bool update() override {
        *fieldOf() = static_cast<std::uint8_t>(slider_->value());
        return true;
    }
    QSize naturalSize() const override { return {120, 20}; }

  private:
    void build(rt::ControlHost& host) override {
        slider_ = new QSlider(Qt::Horizontal, parentWidget(host));
        slider_->setRange(static_cast<int>(range().low), static_cast<int>(range().high));
        place(host, slider_);
        QObject::connect(slider_, &QSlider::valueChanged, host.context(), [this] {
            if (update()) window().enqueue({rt::EventKind::NewSelection, number()});
        });
    }
    std::uint8_t* fieldOf() const { return std::get<std::uint8_t*>(field()); }

    QSlider* slider_ = nullptr;
};
constexpr rt::ControlType kSlider = rt::controlType<Slider>();

enum : int { kLevel = 1, kShownLevel, kSized, kNoClass };

constexpr std::array<rt::ControlDef, kNoClass> kRows = {{
    {.kind = ControlKind::Custom,
     .x = 5,
     .y = 5,
     .rangeLow = 0,
     .rangeHigh = 40,
     .custom = &kSlider},
    {.kind = ControlKind::Entry, .x = 5, .y = 25, .picture = "N3", .readOnly = true},
    {.kind = ControlKind::Custom, .x = 5, .y = 40, .w = 60, .h = 12, .custom = &kSlider},
    {.kind = ControlKind::Custom, .x = 5, .y = 60},  // names no class: nothing is built
}};

constexpr rt::WindowDef kOwnKindWindow{.module = "tests",
                                       .name = "OWNKIND$WINDOW",
                                       .title = "Own kind",
                                       .w = 150,
                                       .h = 80,
                                       .controls = kRows};

}  // namespace

class OwnKindTest : public QObject {
    Q_OBJECT

  private slots:
    void ownKindIsBuiltShownAndReadBack() {
        std::uint8_t level = 17, shownLevel = 0, sized = 3;
        rt::Window w(kOwnKindWindow, {&level, &shownLevel, &sized, {}});
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        auto* slider = qobject_cast<QSlider*>(w.widget(kLevel));
        QVERIFY(slider);
        QCOMPARE(slider->value(), 17);
        QCOMPARE(slider->maximum(), 40);           // the row's range
        QCOMPARE(slider->size(), QSize(120, 20));  // its natural size
        QCOMPARE(w.widget(kSized)->size(), w.dialogUnits().toPixels(QSize(60, 12)));
        QCOMPARE(w.widget(kNoClass), nullptr);

        slider->setValue(30);
        QCOMPARE(level, 30);
        QTRY_COMPARE(r.significant(), QString("OpenWindow:0 NewSelection:1"));

        level = 5;
        w.display(kLevel);
        QCOMPARE(slider->value(), 5);

        // The controls go with the widgets; the fields are the procedure's and stay.
        w.close();
        QCOMPARE(w.widget(kLevel), nullptr);
        QCOMPARE(w.value(kLevel), std::optional<std::int64_t>(5));
    }
};

QTEST_MAIN(OwnKindTest)
#include "own_kind_test.moc"
