#pragma once

#include <QDate>
#include <QTextBrowser>
#include <functional>

// The help pane: a browser over the program's help pages in the current language (the German ones
// when a language has none), with the tips to step through. A link starting with "intern" opens
// the manual, a web address opens in the desktop's browser, "redir.htm?dir=next&n=3" steps from
// tip 3 to the next of the twelve, wrapping around.
class THelpPane : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int kTipCount = 12;

    explicit THelpPane(QWidget* parent = nullptr);

    void ShowHome();
    void ShowTip(int number);
    // The page shown for a link, or none for links that leave the pane.
    static QUrl PageOf(const QUrl& link, const QString& languageCode);
    // The tip page to show at the start-up with the given count of starts: none (0) except at
    // every tenth start from the fifth on; between 1 October and 22 December the seasonal page 12,
    // otherwise one of pages 2 to 11 picked by random (a number 0..9).
    static int TipForStart(int starts, const QDate& today, int random);
    // The help folder of a language: ":/help/<code>/" when it exists, else the German one.
    static QString Folder(const QString& languageCode);

    std::function<void()> OnManual;

private:
    void Follow(const QUrl& link);
};
