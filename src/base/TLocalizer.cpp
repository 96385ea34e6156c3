/*
 * Looks up user-visible texts by section and key, first in the loaded language table, then in the
 * built-in defaults, and applies them to registered windows by walking their object trees.
 * SetLanguage reads a numbered .ini table, swaps it in, refreshes the platform texts and
 * retranslates every registered window. In harvest mode, chosen by "/RESWRITE" as first argument,
 * language switching is refused and the texts found on windows are collected into the table
 * instead. WriteHarvestFile, which the destructor calls, merges them with the defaults into a text
 * file. An optional adapter can take over window detection, text access and item lists.
 */
#include "base/TLocalizer.h"

#include "base/DefaultTexts.h"
#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"
#include "platform/AppError.h"
#include "platform/BoundedFileRead.h"
#include "platform/BusyIndicator.h"
#include "platform/DelphiFormat.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPainter>

// Returned by GetText when neither the table nor the defaults hold the key, so a missing text
// shows up visibly instead of as an empty string.
const QString TLocalizer::kNoDefault = QStringLiteral("kein Defaultwert definiert");

namespace {

// A table value equal to this counts as missing, so a table can hide a key from the defaults.
const QString kMissing = QStringLiteral("QD2001 kein String");
const QString kDefaultSection = QStringLiteral("Default");
const QString kLocalizerSection = QStringLiteral("Localizer");
// A dynamic property a window can set to choose its table section in place of its class name; see
// SectionOf.
const QString kSectionProperty = QStringLiteral("localizerSection");

// The property names a window's texts are stored under, in the order they are applied.
const char* const kTextProperties[] = {"Caption", "Hint", "Text", "Title"};

// The compiled-in tables are about 20 KB; anything far larger is not a language table.
constexpr qint64 kMaxTableBytes = 16 * 1024 * 1024;

// One row per language in menu order; the first field equals the row's position and the fourth
// equals 100 + index, the number TablePath puts in the file name. Croatian and Serbian share the
// primary language id 0x1A.
constexpr LanguageInfo kLanguages[TLocalizer::kLanguageCount] = {
    {0, "deu", 0x07, 100, "German", "mnuSpracheDeutsch", "Deutsch"},
    {1, "eng", 0x09, 101, "English", "mnuSpracheEnglisch", "English"},
    {2, "fra", 0x0C, 102, "French", "mnuSpracheFranzoesisch", "Français"},
    {3, "ita", 0x10, 103, "Italian", "mnuSpracheItalienisch", "Italiano"},
    {4, "spa", 0x0A, 104, "Spanish", "mnuSpracheSpanisch", "Español"},
    {5, "por", 0x16, 105, "Portuguese", "mnuSprachePortugisisch", "Português"},
    {6, "pol", 0x15, 106, "Polish", "mnuSprachePolnisch", "Polski"},
    {7, "ung", 0x0E, 107, "Hungarian", "mnuSpracheUngarisch", "Magyar"},
    {8, "cze", 0x05, 108, "Czech", "mnuSpracheTschechisch", "Čeština"},
    {9, "ned", 0x13, 109, "Dutch", "mnuSpracheHollaendisch", "Nederlands"},
    {10, "fin", 0x0B, 110, "Finnish", "mnuSpracheFinnisch", "Suomi"},
    {11, "cro", 0x1A, 111, "Croatian", "mnuSpracheKroatisch", "Hrvatski"},
    {12, "ser", 0x1A, 112, "Serbian", "mnuSpracheSerbisch", "Srpski"},
    {13, "rum", 0x18, 113, "Romanian", "mnuSpracheRumaenisch", "Română"},
    {14, "gre", 0x08, 114, "Greek", "mnuSpracheGriechisch", "Ελληνικά"},
    {15, "rus", 0x19, 115, "Russian", "mnuSpracheRussisch", "Русский"},
    {16, "swe", 0x1D, 116, "Swedish", "mnuSpracheSchweden", "Svenska"},
    {17, "nor", 0x14, 117, "Norwegian", "mnuSpracheNorwegen", "Norsk"},
    {18, "dan", 0x06, 118, "Danish", "mnuSpracheDaenemark", "Dansk"},
    {19, "slo", 0x24, 119, "Slovenian", "mnuSpracheSlowenien", "Slovenščina"},
    {20, "slk", 0x1B, 120, "Slovak", "mnuSpracheSlowakei", "Slovenčina"},
    {21, "trk", 0x1F, 121, "Turkish", "mnuSpracheTuerkei", "Türkçe"},
};

// The letters of the bold, italic and underline buttons: the initials of the language's own words.
const char16_t* const kGlyphLetters[TLocalizer::kLanguageCount] = {
    u"FKU",                // Fett, Kursiv, Unterstrichen
    u"BIU",                // Bold, Italic, Underline
    u"GIS",                // Gras, Italique, Souligné
    u"GCS",                // Grassetto, Corsivo, Sottolineato
    u"NCS",                // Negrita, Cursiva, Subrayado
    u"NIS",                // Negrito, Itálico, Sublinhado
    u"PKP",                // Pogrubienie, Kursywa, Podkreślenie
    u"FDA",                // Félkövér, Dőlt, Aláhúzott
    u"TKP",                // Tučné, Kurzíva, Podtržené
    u"VCO",                // Vet, Cursief, Onderstrepen
    u"LKA",                // Lihavointi, Kursivointi, Alleviivaus
    u"PKP",                // Podebljano, Kurziv, Podcrtano
    u"PKP",                // Podebljano, Kurziv, Podvučeno
    u"ACS",                // Aldin, Cursiv, Subliniat
    u"\u0395\u03A0\u03A5", // Έντονα, Πλάγια, Υπογράμμιση
    u"\u0416\u041A\u0427", // Жирный, Курсив, Подчёркнутый
    u"FKU",                // Fet, Kursiv, Understruken
    u"FKU",                // Fet, Kursiv, Understreket
    u"FKU",                // Fed, Kursiv, Understreget
    u"KLP",                // Krepko, Ležeče, Podčrtano
    u"TKP",                // Tučné, Kurzíva, Podčiarknuté
    u"K\u0130A",           // Kalın, İtalik, Altı çizili
};

// Shortcut key names shown in menus, German like every built-in text.
const DefaultText kKeyNames[] = {
    {"Default", "XSmkcBkSp", "Rück"},       {"Default", "XSmkcTab", "Tab"},         {"Default", "XSmkcEsc", "Esc"},
    {"Default", "XSmkcEnter", "Enter"},     {"Default", "XSmkcSpace", "Leertaste"}, {"Default", "XSmkcPgUp", "BildAuf"},
    {"Default", "XSmkcPgDn", "BildAb"},     {"Default", "XSmkcEnd", "Ende"},        {"Default", "XSmkcHome", "Pos1"},
    {"Default", "XSmkcLeft", "Links"},      {"Default", "XSmkcUp", "Nach oben"},    {"Default", "XSmkcRight", "Rechts"},
    {"Default", "XSmkcDown", "Nach unten"}, {"Default", "XSmkcIns", "Einfg"},       {"Default", "XSmkcDel", "Entf"},
    {"Default", "XSmkcShift", "Umsch+"},    {"Default", "XSmkcCtrl", "Strg+"},      {"Default", "XSmkcAlt", "Alt+"},
};

bool ValidIndex(int index) {
    return index >= 0 && index < TLocalizer::kLanguageCount;
}

// Bit n of the mask offers language n; indexes above 31 do not fit a 32-bit mask and count as not
// offered, which also keeps the shift defined. Example: mask 0b101 offers index 0 and index 2.
bool Offered(quint32 mask, int index) {
    return index >= 0 && index <= 31 && (mask >> index) & 1u;
}

// Objects Qt creates inside its widgets carry names beginning "qt_"; they are no components.
bool IsComponentName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A writable text property of the object: a static property of type QString, or a dynamic
// property that already holds a text. Never creates a property.
bool HasTextProperty(const QObject* object, const char* name, bool needWritable) {
    const QMetaObject* meta = object->metaObject();
    const int i = meta->indexOfProperty(name);
    if (i >= 0) {
        const QMetaProperty p = meta->property(i);
        return p.metaType().id() == QMetaType::QString && p.isReadable() && (!needWritable || p.isWritable());
    }
    // needWritable is not checked on this path: a dynamic property that holds a QString counts
    // either way.
    return object->dynamicPropertyNames().contains(QByteArray(name)) &&
           object->property(name).typeId() == QMetaType::QString;
}

// The Qt property a table property name ("Caption", "Text", "Title") maps to on this object, or nullptr.
const char* QtProperty(const QObject* object, const QString& property, bool isWindow, bool needWritable) {
    auto has = [&](const char* name) { return HasTextProperty(object, name, needWritable); };
    // Caption prefers windowTitle on windows, then text, then title; Text maps only to text; Title
    // prefers title, then windowTitle on windows. Hint and any other name give nullptr here and
    // are handled by the callers.
    if (property == QLatin1String("Caption")) {
        if (isWindow && has("windowTitle")) return "windowTitle";
        if (has("text")) return "text";
        if (has("title")) return "title";
    } else if (property == QLatin1String("Text")) {
        if (has("text")) return "text";
    } else if (property == QLatin1String("Title")) {
        if (has("title")) return "title";
        if (isWindow && has("windowTitle")) return "windowTitle";
    }
    return nullptr;
}

} // namespace

