#pragma once

#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "controls/TMMWindow.h"
#include "document/TEinzelEtikett.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TMaster.h"
#include "figures/TRechteck.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The main window and its document windows, without a person: questions are answered by the
// recording prompt, file dialogs are skipped through SaveTo and OpenFile.
class MasterWindowTest : public ::testing::Test {
protected:
    void SetUp() override { master = std::make_unique<TMaster>(); }
    void TearDown() override {
        if (!master) return;
        // Nothing is asked while closing: every document is unmodified or answered No.
        prompt.answer = false;
        for (TChild* child : master->Children())
            child->SetModified(false);
        master.reset();
    }
    bool Enabled(const char* name) {
        master->RefreshNow();
        QAction* a = master->Action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a && a->isEnabled();
    }
    // Commands run as the menu would run them: only when enabled.
    void Trigger(const char* name) {
        master->RefreshNow();
        master->Action(QString::fromLatin1(name))->trigger();
    }
    TEinzelEtikett& Design() { return *master->ActiveChild()->CurrentDesign(); }
    void AddBox(double x = 20, double y = 15) {
        Design().AddFigure(MakeFigure<TRechteck>(&master->ActiveChild()->Document(), x, y, 20, 10), true);
    }

    ScopedSettingsFolder settings;
    RecordingPrompt prompt;
    QTemporaryDir dir;
    std::unique_ptr<TMaster> master;
};

// The same window shown and active, so that keys reach it as a person's do: through the shortcuts
// of the menus first, then the widget with the focus.
class ShownMasterTest : public MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        master->resize(1000, 700);
        master->show();
        master->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(master.get()));
    }
    // A key typed where the keyboard is.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    QWidget* ViewOf(TChild* child) { return &child->View()->MMWin(); }
};
