#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"
#include "data/Formularios.h"

#include <QString>
#include <QVariant>

namespace prescriptions
{

// What the designer stores for one user: the common values and those of the
// sheet kind chosen. A null line is stored as NULL.
struct DisenoGuardar {
    QString usuario;
    // The account's row as read at sign-in (data::cuentaSesion()).
    data::FilaRetenida cuenta{QStringLiteral("Usuarios")};
    bool incluirNoId = false;
    QString formatoFecha;
    QString fuentePaciente;
    QString tamanoPaciente;
    QString fuentePresc;
    QString tamanoPresc;
    bool computador = true;
    // Computer-printed sheet.
    QString lineas[5];
    QString fuenteLinea1;
    QString tamanoLinea1;
    QString fuenteLineas;
    QString tamanoLineas;
    // Pre-printed sheet: orientation, then date left/top, patient left/top,
    // text left/top/width/height.
    QString orientacion;
    QString posiciones[8];
};

// The user's row: `encontrado` false when the user has none. A failure of the
// store (or a row the reader cannot take) comes back in `error`.
bool leerDiseno(const QString &cadena, const QString &usuario, data::FormularioRegistro *registro,
                bool *encontrado, data::ErrorBd *error);

// One statement that inserts the user's row or, when there is one, rewrites
// its common columns and those of the chosen kind; the other kind's columns
// keep what they hold.
QString sqlGuardarDiseno(bool computador);
bool guardarDiseno(const QString &cadena, const DisenoGuardar &diseno, data::ErrorBd *error);

} // namespace prescriptions
