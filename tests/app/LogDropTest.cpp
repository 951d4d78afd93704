// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogDrop.h"

#include <QMimeData>
#include <QUrl>
#include <QtTest>

// Checks that LogDrop::FromMime accepts dropped MIME data only when it holds exactly one local
// file with a log extension, and that it then fills the drop's path and filter index. The data
// rows pair URL lists with the expected path and index, and the test builds QMimeData from each
// row. Extensions match in any case, so "LOG.ADI" and "log.Adif" both give index 3.
class LogDropTest : public QObject {
    Q_OBJECT

private slots:
    void fromMime_data();
    void fromMime();
};

void LogDropTest::fromMime_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("filterIndex");

    // Makes local-file URLs from UTF-8 text, so the blank and Japanese folder name in the HAMLOG
    // row reach FromMime intact.
    const auto file = [](const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); };
    QTest::newRow("TARNO log") << QList<QUrl>{file("/home/u/logs/aug.lgd")} << "/home/u/logs/aug.lgd" << 2;
    QTest::newRow("ADIF in capitals") << QList<QUrl>{file("/tmp/LOG.ADI")} << "/tmp/LOG.ADI" << 3;
    QTest::newRow("ADIF, long extension") << QList<QUrl>{file("/tmp/log.Adif")} << "/tmp/log.Adif" << 3;
    QTest::newRow("ADIF XML") << QList<QUrl>{file("/tmp/log.Adx")} << "/tmp/log.Adx" << 3;
    QTest::newRow("LOG200") << QList<QUrl>{file("/tmp/a.l2")} << "/tmp/a.l2" << 4;
    QTest::newRow("Turbo HAMLOG, blank and Japanese in the path")
        << QList<QUrl>{file("/tmp/ハム ログ/HAMLOG.DBS")} << QString::fromUtf8("/tmp/ハム ログ/HAMLOG.DBS") << 5;
    // For a rejected drop, the test expects an empty path and a filter index of 0.
    QTest::newRow("other extension") << QList<QUrl>{file("/tmp/notes.txt")} << QString() << 0;
    QTest::newRow("no extension") << QList<QUrl>{file("/tmp/lgd")} << QString() << 0;
    QTest::newRow("two logs") << QList<QUrl>{file("/tmp/a.lgd"), file("/tmp/b.lgd")} << QString() << 0;
    // A file name with a log extension is refused when it is not a local file.
    QTest::newRow("web address") << QList<QUrl>{QUrl("https://example.org/a.lgd")} << QString() << 0;
    QTest::newRow("no file") << QList<QUrl>{} << QString() << 0;
}

void LogDropTest::fromMime()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, path);
    QFETCH(int, filterIndex);
    QMimeData mime;
    if (!urls.isEmpty())
        mime.setUrls(urls);
    else
        mime.setText("/tmp/a.lgd"); // a text that names a file is no file
    LogDrop drop;
    // FromMime's result must be true exactly when the row expects a path.
    QCOMPARE(LogDrop::FromMime(&mime, drop), !path.isEmpty());
    QCOMPARE(drop.path, path);
    QCOMPARE(drop.filterIndex, filterIndex);
}

QTEST_MAIN(LogDropTest)
#include "LogDropTest.moc"
