#pragma once

#include "base/TLocalizer.h"

// Lets the localizer reach widget texts that are no Qt properties: the items of combo boxes, list
// widgets and radio groups ("Items"), the tab texts of tab bars and tab widgets ("Tabs"), and the
// caption of a tab page (its tab's text). Dialogs and main windows inside a window are windows of
// their own; pop-up menus and floating tool windows belong to the window that holds them.
class LocalizerAdapter : public ITranslationAdapter {
public:
    bool IsWindow(const QObject* object) const override;
    std::optional<QString> Text(const QObject* object, const QString& property) const override;
    bool SetText(QObject* object, const QString& property, const QString& text) override;
    QStringList ListNames(const QObject* object) const override;
    QStringList List(const QObject* object, const QString& name) const override;
    // Replaces the texts of existing items and appends the rest (a tab widget appends no pages).
    void SetList(QObject* object, const QString& name, const QStringList& items) override;
};

// Installs one adapter in the program's localizer (repeated calls do nothing more).
void InstallLocalizerAdapter();
