#pragma once

#include "base/TLocalizer.h"
#include "controls/LocalizerAdapter.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

// Base of the program's windows: translated by the localizer once built and again on every
// language change. A derived window builds its components (with their objectNames) and then calls
// Localize() at the end of its constructor; a window that does not is localized when it is first
// polished, before it is shown.
template <class Base> class TLocalizerWindow : public Base, public ITranslatable {
public:
    using Base::Base;
    ~TLocalizerWindow() override {
        if (localized_) TLocalizer::Instance().UnregisterWindow(this);
    }

    // Registers a default text in the window's section; with one argument the key is the text.
    void FormDefaultText(const QString& key, const QString& text) {
        TLocalizer::Instance().SetDefault(TLocalizer::SectionOf(this), key, text);
    }
    void FormDefaultText(const QString& key) { FormDefaultText(key, key); }
    // The text of a key in the window's section.
    QString FormText(const QString& key) const {
        return TLocalizer::Instance().GetText(TLocalizer::SectionOf(this), key);
    }

protected:
    void Localize() {
        InstallLocalizerAdapter();
        localized_ = true;
        TLocalizer::Instance().RegisterWindow(this, this);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Polish && !localized_) Localize();
        return Base::event(e);
    }

private:
    bool localized_ = false;
};

class TLocalizerForm : public TLocalizerWindow<QWidget> {
    Q_OBJECT
public:
    using TLocalizerWindow::TLocalizerWindow;
};

using TLocalizerDialog = TLocalizerWindow<QDialog>;
using TLocalizerMainWindow = TLocalizerWindow<QMainWindow>;
