#pragma once

#include <QString>

class QSqlRecord;

namespace data
{

// A user's prescription-sheet design, one row of Formularios. Texts keep
// NULL as a null QString so that each reader applies its own default.
struct FormularioRegistro {
    QString Usuario;
    QString TipoFormulario;
    QString DisenoALinea[5]; // header lines 1-3, footer lines 1-2
    QString DisenoAFuenteLinea1;
    QString DisenoAFuenteTamanoLinea1;
    QString DisenoAFuenteLineas;
    QString DisenoAFuenteTamanoLineas;
    QString DisenoBOrientacion;
    QString DisenoBFechaLeft;
    QString DisenoBFechaTop;
    QString DisenoBPacienteLeft;
    QString DisenoBPacienteTop;
    QString DisenoBPrescripcionLeft;
    QString DisenoBPrescripcionTop;
    QString DisenoBPrescripcionWidth;
    QString DisenoBPrescripcionHeight;
    QString DisenoFuentePaciente;
    QString DisenoFuenteTamanoPaciente;
    QString DisenoFuentePresc;
    QString DisenoFuenteTamanoPresc;
    QString OpcionFormatoFecha;
    bool OpcionIncluirNoIDPaciente = false;
};

// The statement that reads a user's design (the user bound).
QString sqlFormulario();
// Copies a row of Formularios; false with `motivo` when a column is missing.
bool leerFormulario(const QSqlRecord &fila, FormularioRegistro *registro, QString *motivo);

} // namespace data
