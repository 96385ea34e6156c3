/*
 * Gives the localizer access to texts it cannot read as Qt properties. The localizer asks IsWindow
 * to group widgets into windows, Text and SetText for a tab page's "Caption", ListNames for the
 * list names a widget offers, then List and SetList with one of those names ("Items" or "Tabs") to
 * read and write the texts. InstallLocalizerAdapter registers one static instance with the
 * localizer singleton. Tab texts belong to the tab widget, not to the page, so TabOfPage finds the
 * widget and index for a page.
 */
#include "controls/LocalizerAdapter.h"

#include "controls/TRadioGroup.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

const QString kItems = QStringLiteral("Items");
const QString kTabs = QStringLiteral("Tabs");

// The tab widget and index of a tab page, or nullptr.
QTabWidget* TabOfPage(const QObject* object, int* index) {
    const auto* page = qobject_cast<const QWidget*>(object);
    // A QTabWidget holds its pages in an inner QStackedWidget, so a page's grandparent is the tab
    // widget.
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget())) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs) return nullptr;
    *index = tabs->indexOf(const_cast<QWidget*>(page));
    // indexOf gives -1 when the widget is not one of the tab widget's pages.
    return *index >= 0 ? tabs : nullptr;
}

} // namespace

bool LocalizerAdapter::IsWindow(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    // Popups and tool windows are windows to Qt but have other types, so they are not counted as
    // windows here.
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

std::optional<QString> LocalizerAdapter::Text(const QObject* object, const QString& property) const {
    int index = -1;
    if (property == QLatin1String("Caption"))
        if (QTabWidget* tabs = TabOfPage(object, &index)) return tabs->tabText(index);
    // Every property other than the caption of a tab page is left to the localizer's own property
    // handling.
    return std::nullopt;
}

bool LocalizerAdapter::SetText(QObject* object, const QString& property, const QString& text) {
    int index = -1;
    if (property == QLatin1String("Caption"))
        if (QTabWidget* tabs = TabOfPage(object, &index)) {
            tabs->setTabText(index, text);
            return true;
        }
    // False tells the caller that the text was not written here.
    return false;
}

QStringList LocalizerAdapter::ListNames(const QObject* object) const {
    // Each widget offers at most one list, so the localizer sees one name per widget.
    if (qobject_cast<const QComboBox*>(object) || qobject_cast<const QListWidget*>(object) ||
        qobject_cast<const TRadioGroup*>(object))
        return {kItems};
    if (qobject_cast<const QTabBar*>(object) || qobject_cast<const QTabWidget*>(object)) return {kTabs};
    return {};
}

QStringList LocalizerAdapter::List(const QObject* object, const QString& name) const {
    QStringList items;
    if (name == kItems) {
        if (const auto* combo = qobject_cast<const QComboBox*>(object))
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        if (const auto* list = qobject_cast<const QListWidget*>(object))
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
        // A radio group's list is taken whole, replacing anything gathered above.
        if (const auto* group = qobject_cast<const TRadioGroup*>(object)) items = group->Items();
    } else if (name == kTabs) {
        if (const auto* bar = qobject_cast<const QTabBar*>(object))
            for (int i = 0; i < bar->count(); ++i)
                items << bar->tabText(i);
        if (const auto* tabs = qobject_cast<const QTabWidget*>(object))
            for (int i = 0; i < tabs->count(); ++i)
                items << tabs->tabText(i);
    }
    return items;
}

void LocalizerAdapter::SetList(QObject* object, const QString& name, const QStringList& items) {
    // Items are renamed in place so their data, icons and the current selection stay.
    const int n = int(items.size());
    // Items beyond the given list keep their old texts; for example three texts for a five-item
    // combo box rename items 0 to 2 and leave items 3 and 4 as they were.
    if (name == kItems) {
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            for (int i = 0; i < n; ++i) {
                if (i < combo->count())
                    combo->setItemText(i, items.at(i));
                else
                    combo->addItem(items.at(i));
            }
        } else if (auto* list = qobject_cast<QListWidget*>(object)) {
            for (int i = 0; i < n; ++i) {
                if (i < list->count())
                    list->item(i)->setText(items.at(i));
                else
                    list->addItem(items.at(i));
            }
        } else if (auto* group = qobject_cast<TRadioGroup*>(object)) {
            // The radio group's items are edited as a copy and written back in one SetItems call.
            QStringList texts = group->Items();
            for (int i = 0; i < n; ++i)
                if (i < texts.size())
                    texts[i] = items.at(i);
                else
                    texts << items.at(i);
            group->SetItems(texts);
        }
    } else if (name == kTabs) {
        if (auto* bar = qobject_cast<QTabBar*>(object)) {
            for (int i = 0; i < n; ++i) {
                if (i < bar->count())
                    bar->setTabText(i, items.at(i));
                else
                    bar->addTab(items.at(i));
            }
        } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            // A tab widget's tabs are pages, so only as many tabs as already exist are renamed and
            // extra texts are dropped.
            for (int i = 0; i < n && i < tabs->count(); ++i)
                tabs->setTabText(i, items.at(i));
        }
    }
}

void InstallLocalizerAdapter() {
    TLocalizer& localizer = TLocalizer::Instance();
    // A static instance keeps the registered pointer valid for the rest of the program, and each
    // call registers the same address.
    static LocalizerAdapter adapter;
    localizer.SetTranslationAdapter(&adapter);
}