std::span<const LanguageInfo> Languages() {
    return kLanguages;
}

// ---------------------------------------------------------------------------------------------
// Program-wide functions

QString LocText(const QString& key) {
    return TLocalizer::Instance().GetText(kDefaultSection, key);
}

QString LocFormat(const QString& key, const QVariantList& args) {
    // Table texts are data: a text whose specifiers do not fit the arguments comes back as it is.
    return DelphiFormat(LocText(key), args);
}

QString LocSectionText(const QString& section, const QString& key) {
    return TLocalizer::Instance().GetText(section, key);
}

QString LocSectionTextOr(const QString& section, const QString& key, const QString& fallback) {
    return TLocalizer::Instance().GetTextOr(section, key, fallback);
}

// A template text is its own key and its own fallback, so an untranslated template stays as
// written; an empty text is returned without a lookup.
QString LocTemplateText(const QString& text) {
    return text.isEmpty() ? text : LocSectionTextOr(QStringLiteral("Template"), text, text);
}

void SetDefaultText(const QString& key, const QString& text) {
    TLocalizer::Instance().SetDefault(kDefaultSection, key, text);
}

void SetSectionDefaultText(const QString& section, const QString& key, const QString& text) {
    TLocalizer::Instance().SetDefault(section, key, text);
}

