/*
 * Tells whether the patient a window holds is still the same stored row, by number and name
 * together. filaPaciente builds that pair; esPaciente compares it with a row already read,
 * leerPaciente looks it up on the caller's connection, and pacienteGuardado does so on one of its
 * own.
 */
#include "core/PacienteGuardado.h"

#include <QSqlField>
#include <QSqlRecord>

namespace core
{

data::FilaRetenida filaPaciente(const QString &noHistoria, const QString &nombre)
{
    return data::FilaRetenida(QStringLiteral("Pacientes"))
        .con(QStringLiteral("NoHistoria"), noHistoria)
        .con(QStringLiteral("Nombre"), nombre);
}

bool esPaciente(const QString &noHistoriaFila, const QString &nombreFila, const QString &noHistoria,
                const QString &nombre)
{
    // The loose values become a record under the column names filaPaciente uses, so both overloads
    // end in one comparison; indexes 0 and 1 follow the append order.
    QSqlRecord fila;
    fila.append(QSqlField(QStringLiteral("NoHistoria"), QMetaType(QMetaType::QString)));
    fila.append(QSqlField(QStringLiteral("Nombre"), QMetaType(QMetaType::QString)));
    fila.setValue(0, noHistoriaFila);
    fila.setValue(1, nombreFila);
    return esPaciente(fila, noHistoria, nombre);
}

bool esPaciente(const QSqlRecord &fila, const QString &noHistoria, const QString &nombre)
{
    return filaPaciente(noHistoria, nombre).es(fila);
}

data::ResultadoBd leerPaciente(data::Conexion &c, const QString &noHistoria, const QString &nombre,
                               bool reservar)
{
    // A patient held without a name (a caller that knows only the number)
    // is held by its number alone.
    const data::FilaRetenida fila = nombre.isEmpty()
                                        ? data::FilaRetenida(QStringLiteral("Pacientes"))
                                              .con(QStringLiteral("NoHistoria"), noHistoria)
                                        : filaPaciente(noHistoria, nombre);
    data::ResultadoBd r = fila.leer(c, QStringLiteral("NoHistoria, Nombre"), reservar);
    // The number goes into the error detail so that a failed read tells which patient it was
    // about.
    if (!r.ok)
        r.error.detalle += QStringLiteral(" [NoHistoria ") + noHistoria + QLatin1Char(']');
    return r;
}

bool pacienteGuardado(const QString &cadena, const QString &noHistoria, const QString &nombre)
{
    data::Conexion c(cadena);
    if (!c.abierta())
        return true;
    const data::ResultadoBd r = leerPaciente(c, noHistoria, nombre);
    // A read that succeeds without finding a row is the one case that gives false.
    return !r.ok || !r.vacio();
}

} // namespace core
