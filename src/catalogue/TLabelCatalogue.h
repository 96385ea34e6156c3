#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TEtikett;

// The label stock to choose from: the stock shipped with the program, then the definitions in the
// settings section "Vorlagen", each stored as one value named by its key. Keys from 101 up are the
// user's own definitions, which can be changed and deleted; keys up to 100, and keys that are no
// number, are fixed. The catalogue owns the sheets of its entries.
class TLabelCatalogue {
public:
    static const QString kSection;
    // The shipped stock: an INI text with the section "Vorlagen" in the same form as the settings.
    static const QString kShippedResource;
    static constexpr int kFirstUserKey = 101;

    TLabelCatalogue();
    ~TLabelCatalogue();
    TLabelCatalogue(const TLabelCatalogue&) = delete;
    TLabelCatalogue& operator=(const TLabelCatalogue&) = delete;

    // Empties the list, then reads the shipped stock and the user's definitions; an entry that does
    // not load is left out (and stays where it is stored), as is a key that is already listed.
    void LoadEntries();
    // The same with the shipped stock given as INI text.
    void LoadEntries(const QByteArray& shippedIni);
    // The shipped stock as compiled into the program.
    static QByteArray ShippedStock();

    int Count() const { return int(entries_.size()); }
    const QString& Key(int index) const { return entries_.at(size_t(index)).key; }
    TEtikett& Sheet(int index) const { return *entries_.at(size_t(index)).sheet; }
    // The first entry whose sheet is the same stock as the given one; -1 for none.
    int FindMatching(const TEtikett& sheet) const;

    // Whether the key is a number above 100.
    static bool IsUserKey(const QString& key);
    // The key for a new definition: the last entry's key plus one, at least 101, and passing over
    // keys that are listed or stored (a stored value that did not load must not be overwritten).
    QString NextKey() const;
    // Stores the sheet under NextKey and appends it; returns its index.
    int Add(std::unique_ptr<TEtikett> sheet);
    // Stores a user entry's sheet again under its key; false for a fixed entry.
    bool Store(int index) const;
    // Deletes a user entry from the settings and the list; false for a fixed entry.
    bool Remove(int index);

private:
    struct Entry {
        QString key;
        std::unique_ptr<TEtikett> sheet;
    };
    bool Listed(const QString& key) const;

    std::vector<Entry> entries_;
};