// ---------------------------------------------------------------------------------------------
// TLocalizer

TLocalizer& TLocalizer::Instance() {
    static TLocalizer localizer;
    return localizer;
}

TLocalizer::TLocalizer() : context_(std::make_unique<QObject>()) {
    // Guarded so that a localizer created before the application object simply has no arguments
    // and harvest mode stays off.
    const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    // Harvest mode is on only when the first argument after the program name is /RESWRITE, in any
    // letter case.
    harvest_ = args.size() > 1 && args.at(1).compare(QLatin1String("/RESWRITE"), Qt::CaseInsensitive) == 0;

    // Key names are registered before the built-in texts, so a built-in text with the same section
    // and key would replace them.
    for (const DefaultText& t : kKeyNames)
        SetDefault(QString::fromUtf8(t.section), QString::fromUtf8(t.key), QString::fromUtf8(t.text));
    SetDefault(kLocalizerSection, QStringLiteral("NoLanguageFile"),
               QStringLiteral("Die Sprache wird nicht unterstützt"));
    for (const DefaultText& t : BuiltInDefaultTexts())
        SetDefault(QString::fromUtf8(t.section), QString::fromUtf8(t.key), QString::fromUtf8(t.text));
    // Fills platformTexts_ from the defaults now, so these texts exist even if no language table
    // is ever loaded.
    RefreshPlatformTexts();
}

TLocalizer::~TLocalizer() {
    try {
        WriteHarvestFile();
    } catch (...) {
        // Nothing may escape the end of the program; the harvest file is a developer aid.
    }
}

// Gives the raw table value with its escapes still encoded, or kMissing; the defaults are not
// consulted, so ApplyComponent only touches properties the language table names.
QString TLocalizer::TableText(const QString& section, const QString& key) const {
    return table_.ReadString(section, key, kMissing);
}

QString TLocalizer::GetText(const QString& section, const QString& key) const {
    return GetTextOr(section, key, kNoDefault);
}

QString TLocalizer::GetTextOr(const QString& section, const QString& key, const QString& fallback) const {
    // Lookup order is language table, then defaults, then fallback. A table value equal to
    // kMissing falls through to the defaults, and a default equal to it falls through to the
    // fallback, which is returned without escape decoding.
    QString text = table_.ReadString(section, key, kMissing);
    if (text == kMissing) text = defaults_.ReadString(section, key, kMissing);
    if (text == kMissing) return fallback;
    return DecodeEscapes(text);
}

