// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: an error escaping an event handler is shown in
// an error box and the program goes on.
#include "app/VelkoraApplication.h"
#include "support/RecordedMessages.h"

#include <QEvent>
#include <QtTest>

#include <stdexcept>

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Disk full");
        return QObject::event(e);
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void errorInAnEventIsShownAndTheLoopGoesOn()
    {
        RecordedMessages boxes;
        Throwing target;
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&target, &first);
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(boxes.Count(), 2u);
        QCOMPARE(boxes[0].kind, MbError);
        QCOMPARE(boxes[0].text, std::string("Disk full"));
        QCOMPARE(boxes[1].text, std::string("Disk full"));
    }
};

// The program's own application object, not the one QTEST_MAIN would make.
int main(int argc, char** argv)
{
    VelkoraApplication app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
