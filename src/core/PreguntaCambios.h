#pragma once

#include "core/Textos.h"

#include <QString>

#include <functional>

class QWidget;

namespace core
{

// What the save asked for on leaving came to.
enum class ResultadoGuardar {
    Guardado,
    NoGuardado, // failed: the question says the information was not saved, when the save
                // itself showed no message
    Detenido,   // stopped before saving; the form has told the user, or had nothing to say
};

// The question a record window asks before it closes or moves on with
// unsaved changes: "Sí" saves through `guardar` (a failed save says so, and
// the window stays), "No" drops the changes through `descartar`, "Cancelar"
// keeps the window. True when the caller may go on. One message says why a
// save stopped: the save's own, or else the failure text.
bool confirmarSalidaConCambios(QWidget *padre, const std::function<ResultadoGuardar()> &guardar,
                               const std::function<void()> &descartar,
                               const QString &pregunta = QString::fromUtf8(kCambiosSinGuardar));

// The same for a save that either works or fails.
bool confirmarSalidaConCambios(QWidget *padre, const std::function<bool()> &guardar,
                               const std::function<void()> &descartar,
                               const QString &pregunta = QString::fromUtf8(kCambiosSinGuardar));

} // namespace core