void TLocalizer::SetDefault(const QString& section, const QString& key, const QString& text) {
    // Stored encoded, in the same form the table files use, so GetTextOr decodes both sources
    // alike and each text stays on one line of the harvest file.
    defaults_.WriteString(section, key, EncodeEscapes(text));
    // A new default makes the harvest file worth writing only in harvest mode.
    if (harvest_) harvestDirty_ = true;
}

// Example: "A#10#B" becomes "A", a line feed and "B". EncodeEscapes is its inverse for texts that
// do not themselves contain "#10#" or "#13#".
QString TLocalizer::DecodeEscapes(QString text) {
    text.replace(QLatin1String("#10#"), QLatin1String("\n"));
    text.replace(QLatin1String("#13#"), QLatin1String("\r"));
    return text;
}

QString TLocalizer::EncodeEscapes(QString text) {
    // Example: "A\r\nB" becomes "A#13##10#B".
    text.replace(QLatin1Char('\r'), QLatin1String("#13#"));
    text.replace(QLatin1Char('\n'), QLatin1String("#10#"));
    return text;
}

QString TLocalizer::LanguageCode(int index) {
    return ValidIndex(index) ? QString::fromLatin1(kLanguages[index].code) : QString();
}

void TLocalizer::SetTableFolder(const QString& folder) {
    tableFolder_ = folder;
    // The trailing slash lets TablePath append the file name directly; an empty folder becomes
    // "/".
    if (!tableFolder_.endsWith(QLatin1Char('/'))) tableFolder_ += QLatin1Char('/');
}

QString TLocalizer::TablePath(int index) const {
    // Example: index 1 with the folder "lang/" gives "lang/101.ini".
    return tableFolder_ + QString::number(100 + index) + QStringLiteral(".ini");
}

bool TLocalizer::IsLanguageAvailable(int index) const {
    // All three must hold: a known index, its bit set in mask_, and the file present. The file is
    // not opened here, so a table that exists but cannot be read still passes and SetLanguage
    // throws later.
    return ValidIndex(index) && Offered(mask_, index) && QFile::exists(TablePath(index));
}

void TLocalizer::SetLanguage(int index) {
    // Held for the whole switch, including the retranslation of every window.
    BusyScope busy;
    // In harvest mode table_ holds the texts read from the windows, and loading a language would
    // replace them.
    if (harvest_) {
        UserPrompt().ShowMessage(
            MessageType::Information,
            QStringLiteral("Sprachumschaltung nicht möglich, da Resourcenschreibmodus aktiviert ist"));
        return;
    }
    if (!IsLanguageAvailable(index)) {
        UserPrompt().ShowMessage(MessageType::Information,
                                 QStringLiteral("Ausgewählte Sprache steht nicht zur Verfügung"));
        return;
    }

    // Read into a table of its own first: a table that cannot be read leaves the current
    // language working instead of an empty table under the new language's name.
    TMyMemIniFile loaded;
    bool ok = false;
    QByteArray bytes;
    // The read is limited to kMaxTableBytes and to regular files; any other result, or a table
    // with no sections, counts as unreadable.
    if (ReadFileBounded(TablePath(index), kMaxTableBytes, &bytes, nullptr, {.regularOnly = true}) ==
        FileReadResult::Ok) {
        loaded.LoadFromWideStream(bytes);
        ok = !loaded.ReadSections().isEmpty();
    }
    // The message uses the localizer's own text in the current language, followed by the code, for
    // example ": eng".
    if (!ok)
        throw AppError(GetText(kLocalizerSection, QStringLiteral("NoLanguageFile")) + QStringLiteral(": ") +
                       LanguageCode(index));

    // Language, table and platform texts change only after a successful read, so a throw above
    // leaves all three as they were.
    language_ = index;
    table_ = std::move(loaded);
    hasTable_ = true;
    RefreshPlatformTexts();

    // Windows may open or close while others are translated: walk a copy.
    const std::vector<Registered> windows = windows_;
    // Every registered window is retranslated in registration order; a window whose pointer has
    // become null since the copy was taken is skipped.
    for (const Registered& r : windows)
        if (r.window) TranslateForm(r.window);
}

