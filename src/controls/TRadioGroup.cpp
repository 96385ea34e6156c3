/*
 * Keeps one QButtonGroup and one vertical layout, and each button's id in the group equals its
 * index, so Button, Count and ItemIndex read the group directly. SetItems grows and shrinks the
 * list at its end, and user clicks reach ItemClicked through the group's idClicked signal.
 */
#include "controls/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    // idClicked follows clicks only, so setChecked in SetItemIndex never reaches ItemClicked.
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::ItemClicked);
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (int i = 0; i < Count(); ++i)
        items << Button(i)->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList& items) {
    const int n = int(items.size());
    // Buttons go from the end, so the remaining ids stay 0 to n-1; deleting the checked button
    // leaves no choice.
    while (Count() > n) {
        QRadioButton* last = Button(Count() - 1);
        group_->removeButton(last);
        delete last;
    }
    for (int i = 0; i < n; ++i) {
        if (i < Count()) {
            Button(i)->setText(items.at(i));
            continue;
        }
        auto* button = new QRadioButton(items.at(i), this);
        group_->addButton(button, i);
        layout_->addWidget(button);
    }
}

int TRadioGroup::Count() const {
    return int(group_->buttons().size());
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index without a button, such as -1 or Count(), falls through to clearing the choice.
    if (QRadioButton* button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; clearing needs it open for a moment.
    if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}
