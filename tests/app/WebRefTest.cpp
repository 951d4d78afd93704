// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CWebRef.h"

#include "support/TempDir.h"

#include <QFileInfo>
#include <QtTest>

#include <cstdlib>
#include <string>

Q_DECLARE_METATYPE(std::string)

class WebRefTest : public QObject {
    Q_OBJECT

private slots:
    void commandArguments_data();
    void commandArguments();
    void commandLineLimitRefusesInsteadOfCutting();
    void browserComesFromTheEnvironment();
    void opensWithoutAShell();
};

void WebRefTest::commandArguments_data()
{
    QTest::addColumn<std::string>("templ");
    QTest::addColumn<std::string>("address");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    const std::string url = "https://example.org/a?b=1&c=2";
    const QString qurl = QString::fromStdString(url);
    QTest::newRow("quoted %1") << std::string("firefox \"%1\"") << url << "firefox" << QStringList{qurl};
    QTest::newRow("no %1: appended") << std::string("firefox --new-tab") << url << "firefox"
                                     << QStringList{"--new-tab", qurl};
    QTest::newRow("two %1: first only") << std::string("browser %1 --also=%1") << url << "browser"
                                        << QStringList{qurl, "--also="};
    QTest::newRow("%% and other % signs")
        << std::string("b --p=100%% %s%1") << url << "b" << QStringList{"--p=100%", qurl};
    QTest::newRow("quoted program with blanks")
        << std::string("\"/opt/My Browser/run\" %1") << url << "/opt/My Browser/run" << QStringList{qurl};
    // The address is one argument whatever it holds.
    QTest::newRow("address with blanks and quotes")
        << std::string("open \"%1\"") << std::string("http://x/ \"y\" z") << "open" << QStringList{"http://x/ \"y\" z"};
}

void WebRefTest::commandArguments()
{
    QFETCH(std::string, templ);
    QFETCH(std::string, address);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QString gotProgram;
    QStringList gotArguments;
    QVERIFY(CWebRef(templ).CommandArguments(address.c_str(), gotProgram, gotArguments));
    QCOMPARE(gotProgram, program);
    QCOMPARE(gotArguments, arguments);
}

void WebRefTest::commandLineLimitRefusesInsteadOfCutting()
{
    // "open " and the address make the command line.
    const CWebRef web("open %1");
    QString program;
    QStringList arguments;
    const std::string fits = "http://" + std::string(CWebRef::kMaxCommandLine - 5 - 7, 'a');
    QVERIFY(web.CommandArguments(fits.c_str(), program, arguments));
    QCOMPARE(arguments.front().size(), qsizetype(fits.size()));
    const std::string tooLong = fits + "a";
    QVERIFY(!web.CommandArguments(tooLong.c_str(), program, arguments));
    QVERIFY(program.isEmpty() && arguments.isEmpty());
    QVERIFY(!web.OpenUrl(tooLong.c_str()));
    // A template that is nothing but the address would run the address.
    QVERIFY(!CWebRef("%1").CommandArguments("http://x/", program, arguments));
    QVERIFY(!CWebRef("x").OpenUrl(""));
}

void WebRefTest::browserComesFromTheEnvironment()
{
    const QByteArray old = qgetenv("BROWSER");
    // The first of the listed browsers; "%s" of the $BROWSER convention
    // vanishes and the address goes last.
    qputenv("BROWSER", "firefox %s:chromium");
    QString program;
    QStringList arguments;
    QVERIFY(CWebRef().CommandArguments("http://x/", program, arguments));
    QCOMPARE(program, QString("firefox"));
    QCOMPARE(arguments, QStringList{"http://x/"});
    // None: no command of its own (the desktop opens the page).
    qunsetenv("BROWSER");
    QVERIFY(!CWebRef().CommandArguments("http://x/", program, arguments));
    if (!old.isNull())
        qputenv("BROWSER", old);
}

void WebRefTest::opensWithoutAShell()
{
    // touch creates a file named exactly as the address: through a shell
    // the blank and the ";" would have made two files and a command.
    TempDir dir;
    const std::string address = dir / "page one;x";
    QVERIFY(CWebRef("touch %1").OpenUrl(address.c_str()));
    QTRY_VERIFY(QFileInfo::exists(QString::fromStdString(address)));
    QVERIFY(!QFileInfo::exists(QString::fromStdString(dir / "page")));
}

QTEST_MAIN(WebRefTest)
#include "WebRefTest.moc"
