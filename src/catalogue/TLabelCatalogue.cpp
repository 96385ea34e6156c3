/*
 * Builds the list of label stock from the shipped INI resource first and then the settings
 * section. The first spelling of a key, compared without regard to case, wins. New user
 * definitions get a key from NextKey and are written to the settings at once. Store and Remove
 * touch the settings only for keys above 100. Each entry owns its sheet.
 */
#include "catalogue/TLabelCatalogue.h"

#include "base/SettingsKeys.h"
#include "base/TMyMemIniFile.h"
#include "base/TQDRegIniFile.h"
#include "document/TEtikett.h"
#include "platform/BoundedFileRead.h"
#include "platform/NumberText.h"

#include <limits>

const QString TLabelCatalogue::kSection = SettingsKeys::kSheetCatalogue;
const QString TLabelCatalogue::kShippedResource = QStringLiteral(":/catalogue/stock.ini");

namespace {

// Far more than the shipped stock needs; the resource is ours, the limit only keeps the rule.
constexpr qint64 kMaxShippedBytes = 1024 * 1024;

} // namespace

TLabelCatalogue::TLabelCatalogue() = default;
TLabelCatalogue::~TLabelCatalogue() = default;

QByteArray TLabelCatalogue::ShippedStock() {
    QByteArray bytes;
    // A missing, unreadable or oversized resource gives empty text, and then only the settings
    // definitions are listed.
    if (ReadFileBounded(kShippedResource, kMaxShippedBytes, &bytes) != FileReadResult::Ok) return {};
    return bytes;
}

void TLabelCatalogue::LoadEntries() {
    LoadEntries(ShippedStock());
}

void TLabelCatalogue::LoadEntries(const QByteArray& shippedIni) {
    entries_.clear();
    auto add = [&](const QString& key, const QString& text) {
        // Because shipped entries come first, a settings value under a shipped key is never
        // listed.
        if (Listed(key)) return;
        auto sheet = std::make_unique<TEtikett>();
        // A sheet that does not load is dropped. Its key stays unlisted, and NextKey still avoids
        // it through ValueExists.
        if (sheet->FromSettingsText(text)) entries_.push_back({key, std::move(sheet)});
    };
    TMyMemIniFile shipped;
    shipped.LoadFromWideStream(shippedIni);
    for (const QString& key : shipped.ReadSection(kSection))
        add(key, shipped.ReadString(kSection, key, QString()));
    TQDRegIniFile& settings = Settings();
    for (const QString& key : settings.ReadValueNames(kSection))
        add(key, settings.ReadString(kSection, key, QString()));
}

int TLabelCatalogue::FindMatching(const TEtikett& sheet) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[size_t(i)].sheet->SameStock(sheet)) return i;
    return -1;
}

bool TLabelCatalogue::IsUserKey(const QString& key) {
    const std::optional<int> number = TextToInt(key);
    // Keys that are no number give no value and count as fixed.
    return number && *number >= kFirstUserKey;
}

bool TLabelCatalogue::Listed(const QString& key) const {
    for (const Entry& e : entries_)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TLabelCatalogue::NextKey() const {
    qint64 key = 0;
    // The key after the last entry, not after the largest one. A last key of "105" gives 106, a
    // last key of "3" gives 101, and a key that is no number counts as 0.
    if (!entries_.empty()) key = TextToInt(entries_.back().key).value_or(0);
    key = std::max<qint64>(key + 1, kFirstUserKey);
    const TQDRegIniFile& settings = Settings();
    // The keys in use are finitely many, so a free one comes; past the largest number start over.
    for (;; ++key) {
        // The counter is 64-bit, so ++key cannot overflow before this wraps it back to 101.
        if (key > std::numeric_limits<int>::max()) key = kFirstUserKey;
        const QString text = QString::number(key);
        if (!Listed(text) && !settings.ValueExists(kSection, text)) return text;
    }
}

int TLabelCatalogue::Add(std::unique_ptr<TEtikett> sheet) {
    const QString key = NextKey();
    sheet->SaveToSettings(kSection, key);
    entries_.push_back({key, std::move(sheet)});
    return Count() - 1;
}

bool TLabelCatalogue::Store(int index) const {
    // at() throws std::out_of_range for an index outside the list.
    const Entry& e = entries_.at(size_t(index));
    if (!IsUserKey(e.key)) return false;
    e.sheet->SaveToSettings(kSection, e.key);
    return true;
}

bool TLabelCatalogue::Remove(int index) {
    const Entry& e = entries_.at(size_t(index));
    if (!IsUserKey(e.key)) return false;
    // The settings value is deleted before the list entry. A failed write raises AppError there
    // and leaves the entry listed.
    Settings().DeleteValue(kSection, e.key);
    entries_.erase(entries_.begin() + index);
    return true;
}