// Maps the locale's language to the primaryLanguageId values used in kLanguages. Several locales
// can map to one id, for example Bosnian to the id shared by Croatian and Serbian, and a language
// without a table gives nullopt.
std::optional<int> TLocalizer::PrimaryLanguageId(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::C: // a machine without a configured locale speaks English
    case QLocale::English:
        return 0x09;
    case QLocale::German:
        return 0x07;
    case QLocale::French:
        return 0x0C;
    case QLocale::Italian:
        return 0x10;
    case QLocale::Spanish:
        return 0x0A;
    case QLocale::Portuguese:
        return 0x16;
    case QLocale::Polish:
        return 0x15;
    case QLocale::Hungarian:
        return 0x0E;
    case QLocale::Czech:
        return 0x05;
    case QLocale::Dutch:
        return 0x13;
    case QLocale::Finnish:
        return 0x0B;
    case QLocale::Croatian:
    case QLocale::Serbian:
    case QLocale::Bosnian:
        return 0x1A;
    case QLocale::Romanian:
        return 0x18;
    case QLocale::Greek:
        return 0x08;
    case QLocale::Russian:
        return 0x19;
    case QLocale::Swedish:
        return 0x1D;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return 0x14;
    case QLocale::Danish:
        return 0x06;
    case QLocale::Slovenian:
        return 0x24;
    case QLocale::Slovak:
        return 0x1B;
    case QLocale::Turkish:
        return 0x1F;
    default:
        return std::nullopt;
    }
}

void TLocalizer::ChooseStartLanguage() {
    constexpr int kNone = -99;
    // A language saved in the settings wins, and kNone marks that none was saved. A saved value is
    // used even when its table is missing; it is checked against the mask below.
    int index = Settings().ReadInteger(QString(), SettingsKeys::kLanguage, kNone);
    if (index == kNone) {
        // The first language of the locale's primary language; Croatian and Serbian share one, so
        // that is Croatian.
        const std::optional<int> primary = PrimaryLanguageId(userLocale_.value_or(QLocale::system()));
        if (primary) {
            for (const LanguageInfo& l : kLanguages) {
                if (l.primaryLanguageId == *primary) {
                    if (IsLanguageAvailable(l.index)) index = l.index;
                    // The search stops at the first matching row even when that language is
                    // unavailable, so for the shared id Serbian is never chosen and index stays
                    // kNone.
                    break;
                }
            }
        }
    }
    if (index == kNone) return; // the built-in texts stay

    // A saved or found index that is out of range or not offered is replaced by the highest
    // offered language, or by 0 when the mask offers none. Example: mask 0b11 with a saved 5 gives
    // 1.
    if (!ValidIndex(index) || !Offered(mask_, index)) {
        index = 0;
        for (int i = kLanguageCount - 1; i >= 0; --i) {
            if (Offered(mask_, i)) {
                index = i;
                break;
            }
        }
    }
    // A chosen language whose file is missing makes SetLanguage show a message and return without
    // throwing.
    try {
        SetLanguage(index);
    } catch (const AppError&) {
        // At start a table that cannot be read leaves the built-in texts in force.
    }
}

void TLocalizer::SetLanguageMask(quint32 mask) {
    mask_ = mask;
    // When the new mask no longer offers the current language the start choice runs again; if the
    // saved language is still not offered, it falls back to the highest offered one.
    if (!Offered(mask_, language_)) ChooseStartLanguage();
}

QString TLocalizer::ManualFileName(int index) {
    // Gives a path only when index.html exists under SharedDataFolder()/manual/<code>/; an unknown
    // index or an absent file gives an empty string, so callers can test isEmpty.
    if (!ValidIndex(index)) return QString();
    const QString file =
        SharedDataFolder() + QStringLiteral("/manual/") + LanguageCode(index) + QStringLiteral("/index.html");
    return QFileInfo::exists(file) ? file : QString();
}

const QStringList& TLocalizer::PlatformTextKeys() {
    // The Default-section keys copied into platformTexts_: the 18 key names also registered from
    // kKeyNames, followed by 15 IDS_ keys, 33 in all.
    static const QStringList keys = {
        QStringLiteral("XSmkcBkSp"),         QStringLiteral("XSmkcTab"),      QStringLiteral("XSmkcEsc"),
        QStringLiteral("XSmkcEnter"),        QStringLiteral("XSmkcSpace"),    QStringLiteral("XSmkcPgUp"),
        QStringLiteral("XSmkcPgDn"),         QStringLiteral("XSmkcEnd"),      QStringLiteral("XSmkcHome"),
        QStringLiteral("XSmkcLeft"),         QStringLiteral("XSmkcUp"),       QStringLiteral("XSmkcRight"),
        QStringLiteral("XSmkcDown"),         QStringLiteral("XSmkcIns"),      QStringLiteral("XSmkcDel"),
        QStringLiteral("XSmkcShift"),        QStringLiteral("XSmkcCtrl"),     QStringLiteral("XSmkcAlt"),
        QStringLiteral("IDS_mtWarning"),     QStringLiteral("IDS_mtError"),   QStringLiteral("IDS_mtInformation"),
        QStringLiteral("IDS_mtConfimation"), QStringLiteral("IDS_mbYes"),     QStringLiteral("IDS_mbNo"),
        QStringLiteral("IDS_mbOK"),          QStringLiteral("IDS_mbCancel"),  QStringLiteral("IDS_mbHelp"),
        QStringLiteral("IDS_mbAbort"),       QStringLiteral("IDS_mbRetry"),   QStringLiteral("IDS_mbIgnore"),
        QStringLiteral("IDS_mbAll"),         QStringLiteral("IDS_mbNoToAll"), QStringLiteral("IDS_mbYesToAll"),
    };
    return keys;
}

