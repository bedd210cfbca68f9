#pragma once

#include <QObject>
#include <QVariant>

namespace ui
{

// Dynamic property holding a control's VB-style Tag text.
inline constexpr const char *kTag = "Tag";

// Dynamic property of a field's title: the field must be filled. Windows
// paint such titles apart and refuse to accept with the field empty.
inline constexpr const char *kRequerido = "requerido";

inline void marcarRequerido(QObject *titulo, bool requerido)
{
    if (titulo)
        titulo->setProperty(kRequerido, requerido);
}

inline bool esRequerido(const QObject *titulo)
{
    return titulo && titulo->property(kRequerido).toBool();
}

} // namespace ui
