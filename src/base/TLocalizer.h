#pragma once

#include "base/TMyMemIniFile.h"

#include <QHash>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Looked-up texts of the user interface. Messages built in code are keys of section "Default".

// The text of a key of section "Default".
QString LocText(const QString& key);
// That text used as a format string (see DelphiFormat); the unformatted text when the arguments
// do not fit it.
QString LocFormat(const QString& key, const QVariantList& args);
// The text of a key in the given section.
QString LocSectionText(const QString& section, const QString& key);
// Registers a built-in default text.
void SetDefaultText(const QString& key, const QString& text);
void SetSectionDefaultText(const QString& section, const QString& key, const QString& text);
// The text of a key in the given section, or the fallback when no table has the key.
QString LocSectionTextOr(const QString& section, const QString& key, const QString& fallback);
// How a text of the shipped label stock is shown (a stock's name or description, the name of a
// special area, the built-in fields of a new design): its translation in section "Template" of the
// language table, keyed by the text itself, else the text as it is. Files keep the stored text,
// which also selects the stock kind.
QString LocTemplateText(const QString& text);

// One of the languages the program knows. The index is the language's number everywhere
// (settings value "Sprache", menu item tag, table name 100 + index).
struct LanguageInfo {
    int index;
    const char* code;      // three letters, used in error texts and manual file names
    int primaryLanguageId; // the Windows primary language ID, the key of the start-up choice
    int resource;          // 100 + index: the table is ":/lang/<resource>.ini"
    const char* name;      // English name
    const char* menuItem;  // objectName of the language menu entry
    const char* ownName;   // the name in the language itself (UTF-8), as the language menu shows it
};
std::span<const LanguageInfo> Languages();

// Hooks of a window that the localizer translates (implemented by TLocalizerForm).
class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    // Before the table is applied, when the window is built.
    virtual void BeforeTranslate() {}
    // After every translation: sets texts the table cannot reach.
    virtual void AfterTranslate() {}
};

// The localizer knows Qt objects only by their properties; the user-interface layer registers this
// to reach widget texts that are no properties (list items, tab texts) and to tell windows apart.
class ITranslationAdapter {
public:
    virtual ~ITranslationAdapter() = default;
    // True when the object is a window of its own, translated with its own section.
    virtual bool IsWindow(const QObject* object) const = 0;
    // A text the property mapping does not reach ("Caption" of a tab page is its tab's text).
    virtual std::optional<QString> Text(const QObject* object, const QString& property) const = 0;
    // Sets such a text; false when the adapter does not handle it.
    virtual bool SetText(QObject* object, const QString& property, const QString& text) = 0;
    // The string-list properties of the object by their names in the tables ("Items", "Tabs").
    virtual QStringList ListNames(const QObject* object) const = 0;
    virtual QStringList List(const QObject* object, const QString& name) const = 0;
    virtual void SetList(QObject* object, const QString& name, const QStringList& items) = 0;
};

// The program-wide keeper of texts: the table of the current language, the built-in defaults
// (German), and the windows to re-translate when the language changes.
//
// Windows are translated by the objectName of their components: key "<name>.<Property>" in the
// section named by the window's class (or its dynamic property "localizerSection"). The table's
// property names map to Qt properties: "Caption" is the windowTitle of the window itself, else
// `text`, else `title`; "Hint" is toolTip, the part after "|" statusTip; "Text" is `text`; "Title"
// is `title`, else windowTitle of a window.
class TLocalizer {
public:
    static constexpr int kLanguageCount = 22;
    static constexpr int kGerman = 0, kEnglish = 1;
    static constexpr quint32 kAllLanguages = 0x3FFFFF;
    // The languages this edition offers: German, English, French, Italian and Dutch.
    static constexpr quint32 kShippedLanguages = 0x20F;
    // The value a lookup yields for a key no table holds.
    static const QString kNoDefault;

    // The one localizer of the program, created on first use.
    static TLocalizer& Instance();

    // Registers the built-in defaults and reads "/RESWRITE" from the command line.
    TLocalizer();
    // Writes the harvest file when texts were harvested since the last write.
    ~TLocalizer();
    TLocalizer(const TLocalizer&) = delete;
    TLocalizer& operator=(const TLocalizer&) = delete;

    // The text of a key: from the language table, else the defaults, else kNoDefault; escapes decoded.
    QString GetText(const QString& section, const QString& key) const;
    // The same with another fallback than kNoDefault for a key that no table holds.
    QString GetTextOr(const QString& section, const QString& key, const QString& fallback) const;
    // Registers a built-in default (line breaks stored as escapes).
    void SetDefault(const QString& section, const QString& key, const QString& text);