void TLocalizer::RefreshPlatformTexts() {
    // insert replaces the earlier value, so after a language switch each key holds the new table's
    // text, or the default, or kNoDefault.
    for (const QString& key : PlatformTextKeys())
        platformTexts_.insert(key, GetText(kDefaultSection, key));
}

QImage TLocalizer::Glyph(int which) const {
    // Fonts need a QGuiApplication; the command-line tool never shows these buttons.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !ValidIndex(language_)) return QImage();
    // Images are cached per language, three each, in the order bold, italic, underline. A language
    // switch draws its own set on first use, and the sets drawn earlier stay in the cache.
    auto cached = glyphCache_.constFind(language_);
    if (cached == glyphCache_.constEnd()) {
        const QString letters = QString::fromUtf16(kGlyphLetters[language_]);
        std::vector<QImage> images;
        // All three letters are bold; the second is also italic and the third underlined, each
        // centred on a transparent 16×16 image.
        for (int i = 0; i < 3; ++i) {
            QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QFont font;
            font.setPixelSize(13);
            font.setBold(true);
            font.setItalic(i == 1);
            font.setUnderline(i == 2);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters.mid(i, 1));
            // The painter is ended before the image is moved, so it no longer draws into it.
            painter.end();
            images.push_back(std::move(image));
        }
        cached = glyphCache_.insert(language_, std::move(images));
    }
    // which selects 0 bold, 1 italic or 2 underline; other values lie outside the three cached
    // images.
    return cached->at(which);
}

// ---------------------------------------------------------------------------------------------
// Windows

QString TLocalizer::SectionOf(const QObject* window) {
    // A property that is not a string, or is empty, falls back to the class name, so windows of
    // one class share a section by default.
    const QVariant section = window->property(kSectionProperty.toLatin1().constData());
    if (section.typeId() == QMetaType::QString && !section.toString().isEmpty()) return section.toString();
    return QString::fromLatin1(window->metaObject()->className());
}

bool TLocalizer::IsWindow(const QObject* object) const {
    // Without an adapter no object counts as a window, so ApplyWindow descends into every child of
    // the root.
    return adapter_ && adapter_->IsWindow(object);
}

ITranslatable* TLocalizer::HooksOf(const QObject* window) const {
    for (const Registered& r : windows_)
        if (r.window == window) return r.hooks;
    return nullptr;
}

void TLocalizer::RegisterWindow(QObject* window, ITranslatable* hooks) {
    if (!window) return;
    // Registering the same window again only replaces its hooks. The destroyed connection is made
    // once, with context_ as receiver, so it ends when the localizer does.
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Registered& r) { return r.window == window; });
    if (it == windows_.end()) {
        windows_.push_back({window, hooks});
        QObject::connect(window, &QObject::destroyed, context_.get(), [this](QObject* o) { UnregisterWindow(o); });
    } else {
        it->hooks = hooks;
    }
    // Outside harvest mode ApplyWindow already calls AfterTranslate of the registered hooks, so a
    // registration calls it twice.
    if (hooks) hooks->BeforeTranslate();
    TranslateForm(window);
    if (hooks) hooks->AfterTranslate();
}

void TLocalizer::UnregisterWindow(QObject* window) {
    // Also drops every entry whose pointer has already become null, not only the destroyed window.
    std::erase_if(windows_, [&](const Registered& r) { return r.window == window || r.window.isNull(); });
}

void TLocalizer::TranslateForm(QObject* window) {
    if (!window) return;
    // section_ is saved and restored because a nested window met in ApplyWindow calls
    // TranslateForm again, and the caller expects its own section back.
    const QString saved = section_;
    section_ = SectionOf(window);
    // harvest_ decides whether the tree is read into the table or written from it.
    ApplyWindow(window, harvest_);
    section_ = saved;
}

