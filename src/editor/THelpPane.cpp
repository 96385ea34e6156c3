/*
 * Drives the help browser. Pages live in the resource folder of the localizer's current language,
 * falling back to the German folder. With link opening turned off, every clicked link goes through
 * Follow, which sends it to the manual callback, to the desktop's browser, or through PageOf back
 * into the pane.
 */
#include "editor/THelpPane.h"

#include "base/TLocalizer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrlQuery>

namespace {

QString CurrentCode() {
    const int language = TLocalizer::Instance().Language();
    for (const LanguageInfo& info : Languages())
        if (info.index == language) return QString::fromLatin1(info.code);
    // Used when the localizer's language index matches no entry of Languages.
    return QStringLiteral("deu");
}

QUrl Page(const QString& code, const QString& name) {
    // The "qrc" scheme joined to ":/help/deu/" gives "qrc:/help/deu/…".
    return QUrl(QStringLiteral("qrc") + THelpPane::Folder(code) + name);
}

} // namespace

THelpPane::THelpPane(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("panHTMLView"));
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpPane::Follow);
}

QString THelpPane::Folder(const QString& languageCode) {
    const QString folder = QStringLiteral(":/help/") + languageCode + u'/';
    // A folder counts only when it contains index.htm.
    return QFileInfo::exists(folder + QStringLiteral("index.htm")) ? folder : QStringLiteral(":/help/deu/");
}

void THelpPane::ShowHome() {
    setSource(Page(CurrentCode(), QStringLiteral("index.htm")));
}

void THelpPane::ShowTip(int number) {
    setSource(Page(CurrentCode(), QStringLiteral("w%1.htm").arg(number)));
}

QUrl THelpPane::PageOf(const QUrl& link, const QString& languageCode) {
    const QString name = link.fileName();
    if (name.compare(QLatin1String("redir.htm"), Qt::CaseInsensitive) == 0) {
        const QUrlQuery query(link);
        bool ok = false;
        int n = query.queryItemValue(QStringLiteral("n")).toInt(&ok);
        // A missing or out-of-range n starts from tip 1.
        if (!ok || n < 1 || n > kTipCount) n = 1;
        const bool back = query.queryItemValue(QStringLiteral("dir")) == QLatin1String("prev");
        // Steps with wrap-around: next from 12 gives 12 % 12 + 1 = 1; prev from 1 gives (1 + 10) %
        // 12 + 1 = 12; prev from 3 gives 2.
        n = back ? (n + kTipCount - 2) % kTipCount + 1 : n % kTipCount + 1;
        return Page(languageCode, QStringLiteral("w%1.htm").arg(n));
    }
    // Any other link gives an invalid URL, which Follow ignores.
    if (link.isRelative() && !name.isEmpty()) return Page(languageCode, name);
    return QUrl();
}

int THelpPane::TipForStart(int starts, const QDate& today, int random) {
    // Starts 5, 15 and 25 give a tip, while 10 gives none; a negative count leaves a negative
    // remainder and so never gives a tip.
    if (starts % 10 != 5) return 0;
    // Both limiting dates are included.
    if (today >= QDate(today.year(), 10, 1) && today <= QDate(today.year(), 12, 22)) return kTipCount;
    // abs keeps a negative random number in range, so the result is 2 to 11.
    return 2 + std::abs(random) % 10;
}

void THelpPane::Follow(const QUrl& link) {
    const QString text = link.toString();
    // Checked before the scheme and without regard to case.
    if (text.startsWith(QLatin1String("intern"), Qt::CaseInsensitive)) {
        if (OnManual) OnManual();
        return;
    }
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(link);
        return;
    }
    const QUrl page = PageOf(link, CurrentCode());
    if (page.isValid()) setSource(page);
}
