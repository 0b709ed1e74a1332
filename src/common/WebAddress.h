#pragma once

#include <QString>
#include <QUrl>

// Addresses from the server or from a page are opened only when they are
// http or https web addresses with a host.
inline bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

inline bool IsWebAddress(const QString& address)
{
    return IsWebAddress(QUrl(address));
}
