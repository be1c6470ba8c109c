// Bad input in every field of every window, from the windows' own definitions: each entry
// and spin box a user can type into gets letters, numbers out of its range, 10,000
// characters, pasted control characters and Unicode, and an empty text. A field that
// holds a number, date or time refuses what it cannot hold: one beep, the field shown again
// as it was, and no other control changed. A text field keeps what fits of the text, of any
// script, and refuses a control character. No
// window crashes or closes, and each saves its placement under its own section.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame_support.h"
#include "program_windows.h"
#include "runtime/picture.h"
#include "runtime/unicode.h"
#include "runtime/window.h"

namespace {

using rt::ControlKind;
using vedivir::programWindows;

struct Input {
    const char* name;
    QString text;
    bool pasted;
};

// What every field gets, whatever it holds.
std::vector<Input> commonInputs() {
    return {
        {"letters", QStringLiteral("abc"), false},
        {"10000 digits", QString(10000, u'9'), true},
        {"10000 letters", QString(10000, u'x'), true},
        {"control characters", QStringLiteral("1\t2\r\n3\x01\x1b\x7f"), true},
        {"unicode", QStringLiteral("\u65e5\u4ed8 \u00fc\u20ac \U0001F600"), true},
    };
}

bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Text of the field's kind that names a value it cannot hold.
std::vector<Input> outOfRange(const rt::ControlDef& def, const std::optional<rt::Picture>& p) {
    std::vector<Input> out;
    if (def.kind == ControlKind::Spin && (def.rangeLow != 0 || def.rangeHigh != 0)) {
        out.push_back({"above the range", QString::number(std::int64_t{def.rangeHigh} + 1), false});
        out.push_back({"below the range", QString::number(std::int64_t{def.rangeLow} - 1), false});
    }
    if (!p) return out;
    switch (p->kind()) {
        case rt::Picture::Kind::Number:
            out.push_back({"too many digits", QString(p->width() + 1, u'9'), false});
            if (!p->isSigned()) out.push_back({"negative", QStringLiteral("-1"), false});
            break;
        case rt::Picture::Kind::Date:
            out.push_back({"no such month", QStringLiteral("13/01/1996"), false});
            out.push_back({"no such day", QStringLiteral("02/30/1996"), false});
            out.push_back({"year 10000", QStringLiteral("01/01/10000"), false});
            break;
        case rt::Picture::Kind::Time:
            out.push_back({"hour 25", QStringLiteral("25:00"), false});
            out.push_back({"minute 61", QStringLiteral("12:61"), false});
            break;
        case rt::Picture::Kind::Text:
            break;
    }
    return out;
}

bool typedInto(const rt::ControlDef& def) {
    return (def.kind == ControlKind::Entry || def.kind == ControlKind::Spin) && !def.readOnly;
}

std::optional<rt::Picture> pictureOf(const rt::ControlDef& def) {
    return def.picture.empty() ? std::nullopt : rt::Picture::parse(def.picture);
}

bool holdsText(const rt::ControlDef& def) {
    const auto p = pictureOf(def);
    return def.kind == ControlKind::Entry && (!p || p->kind() == rt::Picture::Kind::Text);
}

// What every control shows, by control number (empty for controls without a text).
std::vector<QString> shownTexts(const rt::Window& w) {
    std::vector<QString> texts;
    for (int n = 1; n <= static_cast<int>(w.definition().controls.size()); ++n) {
        const QWidget* widget = w.widget(n);
        texts.push_back(widget ? widget->property("text").toString() : QString());
    }
    return texts;
}

// Brings the pages that hold control n to the front, outermost first.
void showPageOf(const rt::Window& w, int n) {
    const auto& controls = w.definition().controls;
    std::vector<int> tabs;
    for (int p = controls[n - 1].parent; p > 0; p = controls[p - 1].parent)
        if (controls[p - 1].kind == ControlKind::Tab) tabs.insert(tabs.begin(), p);
    for (const int tab : tabs) {
        const int sheet = controls[tab - 1].parent;
        int index = 0;
        for (int t = sheet + 1; t < tab; ++t)
            if (controls[t - 1].kind == ControlKind::Tab && controls[t - 1].parent == sheet)
                ++index;
        auto* widget = qobject_cast<QTabWidget*>(w.widget(sheet));
        QVERIFY(widget);
        widget->setCurrentIndex(index);
        support::drain();
    }
}

void enter(QWidget* field, const Input& input) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (input.pasted) {
        QGuiApplication::clipboard()->setText(input.text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (input.text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClicks(field, input.text);
    }
}

QString shownZero(const std::optional<rt::Picture>& p) {
    if (!p) return QStringLiteral("0");
    switch (p->kind()) {
        case rt::Picture::Kind::Date:
            return QString::fromStdString(p->formatDate(0));
        case rt::Picture::Kind::Time:
            return QString::fromStdString(p->formatTime(0));
        default:
            return QString::fromStdString(p->formatNumber(0));
    }
}

QString editText(QWidget* field) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->text();
    return qobject_cast<QLineEdit*>(field)->text();
}

// A box a window opens in answer to bad input is its clear message: counted and closed,
// so that the test goes on.
class Messages {
  public:
    Messages() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || seen_.contains(box)) return;
            seen_ << box;
            box->close();
        });
        timer_.start(20);
    }
    qsizetype count() const { return seen_.size(); }

  private:
    QTimer timer_;
    QList<QPointer<QWidget>> seen_;
};

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    QPointer<QWidget> top_;

    rt::Window& open(const vedivir::ProgramWindow& entry) {
        vedivir::StandardWindow::start(entry.make());
        rt::Window* w = rt::currentWindow();
        if (!w || w->definition().name != entry.definition->name)
            qFatal("window %s did not open", entry.definition->name.data());
        top_ = w->widget();
        top_->activateWindow();
        support::drain();
        return *w;
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        QVERIFY(!programWindows().empty());
    }

    void cleanup() {
        if (top_) top_->close();
        support::drain();
    }

    void everyFieldRefusesWhatItCannotHold_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("empty");
        int rows = 0;
        for (std::size_t i = 0; i < programWindows().size(); ++i) {
            const rt::WindowDef& def = *programWindows()[i].definition;
            for (int n = 1; n <= static_cast<int>(def.controls.size()); ++n) {
                const rt::ControlDef& c = def.controls[n - 1];
                if (!typedInto(c)) continue;
                std::vector<Input> inputs = commonInputs();
                for (const Input& more : outOfRange(c, pictureOf(c))) inputs.push_back(more);
                inputs.push_back({"empty", QString(), false});
                for (const Input& in : inputs) {
                    const QString field =
                        c.name.empty() ? QString::number(n) : QString::fromLatin1(c.name);
                    QTest::addRow("%s %s %s", programWindows()[i].section.data(), qPrintable(field),
                                  in.name)
                        << int(i) << n << in.text << in.pasted << in.text.isEmpty();
                    ++rows;
                }
            }
        }
        QVERIFY(rows > 0);
    }

    void everyFieldRefusesWhatItCannotHold() {
        QFETCH(int, window);
        QFETCH(int, control);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(bool, empty);
        const vedivir::ProgramWindow& entry = programWindows()[window];
        const rt::ControlDef& def = entry.definition->controls[control - 1];
        rt::Window& w = open(entry);
        showPageOf(w, control);
        QWidget* field = w.widget(control);
        QVERIFY(field);
        field->setFocus();
        support::drain();

        const std::vector<QString> before = shownTexts(w);
        const int beeps = rt::beepCount();
        const Messages messages;
        enter(field, {"", text, pasted});
        const QString held = editText(field);  // what the widget let in
        QTest::keyClick(field, Qt::Key_Return);
        support::drain();
        QVERIFY2(top_ && w.isOpen(), "the window closed");

        const std::vector<QString> after = shownTexts(w);
        const bool refused = rt::beepCount() == beeps + 1;
        if (messages.count() > 0) {
            // The window said what was wrong instead: nothing else changed.
            QCOMPARE(messages.count(), 1);
            for (int n = 1; n <= static_cast<int>(after.size()); ++n)
                if (n != control) QCOMPARE(after[n - 1], before[n - 1]);
        } else if (holdsText(def) && hasControl(held)) {
            // A character the field cannot hold refuses the text: the field as it was.
            QCOMPARE(rt::beepCount(), beeps + 1);
            QCOMPARE(after[control - 1], before[control - 1]);
        } else if (holdsText(def)) {
            // What fits: the start of the text, then blanks. Shown again from the field, it
            // is as long as its picture in characters. Text is input the window takes, so
            // the results it feeds may change.
            QCOMPARE(rt::beepCount(), beeps);
            w.display(control);
            const QString shown = editText(field);
            const QString kept = shown.left(shown.lastIndexOf(QRegularExpression("[^ ]")) + 1);
            QVERIFY2(held.startsWith(kept), qPrintable(shown));
            QVERIFY2(!kept.isEmpty() || held.trimmed().isEmpty() || held.startsWith(u' '),
                     qPrintable(shown));
            if (const auto p = pictureOf(def))
                QCOMPARE(rt::characterCount(shown.toStdString()), std::size_t(p->width()));
        } else if (empty && !refused) {
            // Blank text stands for 0, which this field may hold: shown as the picture shows it.
            QCOMPARE(rt::beepCount(), beeps);
            w.display(control);
            QCOMPARE(editText(field), shownZero(pictureOf(def)));
        } else {
            QCOMPARE(rt::beepCount(), beeps + 1);
            QCOMPARE(after, before);
        }

        // Leaving the field afterwards brings no second refusal.
        const int settled = rt::beepCount();
        QTest::keyClick(field, Qt::Key_Tab);
        support::drain();
        QCOMPARE(rt::beepCount(), settled);
    }

    void everyWindowSavesItsOwnSection_data() {
        QTest::addColumn<int>("window");
        for (std::size_t i = 0; i < programWindows().size(); ++i)
            QTest::addRow("%s", programWindows()[i].section.data()) << int(i);
    }

    // The registry's section is the window's: it is where closing it saves the placement.
    void everyWindowSavesItsOwnSection() {
        QFETCH(int, window);
        const vedivir::ProgramWindow& entry = programWindows()[window];
        support::removeIni();
        rt::Window& w = open(entry);
        const rt::Geometry g = w.geometry();
        top_->close();
        support::drain();
        QVERIFY(!top_);
        const std::string section(entry.section);
        QCOMPARE(support::iniNumber(section.c_str(), "XPosit"), g.x);
        QCOMPARE(support::iniNumber(section.c_str(), "Width"), g.w);
    }
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
