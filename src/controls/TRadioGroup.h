#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A titled group of radio buttons, one per item, of which one at most is chosen. The localizer
// reaches the button texts as the group's list "Items" ("rgAusrichtung.Items0").
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    // Renames the existing buttons and adds or removes buttons to match; the choice stays when its
    // button stays.
    void SetItems(const QStringList& items);
    int Count() const;
    // The chosen item, -1 for none.
    int ItemIndex() const;
    // Chooses an item without emitting ItemClicked; -1 clears the choice.
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;

signals:
    // The user chose an item.
    void ItemClicked(int index);

private:
    QButtonGroup* group_;
    QVBoxLayout* layout_;
};
