#pragma once

#include "remote/RemoteServer.h"
#include "tests/remote/PublishedState.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A test with a RemoteServer on a free loopback port that has published the
// state of sample 1 and records the address of every stop it is asked for.
class ServerFixture : public testing::Test {
protected:
    void Start(const RemoteConfig& config) {
        server = std::make_unique<RemoteServer>(config, [this](const QString& address) {
            const QMutexLocker lock(&stopsMutex);
            stops << address;
        });
        QString error;
        ASSERT_TRUE(server->Start(error)) << error.toStdString();
        port = server->Port();
        ASSERT_NE(port, 0);
        server->Publish(StateOfSample(1, 20.5));
    }
    // The addresses of the stops asked for so far, in order.
    QStringList Stops() {
        const QMutexLocker lock(&stopsMutex);
        return stops;
    }

    std::unique_ptr<RemoteServer> server;
    quint16 port = 0;

private:
    QMutex stopsMutex;
    QStringList stops;
};
