#pragma once

#include <QString>

// The names the parameter, graph and column tables start with ("Время",
// "Тбак", ...) are stored, logged and matched in Russian. Where the interface
// shows one that is still its slot's default, it speaks the interface's
// language; a name the operator typed is shown as typed.
namespace default_names {

// `stored` as the interface shows it, given the default `shipped` of its slot:
// the translation of the default while the two are equal, else `stored`.
QString Shown(const QString& stored, const QString& shipped);

}  // namespace default_names
