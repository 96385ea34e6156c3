#pragma once

#include <QWidget>
#include <gtest/gtest.h>

// A dialog's component by object name; a missing one fails the test and gives null.
template <class T> T* Child(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}
