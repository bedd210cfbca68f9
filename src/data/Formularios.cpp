/*
 * Reads a user's row of Formularios into a FormularioRegistro. sqlFormulario() gives the
 * statement, and leerFormulario() copies the resulting row, finding each column by name, so the
 * order of the columns in the table does not matter. The names carry "ñ" where the fields have
 * "n", so this source must stay in UTF-8 for them to match.
 */
#include "data/Formularios.h"

#include <QSqlRecord>
#include <QVariant>

namespace data
{

QString sqlFormulario()
{
    return "SELECT * FROM Formularios WHERE Usuario = ?";
}

// On false `r` may be partly filled: the columns found are copied, and a missing one leaves its
// field as it was.
bool leerFormulario(const QSqlRecord &fila, FormularioRegistro *r, QString *motivo)
{
    bool completo = true;
    auto texto = [&](const QString &columna, QString *destino) {
        const int i = fila.indexOf(columna);
        if (i < 0) {
            // `completo` is still true only at the first missing column, so `motivo` names that
            // one and later ones do not replace it.
            if (completo && motivo)
                *motivo = QString("Falta la columna %1 en Formularios").arg(columna);
            completo = false;
            return;
        }
        const QVariant v = fila.value(i);
        *destino = v.isNull() ? QString() : v.toString();
    };
    texto("Usuario", &r->Usuario);
    texto("TipoFormulario", &r->TipoFormulario);
    // The array counts from 0 and the columns from 1: index 4 reads DiseñoALinea5.
    for (int i = 0; i < 5; ++i)
        texto(QString("DiseñoALinea%1").arg(i + 1), &r->DisenoALinea[i]);
    texto("DiseñoAFuenteLinea1", &r->DisenoAFuenteLinea1);
    texto("DiseñoAFuenteTamañoLinea1", &r->DisenoAFuenteTamanoLinea1);
    texto("DiseñoAFuenteLineas", &r->DisenoAFuenteLineas);
    texto("DiseñoAFuenteTamañoLineas", &r->DisenoAFuenteTamanoLineas);
    texto("DiseñoBOrientacion", &r->DisenoBOrientacion);
    texto("DiseñoBFechaLeft", &r->DisenoBFechaLeft);
    texto("DiseñoBFechaTop", &r->DisenoBFechaTop);
    texto("DiseñoBPacienteLeft", &r->DisenoBPacienteLeft);
    texto("DiseñoBPacienteTop", &r->DisenoBPacienteTop);
    texto("DiseñoBPrescripcionLeft", &r->DisenoBPrescripcionLeft);
    texto("DiseñoBPrescripcionTop", &r->DisenoBPrescripcionTop);
    texto("DiseñoBPrescripcionWidth", &r->DisenoBPrescripcionWidth);
    texto("DiseñoBPrescripcionHeight", &r->DisenoBPrescripcionHeight);
    texto("DiseñoFuentePaciente", &r->DisenoFuentePaciente);
    texto("DiseñoFuenteTamañoPaciente", &r->DisenoFuenteTamanoPaciente);
    texto("DiseñoFuentePresc", &r->DisenoFuentePresc);
    texto("DiseñoFuenteTamañoPresc", &r->DisenoFuenteTamanoPresc);
    texto("OpcionFormatoFecha", &r->OpcionFormatoFecha);
    const int i = fila.indexOf("OpcionIncluirNoIDPaciente");
    if (i < 0) {
        if (completo && motivo)
            *motivo = "Falta la columna OpcionIncluirNoIDPaciente en Formularios";
        return false;
    }
    // Booleans come back as 0/1 from SQLite and true/false from PostgreSQL.
    const QVariant v = fila.value(i);
    // The text "true" gives 0 from toInt(), so it is tested apart; a 1 passes by the second test,
    // and NULL counts as false.
    r->OpcionIncluirNoIDPaciente = !v.isNull() && (v.toString() == "true" || v.toInt() != 0);
    return completo;
}

} // namespace data
