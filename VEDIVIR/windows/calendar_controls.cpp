// The calendar window's own control kinds. The lists are editable combo boxes whose
// completer matches anywhere in an item, so "eng" finds "GB — England and Wales" and "gb"
// finds it by its code; Return or leaving the field takes the item typed (its code alone
// will do) or the first that matches, and anything else goes back to the item chosen. The
// grid is a label per day, so each day has its tooltip and its name for a screen reader.

#include "windows/calendar_controls.h"

#include <array>
#include <variant>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "runtime/civil_date.h"
#include "runtime/control.h"
#include "runtime/fixed_text.h"
#include "vok16w/calendars.h"
#include "vok16w/markets.h"

namespace vedivir {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

rt::TextField* textOf(const rt::FieldRef& field) {
    const auto* text = std::get_if<rt::TextField*>(&field);
    return text ? *text : nullptr;
}

QStringList calendarItems() {
    QStringList items{qs(kMondayToFriday)};
    for (const std::string& code : vok::calendars::names()) {
        const vok::DefinitionResult cal = vok::calendars::find(code);
        const std::string_view title = cal ? cal->title() : std::string_view();
        items << (title.empty() ? qs(code) : qs(code) + QStringLiteral(" — ") + qs(title));
    }
    items << qs(kTypedMask);
    return items;
}

QStringList marketItems() {
    QStringList items;
    for (const std::string& code : vok::markets::names()) {
        const auto market = vok::markets::find(code);
        if (!market) continue;  // a calendar without hours is no market to show
        items << qs(code) + QStringLiteral(" — ") + qs(market->title());
    }
    return items;
}

template <QStringList (*Items)()>
class FilteredList final : public rt::Control {
  public:
    using Control::Control;
    void display() override {
        const QSignalBlocker quiet(list_);
        const rt::TextField* text = textOf(field());
        const int i = text ? list_->findText(qs(text->trimmed())) : -1;
        list_->setCurrentIndex(i);
        if (i < 0 && text) list_->setEditText(qs(text->trimmed()));
        list_->lineEdit()->setCursorPosition(0);  // the code first, where the field is narrow
    }
    bool update() override {
        rt::TextField* text = textOf(field());
        if (text && list_->currentIndex() >= 0) text->assign(list_->currentText().toStdString());
        return true;
    }
    bool filter(QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !list_->completer()->popup()->isVisible()) {
            takeTyped();
            return true;  // Enter in the list chooses; it presses no button
        }
        return false;
    }
    bool keepsEnter() const override { return true; }
    // The runtime names and buddies its own kinds of field from their prompts; a list of
    // this kind takes the prompt of the row before it, so its accelerator reaches it and a
    // screen reader names it.
    void built() override {
        rt::Control* before = window().control(number() - 1);
        auto* prompt = before ? qobject_cast<QLabel*>(before->widget()) : nullptr;
        if (!prompt) return;
        prompt->setBuddy(list_);
        QString name = prompt->text().remove(u'&').trimmed();
        if (name.startsWith(u'(') && name.endsWith(u')')) name = name.mid(1, name.size() - 2);
        list_->setAccessibleName(name);
    }
    bool focusLeft() override {
        takeTyped();
        return true;
    }

  private:
    void build(rt::ControlHost& host) override {
        list_ = new QComboBox(parentWidget(host));
        list_->setEditable(true);
        list_->setInsertPolicy(QComboBox::NoInsert);
        list_->addItems(Items());
        list_->setMaxVisibleItems(20);
        // The drop-down as wide as its items, however narrow the field.
        list_->view()->setMinimumWidth(list_->view()->sizeHintForColumn(0) + 24);
        auto* completer = new QCompleter(list_->model(), list_);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        list_->setCompleter(completer);
        list_->setCurrentIndex(-1);
        place(host, list_);
        host.own(list_->lineEdit(), number(), true);
        QObject::connect(list_, &QComboBox::activated, host.context(), [this] { picked(); });
        // Return typed with the completer's popup shut or dismissed reaches the field here.
        QObject::connect(list_->lineEdit(), &QLineEdit::returnPressed, host.context(),
                         [this] { takeTyped(); });
        QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated),
                         host.context(), [this](const QString& item) {
                             const int i = list_->findText(item);
                             if (i >= 0) choose(i);
                         });
    }

    // The item the typed text means: the item itself, the item of a code typed alone, or the
    // first item that holds it; -1 for none.
    int meant(const QString& typed) const {
        const QString t = typed.trimmed();
        if (t.isEmpty()) return -1;
        int first = -1;
        for (int i = 0; i < list_->count(); ++i) {
            const QString item = list_->itemText(i);
            if (item.compare(t, Qt::CaseInsensitive) == 0 ||
                qs(itemCode(item.toStdString())).compare(t, Qt::CaseInsensitive) == 0)
                return i;
            if (first < 0 && item.contains(t, Qt::CaseInsensitive)) first = i;
        }
        return first;
    }

    void takeTyped() {
        const int held = list_->findText(qs(textOf(field()) ? textOf(field())->trimmed() : ""));
        const int i = meant(list_->currentText());
        if (i >= 0 && i != held) return choose(i);
        display();  // what cannot be taken goes back to the item chosen
    }

    void choose(int i) {
        {
            const QSignalBlocker quiet(list_);
            list_->setCurrentIndex(i);
        }
        picked();
    }

    void picked() {
        (void)update();
        window().enqueue({rt::EventKind::NewSelection, number()});
    }

    QComboBox* list_ = nullptr;
};

