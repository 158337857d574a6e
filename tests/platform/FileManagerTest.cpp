#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include "platform/FileManager.h"

namespace hx::platform {
namespace {

// What a desktop file manager offers on the session bus, recording what it is asked.
class FileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Each entry is the URI list of one call, in the order the calls arrived.
    QList<QStringList> calls;
public slots:
    void ShowItemProperties(const QStringList& uris, const QString& startupId) {
        (void)startupId;
        calls << uris;
    }
};

// A private session bus for one test.
struct PrivateBus : ::testing::Test {
    // argc, name and argv are declared before app so they are built first; QCoreApplication keeps
    // a reference to argc, which must outlive it.
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
    QProcess daemon;
    QString address;

    void SetUp() override {
        // --print-address=1 writes the bus address as the first line of standard output, which
        // SetUp reads next.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted(10000));
        while (!daemon.canReadLine())
            ASSERT_TRUE(daemon.waitForReadyRead(10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        // Before the first use of the session bus in this process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    void TearDown() override {
        daemon.kill();
        daemon.waitForFinished();
    }
};

TEST_F(PrivateBus, PropertiesGoToTheFileManagerAsOneFileUri) {
    QDBusConnection standInBus = QDBusConnection::connectToBus(address, "standin");
    ASSERT_TRUE(standInBus.isConnected());
    FileManagerStandIn standIn;
    ASSERT_TRUE(standInBus.registerObject("/org/freedesktop/FileManager1", &standIn,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(standInBus.registerService("org.freedesktop.FileManager1"));

    ShowItemProperties("/data/a b/-x \"q\"\nz.txt");
    QElapsedTimer waited;
    waited.start();
    while (standIn.calls.isEmpty() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(standIn.calls.size(), 1);
    // Space, quotes and the newline are percent-encoded, while the leading dash stays as it is.
    EXPECT_EQ(standIn.calls[0], QStringList{"file:///data/a%20b/-x%20%22q%22%0Az.txt"});
}

TEST_F(PrivateBus, WithoutAFileManagerNothingHappens) {
    ShowItemProperties("/data/file.txt");
    EXPECT_TRUE(QDBusConnection::sessionBus().isConnected());
}

TEST(FileManager, WithoutASessionBusNothingHappens) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    ShowItemProperties("/data/file.txt");
}

}  // namespace
}  // namespace hx::platform

#include "FileManagerTest.moc"