void TLocalizer::ApplyWindow(QObject* window, bool harvest) {
    // Copied once, because nested TranslateForm calls change section_ while this walk continues.
    const QString section = section_;
    // Depth first, parents before their children, in creation order.
    std::vector<std::pair<QObject*, bool>> stack{{window, true}};
    while (!stack.empty()) {
        auto [object, isWindow] = stack.back();
        stack.pop_back();
        // A child that is itself a window is translated under its own section and its subtree is
        // not walked here; only the root passed in is treated as the window.
        if (!isWindow && IsWindow(object)) {
            TranslateForm(object);
            continue;
        }
        // Unnamed objects and Qt's internal ones are skipped, but their children are still walked.
        if (IsComponentName(object->objectName())) {
            if (harvest)
                HarvestComponent(object, section, isWindow);
            else
                ApplyComponent(object, section, isWindow);
        }
        const QObjectList& children = object->children();
        // Pushed in reverse so the first child is popped first.
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.emplace_back(*it, false);
    }
    // Hooks run after the whole subtree, nested windows included; in harvest mode they are not
    // called.
    if (!harvest)
        if (ITranslatable* hooks = HooksOf(window)) hooks->AfterTranslate();
}

std::optional<QString> TLocalizer::ReadText(const QObject* object, const QString& property, bool isWindow,
                                            QSet<QByteArray>& taken) const {
    // An adapter's answer takes priority for any property; nullopt from it falls through to the Qt
    // properties.
    if (adapter_)
        if (std::optional<QString> text = adapter_->Text(object, property)) return text;
    if (property == QLatin1String("Hint")) {
        if (!HasTextProperty(object, "toolTip", true)) return std::nullopt;
        const QString tip = object->property("toolTip").toString();
        const QString status =
            HasTextProperty(object, "statusTip", true) ? object->property("statusTip").toString() : QString();
        // Example: tool tip "Open" with status "Open a file" gives "Open|Open a file"; an empty or
        // equal status gives just "Open", which WriteText puts back into both properties.
        if (status.isEmpty() || status == tip) return tip;
        return tip + QLatin1Char('|') + status;
    }
    // "Caption" and "Text" may name the same Qt property: its value is stored once, under the first.
    const char* name = QtProperty(object, property, isWindow, true);
    // taken is shared by the four property names of one object: on a widget with only text,
    // Caption takes it and Text then yields nullopt.
    if (!name || taken.contains(QByteArray(name))) return std::nullopt;
    taken.insert(QByteArray(name));
    return object->property(name).toString();
}

bool TLocalizer::WriteText(QObject* object, const QString& property, const QString& text, bool isWindow) {
    // The adapter is asked first; when it reports false, the Qt properties are tried.
    if (adapter_ && adapter_->SetText(object, property, text)) return true;
    if (property == QLatin1String("Hint")) {
        // "short|long": the short part is the tool tip, the long one the status-bar text.
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        // Without a bar both properties get the whole text. Example: "Save|Saves the file" sets
        // toolTip "Save" and statusTip "Saves the file".
        const QString shortHint = bar < 0 ? text : text.left(bar);
        const QString longHint = bar < 0 ? text : text.mid(bar + 1);
        bool done = false;
        if (HasTextProperty(object, "toolTip", true)) done = object->setProperty("toolTip", shortHint);
        // setProperty comes first in the || so it always runs, and done stays true when only the
        // tool tip could be set.
        if (HasTextProperty(object, "statusTip", true)) done = object->setProperty("statusTip", longHint) || done;
        return done;
    }
    // needWritable is true, so read-only properties are never written.
    if (const char* name = QtProperty(object, property, isWindow, true)) return object->setProperty(name, text);
    return false;
}

