/*
 * Works out from the arguments and the environment whether a window could open, without touching
 * Qt's GUI classes. Problem takes the requested platform from Platform, then sets it against the
 * display variables; an empty platform is content with either of them.
 */
#include "app/DisplayCheck.h"

namespace display_check {
namespace {

// "-platform NAME" or "-platform=NAME" among the arguments, else QT_QPA_PLATFORM.
QString Platform(const QStringList& arguments, const QProcessEnvironment& environment) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if ((word == QLatin1String("-platform") || word == QLatin1String("--platform")) &&
            i + 1 < arguments.size())
            return arguments[i + 1];
        for (const char* prefix : {"-platform=", "--platform="}) {
            // "-platform=xcb" starts with a prefix of 10 characters, so mid(10) gives "xcb". The
            // first match among the arguments wins over later ones and over the environment.
            if (word.startsWith(QLatin1String(prefix)))
                return word.mid(qsizetype(qstrlen(prefix)));
        }
    }
    return environment.value(QStringLiteral("QT_QPA_PLATFORM"));
}

bool IsSet(const QProcessEnvironment& environment, const char* variable) {
    return !environment.value(QLatin1String(variable)).isEmpty();
}

}  // namespace

QString Problem(const QStringList& arguments, const QProcessEnvironment& environment) {
    // "xcb:arguments", "wayland;xcb": the first platform named decides.
    const QString platform = Platform(arguments, environment)
                                 .section(QLatin1Char(';'), 0, 0)
                                 .section(QLatin1Char(':'), 0, 0);
    const bool x11 = IsSet(environment, "DISPLAY");
    const bool wayland = IsSet(environment, "WAYLAND_DISPLAY");
    bool found = x11 || wayland;
    // A named platform needs its own variable: with only WAYLAND_DISPLAY set, "xcb" turns found
    // back to false.
    if (platform == QLatin1String("xcb"))
        found = x11;
    else if (platform.startsWith(QLatin1String("wayland")))
        found = wayland;
    else if (!platform.isEmpty())
        found = true;  // offscreen, minimal, vnc, linuxfb, eglfs: no display needed
    if (found)
        return {};
    return QStringLiteral(
        "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (run it "
        "in a desktop session, or with QT_QPA_PLATFORM=offscreen)");
}

}  // namespace display_check