    // Loads the table of a language and re-translates every registered window. Refuses with a
    // message in harvest mode or when the language is not available; raises AppError when the
    // table cannot be read (the previous language then stays in force).
    void SetLanguage(int index);
    // The language at start: the stored "Sprache", else the one of the user's locale.
    void ChooseStartLanguage();
    // The locale the start-up choice uses (the system locale unless set).
    void SetUserLocale(const QLocale& locale) { userLocale_ = locale; }
    // Narrows the offered languages (bit i for index i); chooses again when the current one is gone.
    void SetLanguageMask(quint32 mask);
    quint32 LanguageMask() const { return mask_; }
    bool IsLanguageAvailable(int index) const;
    // The index of the current language (0 before any table is loaded).
    int Language() const { return language_; }
    // True once a language table is loaded.
    bool HasTable() const { return hasTable_; }
    QString LanguageCode() const { return LanguageCode(language_); }
    static QString LanguageCode(int index);
    // The start page of the manual in the language, "<shared data>/manual/<code>/index.html";
    // empty when that manual is not installed.
    static QString ManualFileName(int index);

    // The folder the tables are read from, ":/lang/" by default (tests use a folder of their own).
    void SetTableFolder(const QString& folder);
    QString TablePath(int index) const;

    // Translates a window (or, in harvest mode, copies its texts into the language table).
    void TranslateForm(QObject* window);
    // Translates a new window (BeforeTranslate, translation, AfterTranslate) and keeps it for
    // re-translation until it is destroyed or unregistered.
    void RegisterWindow(QObject* window, ITranslatable* hooks = nullptr);
    void UnregisterWindow(QObject* window);
    void SetTranslationAdapter(ITranslationAdapter* adapter) { adapter_ = adapter; }
    ITranslationAdapter* TranslationAdapter() const { return adapter_; }
    // The section of a window: its "localizerSection" property, else its class name.
    static QString SectionOf(const QObject* window);

    // Text-harvest mode: windows are collected instead of translated.
    bool HarvestMode() const { return harvest_; }
    void SetHarvestMode(bool on) { harvest_ = on; }
    // Leaves out "Section.Component" (empty property) or "Section.Component.Property".
    void ExcludeFromHarvest(const QString& section, const QString& component, const QString& property = {});
    // Named like the executable with ".txt", in the program folder, or in the data folder when the
    // program folder cannot be written.
    QString HarvestFileName() const;
    void SetHarvestFileName(const QString& path) { harvestFile_ = path; }
    // Merges the defaults and the harvested texts into the harvest file. True when written (or
    // nothing to write); false when the file could not be read or written.
    bool WriteHarvestFile();

    // 16 × 16 glyphs of the bold, italic and underline buttons in the current language (null
    // images when no QGuiApplication exists).
    QImage BoldGlyph() const { return Glyph(0); }
    QImage ItalicGlyph() const { return Glyph(1); }
    QImage UnderlineGlyph() const { return Glyph(2); }

    // Texts of message-box titles and buttons and of shortcut key names ("IDS_mbYes", "XSmkcCtrl"),
    // refreshed after every language load; empty for other keys.
    QString PlatformText(const QString& key) const { return platformTexts_.value(key); }
    static const QStringList& PlatformTextKeys();

    static QString DecodeEscapes(QString text);
    static QString EncodeEscapes(QString text);
    // The Windows primary language ID of a locale; none for languages without one in the table.
    static std::optional<int> PrimaryLanguageId(const QLocale& locale);

private:
    struct Registered {
        QPointer<QObject> window;
        ITranslatable* hooks;
    };

    QImage Glyph(int which) const;
    void RefreshPlatformTexts();
    ITranslatable* HooksOf(const QObject* window) const;
    void ApplyWindow(QObject* window, bool harvest);
    void ApplyComponent(QObject* object, const QString& section, bool isWindow);
    void HarvestComponent(QObject* object, const QString& section, bool isWindow);
    bool IsWindow(const QObject* object) const;
    std::optional<QString> ReadText(const QObject* object, const QString& property, bool isWindow,
                                    QSet<QByteArray>& taken) const;
    bool WriteText(QObject* object, const QString& property, const QString& text, bool isWindow);
    QString TableText(const QString& section, const QString& key) const;

    TMyMemIniFile table_;
    TMyMemIniFile defaults_;
    int language_ = 0;
    bool hasTable_ = false;
    quint32 mask_ = kAllLanguages;
    QString tableFolder_ = QStringLiteral(":/lang/");
    std::optional<QLocale> userLocale_;
    QString section_;
    bool harvest_ = false;
    bool harvestDirty_ = false;
    QString harvestFile_;
    QSet<QString> exclusions_; // lower case
    QHash<QString, QString> platformTexts_;
    mutable QHash<int, std::vector<QImage>> glyphCache_;
    std::vector<Registered> windows_;
    ITranslationAdapter* adapter_ = nullptr;
    std::unique_ptr<QObject> context_; // receives the destroyed signals of registered windows
};