void TLocalizer::ApplyComponent(QObject* object, const QString& section, bool isWindow) {
    const QString prefix = object->objectName() + QLatin1Char('.');
    for (const char* property : kTextProperties) {
        const QString name = QString::fromLatin1(property);
        // Keys are "<objectName>.<property>" in the window's section, for example "btnOk.Caption".
        // Only the table is read, so defaults never overwrite a window's designed texts.
        const QString text = TableText(section, prefix + name);
        if (text != kMissing) WriteText(object, name, DecodeEscapes(text), isWindow);
    }
    if (!adapter_) return;
    for (const QString& list : adapter_->ListNames(object)) {
        QStringList items = adapter_->List(object, list);
        const qsizetype count = items.size();
        bool changed = false;
        // Ends at the first missing index; the table holds finitely many keys.
        for (qsizetype i = 0;; ++i) {
            // Item keys are "<objectName>.<list><i>", for example "cbUnit.Items0". Table entries
            // replace items by position, further entries are appended, and items beyond the
            // table's count are kept.
            const QString text = TableText(section, prefix + list + QString::number(i));
            if (text == kMissing) break;
            if (i < count)
                items[i] = DecodeEscapes(text);
            else
                items.append(DecodeEscapes(text));
            changed = true;
        }
        // The list is written back only when at least one table entry was found.
        if (changed) adapter_->SetList(object, list, items);
    }
}

void TLocalizer::ExcludeFromHarvest(const QString& section, const QString& component, const QString& property) {
    QString entry = section + QLatin1Char('.') + component;
    if (!property.isEmpty()) entry += QLatin1Char('.') + property;
    // Entries are lower-cased, so exclusions match in any letter case; an empty property excludes
    // the whole component.
    exclusions_.insert(entry.toLower());
}

void TLocalizer::HarvestComponent(QObject* object, const QString& section, bool isWindow) {
    const QString component = section + QLatin1Char('.') + object->objectName();
    // An excluded component is skipped entirely, its item lists included.
    if (exclusions_.contains(component.toLower())) return;
    auto excluded = [&](const QString& property) {
        return exclusions_.contains((component + QLatin1Char('.') + property).toLower());
    };
    const QString prefix = object->objectName() + QLatin1Char('.');
    QSet<QByteArray> taken;
    for (const char* property : kTextProperties) {
        const QString name = QString::fromLatin1(property);
        const std::optional<QString> text = ReadText(object, name, isWindow, taken);
        // Blank and whitespace-only texts are not harvested, nor are excluded properties; a
        // property whose Qt name was already taken is skipped by ReadText.
        if (!text || text->trimmed().isEmpty() || excluded(name)) continue;
        // Harvested texts go into table_ encoded, the same form SetDefault uses for defaults.
        table_.WriteString(section, prefix + name, EncodeEscapes(*text));
        harvestDirty_ = true;
    }
    if (!adapter_) return;
    for (const QString& list : adapter_->ListNames(object)) {
        if (excluded(list)) continue;
        const QStringList items = adapter_->List(object, list);
        // Lists are written whole, empty items included, unlike the single texts above; an empty
        // list marks nothing as dirty.
        for (qsizetype i = 0; i < items.size(); ++i)
            table_.WriteString(section, prefix + list + QString::number(i), EncodeEscapes(items.at(i)));
        harvestDirty_ = harvestDirty_ || !items.isEmpty();
    }
}

// ---------------------------------------------------------------------------------------------
// Harvest file

QString TLocalizer::HarvestFileName() const {
    // An explicitly set name wins; otherwise the program's base name with .txt is used, in the
    // program folder when it is writable, else in the app-data folder.
    if (!harvestFile_.isEmpty()) return harvestFile_;
    const QString name = QFileInfo(ProgramFileName()).completeBaseName() + QStringLiteral(".txt");
    const QString folder = ProgramFolder();
    if (QFileInfo(folder).isWritable()) return QDir(folder).filePath(name);
    return AppDataFolder() + name;
}

bool TLocalizer::WriteHarvestFile() {
    // Returns true without writing outside harvest mode or when nothing was collected since the
    // last write.
    if (!harvest_ || !harvestDirty_) return true;
    // Defaults are written over a copy of the harvested table, so for the same section and key the
    // default text wins.
    TMyMemIniFile merged = table_;
    for (const QString& section : defaults_.ReadSections())
        for (const QString& key : defaults_.ReadSection(section))
            merged.WriteString(section, key, defaults_.ReadString(section, key, QString()));

    const QString path = HarvestFileName();
    TMyMemIniFile file;
    // An earlier harvest file that cannot be read is kept rather than overwritten.
    if (!file.LoadFromWideFile(path)) return false;
    // Merged entries overwrite the same keys in the earlier file, and keys only in the earlier
    // file are kept, so successive harvest runs accumulate.
    for (const QString& section : merged.ReadSections())
        for (const QString& key : merged.ReadSection(section))
            file.WriteString(section, key, merged.ReadString(section, key, QString()));
    if (!file.SaveToFile(path)) return false;
    // Cleared only after a successful save, so a failed write is tried again on the next call.
    harvestDirty_ = false;
    return true;
}
