#pragma once

#include "data/Bd.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace editor
{

// What the editor's patient panel shows of a patient, read from `Pacientes`.
struct FichaPaciente {
    QString NoHistoria;
    QString Nombre;
    QString Identificacion;
    QString NoIdentificacion;
    QString Genero;
    QString EstadoCivil;
    QDate FechaNacimiento; // invalid when NULL
    QString Ocupacion;
    QString Entidad;
    QString Telefono;
    QString TelefonoOficina;
    QString TelefonoMovil;
    QString TelefonoOtro;
    QString CorreoE;
    QString Remitido;
    QString LugarResidencia;
    QString Acompanante;
    QString Notas;
    QString NotasPrivadas;
    QString Imagen; // photo file name in the Archivo folder; "" when NULL

    // The patient of history number `noHistoria` or, failing that, of name
    // `nombre` (values bound: any name is looked up as it is). False with
    // `error` when the lookup cannot run; `hallado` false when no row matches.
    static bool buscar(const QString &cadena, const QString &noHistoria, const QString &nombre,
                       FichaPaciente *ficha, bool *hallado, data::ErrorBd *error);

    // The telephones line: the main number, then ", " and each other one there is.
    QString textoTelefonos() const;
    // The birth date and the age text, "" without a birth date.
    QString textoNacimiento() const;
};

// A patient's phones as the panel shows them: the main one, even empty, then
// ", " and each other one that is not empty.
QString unirTelefonos(const QString &principal, const QStringList &otros);

} // namespace editor
