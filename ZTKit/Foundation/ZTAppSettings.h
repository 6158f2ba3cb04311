#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Deployment settings: values that have a production default but that a
// deployment or a test may change. They live in the user defaults under the
// group "Settings"; each accessor names its key and its default.
namespace ZTAppSettings {

// AES-128 material of files and stored passwords; the defaults keep files
// written by every earlier installation readable.
QByteArray aesKey();
QByteArray aesIV();

// Multiplies every protocol time-out. Production never sets it; tests shrink
// waits with it. Always above 0.
double protocolTimeScale();

// The base port of a server's services on its local address (3001: fax upload
// on 3002, commands on 3007, ...). Tests point it at their own server.
quint16 localServicePortBase();

QString stringValue(const QString &key, const QString &defaultValue);
int intValue(const QString &key, int defaultValue);
void setValue(const QString &key, const QVariant &value);

} // namespace ZTAppSettings