// ---- the year grid -------------------------------------------------------------------

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayHeads = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The look of each kind of day; the window's legend names the same colours. Scoped to the
// day's own label, so its tooltip keeps the tooltip's look.
QString styleOf(char kind, bool estimated) {
    QString s = QStringLiteral("QLabel#day{");
    switch (kind) {
        case 'W':
            s += QStringLiteral("color:#606060;background:#e4e4e4;");
            break;
        case 'H':
            s += QStringLiteral("color:#ffffff;background:#c00000;font-weight:bold;");
            break;
        case 'M':
            s += QStringLiteral("color:#ffffff;background:#008000;font-weight:bold;");
            break;
        default:
            s += QStringLiteral("background:#ffffff;");
    }
    s += estimated ? QStringLiteral("border:1px dashed #800080;font-style:italic;")
                   : QStringLiteral("border:none;");
    return s + u'}';
}

class YearGrid final : public rt::Control {
  public:
    using Control::Control;
    void display() override {
        const rt::TextField* text = textOf(field());
        if (!text) return;
        const QStringList lines = qs(text->trimmed()).split(u'\n');
        bool ok = false;
        const int year = lines.isEmpty() ? 0 : lines.front().toInt(&ok);
        std::int32_t day = ok && year >= 1 && year <= 9999
                               ? rt::dayOf(rt::Year{year}, rt::Month{1}, rt::MonthDay{1}).number
                               : 0;
        std::size_t line = 1;
        for (int m = 0; m < 12; ++m) {
            titles_[m]->setText(ok ? QStringLiteral("%1 %2").arg(kMonthNames[m]).arg(year)
                                   : QString());
            // Monday first: the column of the 1st is its weekday counted from Monday.
            const int lead = ok ? (rt::weekday(day) + 6) % 7 : 0;
            const int length = ok ? rt::daysInMonth(m + 1, rt::isGregorianLeap(year)) : 0;
            for (int cell = 0; cell < 42; ++cell) {
                QLabel* label = cells_[m][cell];
                const int d = cell - lead + 1;
                if (d < 1 || d > length || line >= static_cast<std::size_t>(lines.size())) {
                    label->clear();
                    label->setToolTip({});
                    label->setAccessibleName({});
                    label->setStyleSheet({});
                    continue;
                }
                const QString& l = lines[static_cast<qsizetype>(line++)];
                const char kind = l.isEmpty() ? 'B' : static_cast<char>(l[0].toLatin1());
                const bool estimated = l.size() > 1 && l[1] == u'e';
                const QString tip = l.mid(3);
                label->setText(QString::number(d));
                label->setToolTip(tip);
                label->setAccessibleName(tip);
                label->setStyleSheet(styleOf(kind, estimated));
            }
            day += length;
        }
    }
    QSize naturalSize() const override { return {560, 360}; }

  private:
    void build(rt::ControlHost& host) override {
        auto* grid = new QWidget(parentWidget(host));
        place(host, grid);
        QFont small = grid->font();  // two digits in each of 28 columns
        small.setPointSizeF(small.pointSizeF() * 0.8);
        grid->setFont(small);
        auto* months = new QGridLayout(grid);
        months->setContentsMargins(0, 0, 0, 0);
        months->setHorizontalSpacing(4);
        months->setVerticalSpacing(4);
        for (int m = 0; m < 12; ++m) {
            auto* month = new QGridLayout;
            month->setHorizontalSpacing(2);  // two-digit days apart from their neighbours
            month->setVerticalSpacing(0);
            titles_[m] = new QLabel(grid);
            titles_[m]->setAlignment(Qt::AlignCenter);
            month->addWidget(titles_[m], 0, 0, 1, 7);
            for (int c = 0; c < 7; ++c) {
                auto* head = new QLabel(QString::fromLatin1(kDayHeads[c]), grid);
                head->setAlignment(Qt::AlignCenter);
                month->addWidget(head, 1, c);
            }
            for (int cell = 0; cell < 42; ++cell) {
                auto* label = new QLabel(grid);
                label->setObjectName(QStringLiteral("day"));
                label->setFont(small);  // a style sheet's label would take the window's font
                label->setAlignment(Qt::AlignCenter);
                month->addWidget(label, 2 + cell / 7, cell % 7);
                cells_[m][cell] = label;
            }
            months->addLayout(month, m / 4, m % 4);
        }
    }

    std::array<QLabel*, 12> titles_{};
    std::array<std::array<QLabel*, 42>, 12> cells_{};
};

}  // namespace

std::string_view itemCode(std::string_view item) noexcept {
    const auto dash = item.find(" \u2014 ");
    return dash == std::string_view::npos ? item : item.substr(0, dash);
}

constinit const rt::ControlType kCalendarList = rt::controlType<FilteredList<calendarItems>>();
constinit const rt::ControlType kMarketList = rt::controlType<FilteredList<marketItems>>();
constinit const rt::ControlType kYearGrid = rt::controlType<YearGrid>();

}  // namespace vedivir
