#pragma once

#include <QString>

// A self-signed certificate for 127.0.0.1 and its key, made by openssl into
// `cert` and `key`; false when openssl is not installed or fails.
bool MakeCertificate(const QString& cert, const QString& key);
